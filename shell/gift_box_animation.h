// The gift-box opening as a frame animation (the gift box of the level-complete popup): the
// frames of the sprite table "Sprite/AnimationSprites", loaded once per run (the splash loads
// them early), shown one after another every 0.02 s, ending on `endSprite`.
#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "shell/animation_frames.h"

namespace game {

// The gift-box frames of the run, a part of the game state.
struct GiftBoxFrames : AnimationFrames {};

class GiftBoxAnimation : public eng::Behaviour {
 public:
  static constexpr const char* kTable = "Sprite/AnimationSprites";
  static constexpr float kFrameTime = 0.02f;

  static AnimationFrames& frames();
  // Loads the frames once (a missing table logs and leaves the list empty).
  static void loadFrames();

  std::string endSprite = "Sprites/gift_open";

  void awake() override;
  void start() override;

 private:
  eng::Routine play();
};

}  // namespace game
