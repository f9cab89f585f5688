#include "economy/fly_arc.h"

#include <algorithm>

#include "engine/node.h"

namespace game {

eng::Vec2 FlyArc::pointAt(eng::Vec2 s, eng::Vec2 e, float t) {
  const eng::Vec2 c = s.y < e.y ? eng::Vec2{s.x, e.y} : eng::Vec2{e.x, s.y};
  const float u = 1.f - t;
  return s * (u * u) + c * (2.f * u * t) + e * (t * t);
}

void FlyArc::update(float dt) {
  eng::Node* n = node();
  if (!n || n->destroyed()) return;
  if (!begun_) {
    begun_ = true;
    start_ = n->worldPosition();
  }
  progress_ = std::min(1.f, progress_ + 2.f * dt * speed);
  if (progress_ > 1.f - 1e-4f) progress_ = 1.f;   // float steps of one frame must not add a frame
  n->setWorldPosition(pointAt(start_, end, progress_));
  if (progress_ >= 1.f) n->destroy();
}

void FlyArc::onDisable() {
  if (eng::Node* n = node(); n && !n->destroyed()) n->destroy();
}

}  // namespace game
