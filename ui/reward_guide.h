// The pointing-hand guide of a reward ("RewardYd"), shown once the first time a reward waits:
// the quest panel's first claimable quest, the daily calendar's first chest to collect. It
// darkens the screen with a layer of its own, lifts the reward's panel above that layer and
// pulses a hand on the reward's button; taking the reward ends it, and the panel goes back to
// where it was (or with its screen, when that ends first).
#pragma once
#include "engine/math.h"
#include "engine/node.h"
#include "ui/lifted_nodes.h"

namespace game {

class RewardGuide {
 public:
  static constexpr const char* kNodeName = "RewardYd";
  static constexpr float kDimAlpha = 0.6f;

  RewardGuide() = default;
  RewardGuide(const RewardGuide&) = delete;
  RewardGuide& operator=(const RewardGuide&) = delete;
  ~RewardGuide() { done(); }

  // Spreads the guide over the whole canvas as the last child of `host` (so it is drawn over
  // the rest of it), lifts `panel` into it and puts the hand on `button`, moved by `handOffset`.
  void show(eng::Node& host, eng::Node* panel, eng::Node* button, eng::Vec2 handOffset = {0, 0});
  // Puts the panel back and removes the guide; nothing when it is not shown.
  void done();
  bool shown() const { return static_cast<bool>(guide_.lock()); }
  eng::Node* hand() const { return hand_.lock().get(); }

 private:
  eng::NodeRef guide_, hand_;
  LiftedNodes lifted_;
};

}  // namespace game
