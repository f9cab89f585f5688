/*
 * Keeps the anchors of the swipe line and samples the whole curve again after each change. The
 * last anchor is the trailing one, so points are added and removed just before it. The result is
 * copied into the target node's line part, and an empty result clears the line there.
 */
#include "board/swipe_curve.h"

namespace game {

namespace {

// Cubic Bezier: t = 0 gives p0 and t = 1 gives p1; at t = 0.5 the weights are 1/8, 3/8, 3/8 and
// 1/8.
eng::Vec2 cubic(eng::Vec2 p0, eng::Vec2 c0, eng::Vec2 c1, eng::Vec2 p1, float t) {
  const float u = 1.f - t;
  return p0 * (u * u * u) + c0 * (3.f * u * u * t) + c1 * (3.f * u * t * t) + p1 * (t * t * t);
}

}  // namespace

void SwipeCurve::addAnchorPoint(eng::Vec2 p) {
  if (anchors_.empty()) anchors_.push_back(p);
  else anchors_.insert(anchors_.end() - 1, p);
  regenerate();
}

void SwipeCurve::removeAnchorPoint() {
  if (anchors_.size() < 3) anchors_.clear();
  else anchors_.erase(anchors_.end() - 2);
  regenerate();
}

void SwipeCurve::updateLastAnchorPoint(eng::Vec2 p) {
  if (anchors_.empty()) return;
  if (anchors_.size() == 1) anchors_.push_back(p);
  else anchors_.back() = p;
  regenerate();
}

void SwipeCurve::cleanAllAnchorPoints() {
  anchors_.clear();
  regenerate();
}

void SwipeCurve::setTarget(eng::Node* n) {
  target_ = n ? n->ref() : eng::NodeRef{};
  regenerate();
}

void SwipeCurve::regenerate() {
  points_.clear();
  const std::size_t n = anchors_.size();
  if (n >= 2) {
    // Each inner anchor gets a tangent along its neighbours; the controls sit 0.3 of the way
    // along it, so the curve passes through every anchor and starts and ends on the outer ones.
    auto tangent = [&](std::size_t i) {
      const eng::Vec2 prev = anchors_[i == 0 ? 0 : i - 1];
      const eng::Vec2 next = anchors_[i + 1 >= n ? n - 1 : i + 1];
      // Neighbours 200 apart give an offset of 200 * 0.3 * 0.5 = 30.
      return (next - prev) * (kSmoothing * 0.5f);
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const eng::Vec2 p0 = anchors_[i], p1 = anchors_[i + 1];
      // On the outer ends the control equals the anchor, so two anchors alone give a straight
      // line.
      const eng::Vec2 c0 = i == 0 ? p0 : p0 + tangent(i);
      const eng::Vec2 c1 = i + 2 == n ? p1 : p1 - tangent(i + 1);
      // s / 49 runs from 0 to 1 inclusive, so an inner anchor is sampled twice, ending one span
      // and starting the next; three anchors give 100 points.
      for (int s = 0; s < kSamplesPerSpan; ++s)
        points_.push_back(cubic(p0, c0, c1, p1, static_cast<float>(s) / (kSamplesPerSpan - 1)));
    }
  }
  if (auto t = target_.lock()) {
    if (!t->line) t->line.emplace();
    t->line->points = points_;
  }
}

}  // namespace game
