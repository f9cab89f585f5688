// The older look of the hint button's attention: a glow blinking between 1 and 0, and a shake
// that moves the button 15 units to each side.
#pragma once
#include "board/hint_attention.h"

namespace game {

class HintBlinkLook : public HintAttention {
 public:
  static constexpr float kGlowTime = 1.5f;
  static constexpr float kMoveTime = 0.15f;

  void shake() override;
  void onEnable() override;

 protected:
  void startGlow() override;

 private:
  eng::Tween move_;
  eng::Vec2 rest_{0, 0};
  bool haveRest_ = false;
};

}  // namespace game
