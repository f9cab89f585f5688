// The word-meaning video offer ("VideoWatchGetJieShi"): after the meaning purchase was closed
// for a fully shown word, the player may watch a rewarded video for that word's meaning. A
// watched video records the word as bought (once) and opens the follow-up
// ("AfterVideoWatchGetJieShi"), whose button opens the meaning panel. A video closed early
// leaves the meaning locked.
#pragma once
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

struct MeaningVideoState {
  std::string word;        // the word whose meaning is offered
  std::vector<int> hidden;  // its letter positions not shown on the board
};

class MeaningVideoOffer : public Popup {
 public:
  static constexpr const char* kTemplate = "VideoWatchGetJieShi";
  static MeaningVideoState& state() { return gameState<MeaningVideoState>(); }

  // Opens the offer for `word` only while a video may be shown.
  static void open(const std::string& word, const std::vector<int>& hidden);
  // The offer's sentence for `word`.
  static std::string offerText(const std::string& word);
  // The video's reward: the waiting word is recorded as bought and the follow-up opens; false
  // (nothing done) when no word waits any more.
  static bool videoPaid();

  eng::NodeRef message, watchButton;

  void watch();
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;
  void start() override;

 private:
  bool started_ = false;
};

class MeaningVideoDone : public Popup {
 public:
  static constexpr const char* kTemplate = "AfterVideoWatchGetJieShi";
  static void open();

  void showMeaning();
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;

 private:
  bool showMeaning_ = false;
};

void registerMeaningVideoPopups();

}  // namespace game
