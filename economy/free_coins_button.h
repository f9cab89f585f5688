// The free-coins ad button on the board: shown only while a free-coin video may be offered
// (a video is loaded, the cap is not reached and the clock was not turned back far); ready, it
// reads "+N" with a coin and starts the video; waiting for the next free video, it counts down
// "mm:ss", and a press opens the free-coins popup, which tells the wait. A press while letters
// are being swiped does nothing.
#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"

namespace game {

class FreeCoinsButton : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = "ADbtn";
  // Seconds until the next free-coin video may start, or -1 when none may be offered now.
  // A stored time further ahead than the wait (the clock was turned back) by more than four
  // hours restarts the wait from now.
  static int secondsUntilFreeVideo();
  // A wait as "mm:ss" (at least two digits of minutes; nothing below 0).
  static std::string clockText(int seconds);

  // Builds the button under `parent` at `position` (anchored to the top right).
  static FreeCoinsButton* create(eng::Node& parent, eng::Vec2 position);

  eng::NodeRef caption, coinIcon;
  int secondsLeft = -1;  // as secondsUntilFreeVideo()

  void press();
  void refresh();
  void start() override;
  void update(float dt) override;
  void onPause(bool paused) override;
  void onDestroy() override;

 private:
  void draw();
  float tick_ = 0;
  eng::Subscription<> videos_;
};

}  // namespace game
