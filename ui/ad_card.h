// The stand-in ad library's full-screen card for an interstitial or a rewarded video: it counts
// down, shows its close button once the countdown ran out and, for a video, "Reward earned!"
// only then; the back key closes it at any time (early, which earns nothing). Closing tells the
// library whether the countdown ran out and resumes the game, which the card's screen paused
// as a real ad's own screen does.
#pragma once
#include <functional>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "platform/ad_screen.h"

namespace game {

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

}  // namespace game
