// The swipe curve through the selected keys: its anchors are the centres of the selected keys
// followed by one trailing anchor that follows the finger. After every change the curve is
// rebuilt as smooth cubic spans (50 samples each) into the line part of its node, in the
// wheel's local coordinates.
#pragma once
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

namespace game {

class SwipeCurve {
 public:
  static constexpr float kSmoothing = 0.3f;
  static constexpr int kSamplesPerSpan = 50;

  // Into an empty list the point becomes the only anchor; otherwise it goes before the last.
  void addAnchorPoint(eng::Vec2 p);
  // Fewer than 3 anchors: the list is emptied; otherwise the anchor before the last goes.
  void removeAnchorPoint();
  // Sets the last (finger) anchor; with a single anchor it is appended.
  void updateLastAnchorPoint(eng::Vec2 p);
  void cleanAllAnchorPoints();

  const std::vector<eng::Vec2>& anchors() const { return anchors_; }
  // The sampled curve (empty with fewer than 2 anchors).
  const std::vector<eng::Vec2>& points() const { return points_; }

  // The node whose line part shows the curve (may be unset).
  void setTarget(eng::Node* n);
  eng::Node* target() const { return target_.lock().get(); }

 private:
  void regenerate();
  std::vector<eng::Vec2> anchors_;
  std::vector<eng::Vec2> points_;
  eng::NodeRef target_;
};

}  // namespace game
