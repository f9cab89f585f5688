// The gift-box opening as a frame animation (the gift box of the level-complete popup): the
// frames of the sprite table "Sprite/AnimationSprites", loaded once per run (the splash loads
// them early), shown one after another every 0.02 s, ending on `endSprite`.
#pragma once
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace game {

class GiftBoxAnimation : public eng::Behaviour {
 public:
  static constexpr const char* kTable = "Sprite/AnimationSprites";
  static constexpr float kFrameTime = 0.02f;

  // The frames in table order, their table name, and whether they were loaded.
  static inline std::vector<std::string> heziImgs;
  static inline std::string heziSpritedir = kTable;
  static inline bool heziHasInit = false;

  // Loads the frames once (a missing table logs and leaves the list empty).
  static void loadFrames();
  static void resetForTests();

  std::string endSprite = "Sprites/gift_open";

  void awake() override;
  void start() override;

 private:
  eng::Routine Play();
};

}  // namespace game
