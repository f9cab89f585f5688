// Sits on the body of the bonus panel: takes the canvas width x 680 with the panel's pivot,
// and closes the open panel when a finger is both pressed and released outside the body.
#pragma once
#include "engine/behaviour.h"
#include "engine/math.h"

namespace game {

class BonusPanelBody : public eng::Behaviour {
 public:
  static constexpr float kHeight = 680;

  // Horizontal pivot of the body for a canvas of this width.
  static float pivotX(float canvasWidth) { return (1080.f - canvasWidth) / 18000.f + 0.08f; }

  void onEnable() override;
  void update(float dt) override;

 private:
  bool over(eng::Vec2 p) const;
  bool sawDown_ = false;    // a press was seen while the panel was open
  bool downOver_ = false;   // that press was over the body
  eng::Vec2 lastPos_{0, 0};
};

}  // namespace game
