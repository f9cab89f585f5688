// Flies its node from where it stands to a canvas point along a quadratic curve and removes
// the node on arrival (or when it is disabled). The control point is (start.x, end.y) when the
// start lies below the end, else (end.x, start.y); progress grows by 2 x frame time x speed,
// so at speed 1 a flight takes 0.5 s. Flying coins and leaves carry one.
#pragma once
#include "engine/behaviour.h"
#include "engine/math.h"

namespace game {

class FlyArc : public eng::Behaviour {
 public:
  eng::Vec2 end;        // canvas position of the landing point
  float speed = 1.f;

  // The point of the curve at progress t (0..1).
  static eng::Vec2 pointAt(eng::Vec2 start, eng::Vec2 end, float t);
  float progress() const { return progress_; }

  void update(float dt) override;
  void onDisable() override;

 private:
  bool begun_ = false;
  eng::Vec2 start_;
  float progress_ = 0;
};

}  // namespace game
