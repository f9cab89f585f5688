/*
 * Checks the node tree: lookup, sibling order, reparenting, layout, inherited state, particles and
 * teardown. Nodes are added under the fixture's root, which measures 1080 x 1920 with y growing
 * upwards, and the expected rectangles are worked out from that size. Layout values are set
 * straight on the node's fields and read back through the world functions, with no frame run in
 * between. Only the particle test has to advance frames.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using eng::Node;
using eng::Rect;
using eng::Vec2;

class NodeTest : public engtest::EngineTest {};

std::vector<std::string> names(const Node& n) {
  std::vector<std::string> out;
  for (auto& c : n.children()) out.push_back(c->name());
  return out;
}

TEST_F(NodeTest, FindIsDepthFirstAndPathsFollowChildren) {
  // The tree is a/deep/x, b/x and b/c, so the name "x" occurs twice, at different depths.
  auto a = add("a");
  auto target = add("x", add("deep", a.get()).get());
  auto b = add("b");
  auto laterX = add("x", b.get());
  auto bc = add("c", b.get());
  EXPECT_EQ(root().find("x"), target.get()) << "the x under a comes first depth first";
  EXPECT_EQ(root().find("c"), bc.get());
  EXPECT_EQ(root().find("nope"), nullptr);
  EXPECT_EQ(root().find(root().name()), nullptr) << "find excludes the node itself";
  EXPECT_EQ(root().findPath("a/deep/x"), target.get());
  EXPECT_EQ(root().findPath("b/x"), laterX.get());
  // Empty path segments are skipped, so "b//c/" resolves like "b/c".
  EXPECT_EQ(root().findPath("b//c/"), bc.get());
  EXPECT_EQ(root().findPath("x"), nullptr) << "paths only follow direct children";
  EXPECT_EQ(root().findPath("a/x"), nullptr);
  EXPECT_EQ(root().findPath(""), nullptr);
  EXPECT_EQ(engine.findNode("deep"), a->child(0));
}

TEST_F(NodeTest, SiblingOrderCanBeChanged) {
  auto p = add("p");
  for (const char* n : {"a", "b", "c", "d"}) add(n, p.get());
  p->child(0)->setAsLastSibling();
  EXPECT_EQ(names(*p), (std::vector<std::string>{"b", "c", "d", "a"}));
  // The order is now b, c, d, a, so child(2) is d, and moving it first gives d, b, c, a.
  p->child(2)->setAsFirstSibling();
  EXPECT_EQ(names(*p), (std::vector<std::string>{"d", "b", "c", "a"}));
  Node* c = p->findPath("c");
  // The index counts after the node has been taken out: without c the list is d, b, a, and
  // inserting at 1 gives d, c, b, a.
  c->setSiblingIndex(1);
  EXPECT_EQ(names(*p), (std::vector<std::string>{"d", "c", "b", "a"}));
  EXPECT_EQ(c->siblingIndex(), 1);
  // An index past the end is clamped to the last place, here 3 of four children, while child()
  // answers null outside the range.
  c->setSiblingIndex(99);
  EXPECT_EQ(c->siblingIndex(), 3);
  EXPECT_EQ(p->child(4), nullptr);
  EXPECT_EQ(p->child(-1), nullptr);
}

TEST_F(NodeTest, ReparentingMovesAndRefusesCycles) {
  auto p = add("p");
  auto q = add("q");
  auto c = add("c", p.get());
  q->addChild(c);
  EXPECT_EQ(p->childCount(), 0);
  EXPECT_EQ(c->parent(), q.get());
  // The move would close a loop, so it is refused with a log line and q stays under the root.
  c->addChild(q);  // q is c's ancestor
  EXPECT_EQ(q->parent(), &root());
  EXPECT_TRUE(logs.contains("cannot become a child"));
}

TEST_F(NodeTest, WorldRectFollowsAnchorsPivotAndScale) {
  struct Case {
    const char* what;
    Vec2 anchor, position, size, pivot, scale;
    Rect expect;
  };
  // The left edge is anchor * parent width + position - pivot * scaled width, and y works the same
  // way. For the top-right case that is 1080 - 5 - 100 = 975 and 1920 - 5 - 50 = 1865. Scaling
  // about the centre gives 540 - 200 / 2 = 440. A negative scale flips the box about its pivot, so
  // the mirrored one spans 60 to 100 and still reports a positive width of 40.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {1, 1}, {490, 935, 100, 50}},
      {"lower-left anchor and pivot", {0, 0}, {10, 20}, {100, 50}, {0, 0}, {1, 1}, {10, 20, 100, 50}},
      {"top-right anchor, pivot at top-right", {1, 1}, {-5, -5}, {100, 50}, {1, 1}, {1, 1}, {975, 1865, 100, 50}},
      {"scaled about pivot", {0.5f, 0.5f}, {0, 0}, {100, 100}, {0.5f, 0.5f}, {2, 0.5f}, {440, 935, 200, 50}},
      {"pivot at left, position right", {0.5f, 0}, {100, 0}, {40, 40}, {0, 0}, {1, 1}, {640, 0, 40, 40}},
      {"mirrored", {0, 0}, {100, 100}, {40, 20}, {0, 0}, {-1, 1}, {60, 100, 40, 20}},
  };
  for (const auto& c : cases) {
    auto n = add(c.what);
    n->anchor = c.anchor;
    n->position = c.position;
    n->size = c.size;
    n->pivot = c.pivot;
    n->scale = c.scale;
    Rect r = n->worldRect();
    EXPECT_FLOAT_EQ(r.x, c.expect.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.expect.y) << c.what;
    EXPECT_FLOAT_EQ(r.w, c.expect.w) << c.what;
    EXPECT_FLOAT_EQ(r.h, c.expect.h) << c.what;
  }
}

TEST_F(NodeTest, ChildAnchorsInScaledParent) {
  auto panel = add("panel");
  panel->size = {200, 100};
  panel->scale = {2, 2};  // covers 340..740 x 860..1060
  auto corner = add("corner", panel.get());
  corner->anchor = {1, 0};
  corner->pivot = {1, 0};
  corner->size = {10, 10};
  corner->position = {-5, 5};  // in the parent's units: 10 canvas units
  Rect r = corner->worldRect();
  // The panel's scale doubles the offset: the right edge is 740 - 5 * 2 = 730 and the lower edge
  // 860 + 5 * 2 = 870.
  EXPECT_FLOAT_EQ(r.x + r.w, 730);
  EXPECT_FLOAT_EQ(r.y, 870);
  EXPECT_FLOAT_EQ(r.w, 20);
  EXPECT_EQ(corner->worldScale(), (Vec2{2, 2}));
}

TEST_F(NodeTest, WorldPositionRoundTripAndReparentKeepingIt) {
  auto a = add("a");
  a->anchor = {0, 0};
  a->position = {100, 200};
  a->scale = {2, 2};
  auto b = add("b");
  b->anchor = {1, 1};
  b->position = {-300, -400};
  auto c = add("c", a.get());
  c->setWorldPosition({700, 900});
  EXPECT_NEAR(c->worldPosition().x, 700, 1e-3);
  EXPECT_NEAR(c->worldPosition().y, 900, 1e-3);
  // With true, the local values are recomputed so that the node stays put on the canvas. b is
  // unscaled, so the factor 2 that came from a moves into c's own scale.
  c->setParent(b.get(), true);
  EXPECT_EQ(c->parent(), b.get());
  EXPECT_NEAR(c->worldPosition().x, 700, 1e-3);
  EXPECT_NEAR(c->worldPosition().y, 900, 1e-3);
  EXPECT_EQ(c->worldScale(), (Vec2{2, 2}));
  // With false, the local values are kept as they are, so the scale stays 2 and the node lands
  // somewhere else.
  c->setParent(a.get(), false);
  EXPECT_EQ(c->scale, (Vec2{2, 2}));
  EXPECT_NE(c->worldPosition().x, 700);
}

TEST_F(NodeTest, ActiveInHierarchyAlphaAndInteractable) {
  auto a = add("a");
  auto b = add("b", a.get());
  auto c = add("c", b.get());
  a->group.emplace();
  a->group->alpha = 0.5f;
  b->group.emplace();
  b->group->alpha = 0.5f;
  c->color.a = 0.8f;
  // Group alphas multiply down the tree along with the node's own colour: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(c->effectiveAlpha(), 0.2f);
  EXPECT_TRUE(c->interactableInHierarchy());
  a->group->interactable = false;
  EXPECT_FALSE(c->interactableInHierarchy());
  EXPECT_TRUE(c->activeInHierarchy());
  // Switching b off hides its descendants without touching their own flag, so c is still active by
  // itself.
  b->setActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  EXPECT_TRUE(a->activeInHierarchy());
}

TEST_F(NodeTest, ParticlesBurstAgeAndDie) {
  auto n = add("fx");
  n->particles.emplace();
  n->particles->gravity = {0, -100};
  n->particles->burst(20, 200, 0.5f, 8, eng::Color{1, 0, 0, 1}, 7);
  ASSERT_EQ(n->particles->particles.size(), 20u);
  // This is a copy, because the frames below change the particle in place and the starting
  // velocity is needed for comparison. Start speeds lie between half the given 200 and the full
  // 200.
  const auto first = n->particles->particles[0];
  EXPECT_GE(first.vel.length(), 100 - 1e-3);
  EXPECT_LE(first.vel.length(), 200 + 1e-3);
  frames(15);
  const auto& p = n->particles->particles[0];
  // 15 frames at 60 per second are 0.25 s, which is both the time passed and the time left of the
  // 0.5 s life.
  const float t = 0.25f;
  EXPECT_NEAR(p.life, t, 1e-4);
  EXPECT_NEAR(p.vel.y, first.vel.y - 100 * t, 1e-2);
  // Semi-implicit Euler: x grows by the velocity each frame.
  EXPECT_NEAR(p.pos.x, first.vel.x * t, 1e-2);
  // 31 frames in all are about 0.517 s, just past the 0.5 s life.
  frames(16);
  EXPECT_TRUE(n->particles->particles.empty());
  eng::ParticlePart again;  // the same seed gives the same burst
  again.burst(20, 200, 0.5f, 8, eng::Color{}, 7);
  EXPECT_EQ(again.particles[0].vel, first.vel);
}

TEST_F(NodeTest, NodeFreedWithoutDestroyStillNotifiesBehaviours) {
  struct B : eng::Behaviour {
    explicit B(int* d) : d_(d) {}
    void onDestroy() override { ++*d_; }
    int* d_;
  };
  int destroyed = 0;
  {
    // `loose` is the only owner and the node was never attached to a tree, so leaving the scope
    // frees it without destroy() and must still call onDestroy exactly once.
    auto loose = Node::create("loose");
    loose->addBehaviour<B>(&destroyed);
  }
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
