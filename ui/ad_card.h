// What the stand-in ad library shows, made visible: a full-screen card for an interstitial or a
// rewarded video, with a countdown, a close button once it ran out and, for a video, "Reward
// earned" only then (the back key closes it early, which earns nothing); and the banner strip
// along the bottom (or top) edge, whose height the board leaves free (core/banner_space.h).
// Both are drawn on the persistent root above every scene and take every touch in their area.
// A card pauses the game as a real ad's own screen does (the engine's pause and resume), so the
// ad layer sees the return from it.
#pragma once
#include <functional>
#include <memory>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "platform/ad_service.h"

namespace game {

// The card's countdown and buttons.
class AdCard : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = "AdCard";
  int token = 0;
  plat::AdKind kind = plat::AdKind::Interstitial;
  float seconds = 3;
  float left = 3;
  bool over = false;
  std::function<void(int token, bool countdownOver)> closed;
  eng::NodeRef countdownText, closeButton, rewardText, progressFill;

  void update(float dt) override;
  // The close button (after the countdown) or the back key (any time).
  void close();
 private:
  bool done_ = false;
};

class AdCardScreen : public plat::AdScreen {
 public:
  static constexpr const char* kBannerName = "AdBanner";
  // `closed` tells the library that a card was closed and whether its countdown ran out.
  void setCloser(std::function<void(int token, bool countdownOver)> closed) { closed_ = std::move(closed); }

  void showCard(int token, plat::AdKind kind, float seconds) override;
  void removeCard(int token) override;
  void showBanner(bool top) override;
  void hideBanner() override;

  // The card on screen (or null).
  static AdCard* openCard();
  // The back key while a card is open: closes it (early); false when no card is open.
  static bool backKey();

 private:
  std::function<void(int, bool)> closed_;
};

}  // namespace game
