// The current look of the hint button's attention: a glow that breathes between 0.8 and 0.3,
// the hint price on the button, and a shake that rocks the lamp by 10 degrees each way.
#pragma once
#include "board/hint_attention.h"

namespace game {

class HintBreatheLook : public HintAttention {
 public:
  static constexpr float kGlowTime = 1.5f;
  static constexpr float kRockTime = 0.15f;
  static constexpr float kPausedAlpha = 0.3f;

  eng::NodeRef lamp;  // the element that rocks (the button itself when there is none)

  // Puts the look on `button`, adding the glow and price label parts it lacks (a child "lamp",
  // when there is one, is what rocks).
  static HintBreatheLook* attach(eng::Node& button);

  // Shows the hint price on the button.
  void showPrice();

  void shake() override;
  void onEnable() override;

 protected:
  void startGlow() override;
  void pauseGlow() override;

 private:
  eng::Tween rock_;
};

}  // namespace game
