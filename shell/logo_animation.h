// The logo's idle animation: after 5 s it plays the logo frames of "Sprite/logoAnim" (all but
// the last) at 0.04 s each, holds 2 s, sweeps the shine over it for 3.5 s, and repeats.
#pragma once
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "shell/animation_frames.h"

namespace game {

// The logo frames of the run, a part of the game state.
struct LogoFrames : AnimationFrames {};

class LogoAnimation : public eng::Behaviour {
 public:
  static constexpr const char* kTable = "Sprite/logoAnim";
  static constexpr float kFirstDelay = 5.f;
  static constexpr float kFrameTime = 0.04f;
  static constexpr float kHold = 2.f;
  static constexpr float kShine = 3.5f;

  static AnimationFrames& frames();
  // Loads the frames until a load found some; a missing table logs and leaves the list empty.
  static void loadFrames();

  eng::NodeRef shine;

  void awake() override;
  void start() override;

 private:
  eng::Routine loop();
};

}  // namespace game
