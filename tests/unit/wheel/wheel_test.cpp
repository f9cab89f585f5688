/*
 * Checks the geometry behind the wheel with no board or engine running: the circle of key
 * positions held by GameHelpers and the curve that SwipeCurve draws through its anchors.
 * GameHelpers is one shared instance, so each position case calls initKeyPositions before it reads
 * the positions, and passes a generator with a fixed seed to keep the order repeatable. The curve
 * cases each build their own SwipeCurve and follow its anchors and sampled points as keys are
 * added, the finger moves and keys are removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/swipe_curve.h"
#include "core/game_helpers.h"
#include "engine/random.h"

namespace game::test {
namespace {

bool near(eng::Vec2 a, eng::Vec2 b, float eps = 0.01f) {
  return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps;
}
bool holds(const std::vector<eng::Vec2>& v, eng::Vec2 p) {
  return std::any_of(v.begin(), v.end(), [&](eng::Vec2 q) { return near(p, q); });
}

TEST(WheelPositionTest, EvenlySpacedOnTheCircle) {
  // Radius and spacing would also fit a circle turned by some angle, so these points pin the
  // rotation: six keys have one at each side and none at (0, 260), five have one at (0, 260) and
  // none at the sides.
  struct Case { int num; std::vector<eng::Vec2> mustHold; std::vector<eng::Vec2> mustNotHold; };
  const float l = 260;
  const Case cases[] = {
      {3, {{0, l}}, {{-l, 0}}},
      {4, {{-l, 0}, {l, 0}, {0, l}, {0, -l}}, {}},
      {5, {{0, l}}, {{-l, 0}, {l, 0}}},
      {6, {{-l, 0}, {l, 0}}, {{0, l}}},
      {7, {{0, l}}, {{-l, 0}}},
  };
  eng::Random rng(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    auto& g = GameHelpers::instance();
    g.initKeyPositions(c.num, l, rng);
    ASSERT_EQ(static_cast<int>(g.keyPositions.size()), c.num);
    EXPECT_EQ(g.keyCount, c.num);
    for (auto p : g.keyPositions) EXPECT_NEAR(p.length(), l, 0.01f);
    for (auto p : c.mustHold) EXPECT_TRUE(holds(g.keyPositions, p)) << p.x << "," << p.y;
    for (auto p : c.mustNotHold) EXPECT_FALSE(holds(g.keyPositions, p)) << p.x << "," << p.y;
    // Neighbours on the circle are 2 pi / num apart: every position has one at that distance.
    const float chord = 2 * l * std::sin(3.14159265f / static_cast<float>(c.num));
    for (auto p : g.keyPositions) {
      int at = 0;
      // A position is at distance 0 from itself and so is not counted. For six keys the chord is 2
      // * 260 * sin(30°) = 260, and exactly two others lie that far away.
      for (auto q : g.keyPositions) at += std::fabs((p - q).length() - chord) < 0.05f ? 1 : 0;
      EXPECT_EQ(at, c.num == 2 ? 1 : 2);
    }
  }
}

TEST(WheelPositionTest, ShuffleIsAPermutation) {
  auto& g = GameHelpers::instance();
  eng::Random rng(11);
  g.initKeyPositions(6, 260, rng);
  // A copy, since the shuffle reorders keyPositions in place.
  const auto before = g.keyPositions;
  std::vector<std::vector<eng::Vec2>> orders{before};
  for (int round = 0; round < 12; ++round) {
    g.shuffleKeyPositions(rng);
    ASSERT_EQ(g.keyPositions.size(), before.size());
    for (auto p : before) EXPECT_TRUE(holds(g.keyPositions, p));
    for (auto p : g.keyPositions) EXPECT_TRUE(holds(before, p));
    orders.push_back(g.keyPositions);
  }
  // The order really changes (a shuffle that kept one order would pass the checks above).
  int changed = 0;
  for (std::size_t i = 1; i < orders.size(); ++i) changed += orders[i] != orders[i - 1] ? 1 : 0;
  // Twelve shuffles give twelve comparisons; up to two may repeat the order before them, as a fair
  // shuffle can.
  EXPECT_GE(changed, 10);
}

TEST(SwipeCurveTest, Anchors) {
  SwipeCurve c;
  c.addAnchorPoint({0, 0});
  EXPECT_EQ(c.anchors().size(), 1u);
  EXPECT_TRUE(c.points().empty());
  c.updateLastAnchorPoint({5, 5});  // the finger anchor is appended
  ASSERT_EQ(c.anchors().size(), 2u);
  c.addAnchorPoint({10, 0});         // a new key goes before the finger
  ASSERT_EQ(c.anchors().size(), 3u);
  EXPECT_EQ(c.anchors()[1], eng::Vec2(10, 0));
  EXPECT_EQ(c.anchors()[2], eng::Vec2(5, 5));
  c.updateLastAnchorPoint({20, 20});
  EXPECT_EQ(c.anchors().back(), eng::Vec2(20, 20));
  // Three anchors make two spans, each with the same number of samples. Moving the finger replaced
  // its anchor and added none.
  EXPECT_EQ(c.points().size(), 2u * SwipeCurve::kSamplesPerSpan);
  EXPECT_EQ(c.points().front(), eng::Vec2(0, 0));
  EXPECT_TRUE(near(c.points().back(), {20, 20}));
  // Every anchor is on the curve.
  EXPECT_TRUE(holds(c.points(), {10, 0}));
  c.removeAnchorPoint();             // the key before the finger goes
  EXPECT_EQ(c.anchors(), (std::vector<eng::Vec2>{{0, 0}, {20, 20}}));
  c.removeAnchorPoint();             // fewer than 3: everything goes
  EXPECT_TRUE(c.anchors().empty());
  EXPECT_TRUE(c.points().empty());
  c.updateLastAnchorPoint({1, 1});   // nothing to follow
  EXPECT_TRUE(c.anchors().empty());
}

TEST(SwipeCurveTest, DrawsIntoItsNode) {
  auto n = eng::Node::create("curve");
  SwipeCurve c;
  // The curve gets a plain pointer, so n stays alive here for as long as the curve draws.
  c.setTarget(n.get());
  c.addAnchorPoint({0, 0});
  c.addAnchorPoint({0, 0});
  c.updateLastAnchorPoint({100, 0});
  ASSERT_TRUE(n->line.has_value());
  EXPECT_EQ(n->line->points, c.points());
  c.cleanAllAnchorPoints();
  // Clearing the anchors must empty the node's line too, or the old stroke would stay on it.
  EXPECT_TRUE(n->line->points.empty());
}

}  // namespace
}  // namespace game::test
