/*
 * Moves a node along a curve and gives the helpers that build such icons and launch them. A launch
 * only places the icon and sets its landing point; the per-frame update does the rest and ends by
 * destroying the node.
 */
#include "economy/fly_arc.h"

#include <algorithm>

#include "engine/node.h"

namespace game {

eng::Vec2 FlyArc::pointAt(eng::Vec2 s, eng::Vec2 e, float t) {
  // From (0, 0) to (100, 200) the control point is (0, 200), so the path climbs first and then
  // turns sideways: at t = 0.5 it is at (25, 150).
  const eng::Vec2 c = s.y < e.y ? eng::Vec2{s.x, e.y} : eng::Vec2{e.x, s.y};
  const float u = 1.f - t;
  return s * (u * u) + c * (2.f * u * t) + e * (t * t);
}

void FlyArc::update(float dt) {
  eng::Node* n = node();
  if (!n || n->destroyed()) return;
  // The start is read at the first step, because an icon gets its FlyArc before it is placed.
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

namespace game {

eng::NodePtr buildFlyingIcon(const char* name, float side, const char* sprite, bool withArc) {
  auto n = eng::Node::create(name);
  n->size = {side, side};
  if (sprite) n->setImage(sprite).raycastTarget = false;
  if (withArc) n->addBehaviour<FlyArc>();
  return n;
}

eng::NodePtr buildOr(const eng::TemplateBuilder& builder, eng::NodePtr (*fallback)()) {
  eng::NodePtr n = builder ? builder() : fallback();
  if (!n) n = fallback();
  return n;
}

FlyArc* launchFlyingIcon(const eng::NodePtr& icon, eng::Node* from, eng::Node* home, eng::Vec2 target, bool underHome) {
  const bool fromThere = from && !from->destroyed();
  (fromThere ? from : home)->addChild(icon);
  icon->scale = {1, 1};
  // Without a source the start equals the target, so the icon stands still there until its flight
  // time is over.
  icon->setWorldPosition(fromThere ? from->worldPosition() : target);
  if (fromThere && underHome) icon->setParent(home, true);
  FlyArc* arc = icon->getBehaviour<FlyArc>();
  if (!arc) arc = icon->addBehaviour<FlyArc>();
  arc->end = target;
  return arc;
}

}  // namespace game
