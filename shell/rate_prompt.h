// Asking for a rating. The question "DoYouLike" comes after the set-up of a configured level
// (at most once per level and language, never after the player went to the store page); Yes
// opens the rate request "Rate" on top of it under the same dimmed screen, No closes. The rate
// request shows the configured text of its kind; its rate button opens the store page and,
// for the kind that promises it, pays 200 coins once. The store page is the web page of the
// configured store id, opened with the desktop's opener.
#pragma once
#include <string>

#include "core/game_state.h"
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class StorePage {
 public:
  StorePage() = delete;
  static constexpr const char* kWebPage = "https://play.google.com/store/apps/details?id=";

  // The page of `appId`; empty for an id that is not a store id (letters, digits, '.', '_').
  static std::string url(const std::string& appId);
  // A store id is configured.
  static bool available();
  // Opens the store page of the configured id; false (with a log line) when there is none.
  static bool openPage();
  // The rate action: click, "rted" stored, then the store page.
  static void open();
};

// What the rate prompts keep for the run (a part of the game state).
struct RatePromptState {
  int kind = -1;          // the rate type of the level minus 1 (1 = the request pays coins)
  bool pending = false;   // the question was asked and the request has not shown yet
};

class LikeQuestion : public Popup {
 public:
  static constexpr const char* kTemplate = "DoYouLike";

  static RatePromptState& state() { return gameState<RatePromptState>(); }
  // After a level's set-up: asks when the strategy names a rate type for this level; stores
  // the level as the language's last asked one. True when the question opened.
  static bool open();
  static eng::NodePtr build();

  bool openRate = false;
  void yes();
  void no();
  void onBackKey() override { no(); }
  void afterCloseAnimation() override;
};

class RateRequest : public Popup {
 public:
  static constexpr const char* kTemplate = "Rate";
  static constexpr int kRewardCoins = 200;
  static constexpr int kRewardKind = 1;

  static void open();
  static eng::NodePtr build();

  eng::NodeRef content, contactButton;
  void rate();
  void closeButton();
  void suggestion();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;
  void start() override;

 private:
  bool rated_ = false;
};

}  // namespace game
