// Flies its node from where it stands to a canvas point along a quadratic curve and removes
// the node on arrival (or when it is disabled). The control point is (start.x, end.y) when the
// start lies below the end, else (end.x, start.y); progress grows by 2 x frame time x speed,
// so at speed 1 a flight takes 0.5 s. Flying coins, leaves and hint letters carry one; the
// free functions below build those icons and send them off.
#pragma once
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/scene.h"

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

// A square icon node `name`, `side` wide, that never takes a tap: it shows `sprite`, or
// nothing when `sprite` is null (a frame for a letter); `withArc` gives it its FlyArc at once.
eng::NodePtr buildFlyingIcon(const char* name, float side, const char* sprite, bool withArc = false);

// What `builder` makes, or what `fallback` makes when there is no builder or it made nothing.
eng::NodePtr buildOr(const eng::TemplateBuilder& builder, eng::NodePtr (*fallback)());

// Sends `icon` on its arc to the canvas point `target`. It starts where `from` stands when
// `from` is still there (moving on under `home` when `underHome`, keeping its place), else at
// the target under `home`. A FlyArc is added when the icon has none.
FlyArc* launchFlyingIcon(const eng::NodePtr& icon, eng::Node* from, eng::Node* home, eng::Vec2 target, bool underHome);

}  // namespace game
