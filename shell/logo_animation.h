// The logo's idle animation: after 5 s it plays the logo frames of "Sprite/logoAnim" (all but
// the last) at 0.04 s each, holds 2 s, sweeps the light over it for 3.5 s (the frames of
// "Sprite/logoShine" on the shine node, each drawn within the logo's disc), and repeats.
#pragma once
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "shell/animation_frames.h"

namespace game {

// The logo frames and the light-sweep frames of the run, parts of the game state.
struct LogoFrames : AnimationFrames {};
struct LogoShineFrames : AnimationFrames {};

class LogoAnimation : public eng::Behaviour {
 public:
  static constexpr const char* kTable = "Sprite/logoAnim";
  static constexpr const char* kShineTable = "Sprite/logoShine";
  static constexpr float kFirstDelay = 5.f;
  static constexpr float kFrameTime = 0.04f;
  static constexpr float kHold = 2.f;
  static constexpr float kShine = 3.5f;

  static AnimationFrames& frames();
  static AnimationFrames& shineFrames();
  // Loads the frames until a load found some; a missing table logs and leaves the list empty
  // (without sweep frames the logo animates without its light).
  static void loadFrames();

  eng::NodeRef shine;  // a child of the logo with the logo's rectangle

  void awake() override;
  void start() override;

 private:
  eng::Routine loop();
};

}  // namespace game
