/*
 * Checks the easing curves as plain functions, then drives tweens through a simulated engine whose
 * clock moves only when a test advances it. The typical path is to start a tween on the fixture's
 * node, advance by seconds or frames, and compare the node's property and a callback counter with
 * hand-computed values. Handles returned by the tween calls are used to complete or kill a tween
 * early and to see whether it still runs. The later tests combine tweens in sequences, where start
 * values are captured when each child's turn comes.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween_manager.h"
#include "engine_fixture.h"

namespace {

using eng::Ease;

// The expected values follow from the usual closed forms. InBack is OutBack mirrored, so at 0.5 it
// gives 1 - 1.0876975 = -0.0876975. OutElastic at 0.1 is 1 + 2^-1 * sin(30 degrees) = 1.25, which
// shows that a curve may leave the 0 to 1 range.
TEST(Ease, PennerValuesAtSamplePoints) {
  struct Case { Ease e; float t, v; };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.25f, 0.14644661f},
      // OutBack(t) = 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
      {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InBack, 0.5f, -0.0876975f}, {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.9f, 0.98812500f},
      {Ease::OutElastic, 0.1f, 1.25f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(eng::applyEase(c.e, c.t), c.v, 1e-5) << "ease " << static_cast<int>(c.e) << " at " << c.t;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Relies on the enumerators running from 0 without gaps and on OutElastic being the last; an
  // ease added after it is not covered until this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::OutElastic); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(eng::applyEase(e, 0), 0, 1e-5) << i;
    EXPECT_NEAR(eng::applyEase(e, 1), 1, 1e-5) << i;
  }
}

TEST(Ease, OutBackOvershoots) {
  float peak = 0;
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, eng::applyEase(Ease::OutBack, i / 100.f));
  EXPECT_NEAR(peak, 1.1, 0.01);
}

// Gives each test a fresh node and a short way to advance the engine.
class TweenTest : public engtest::EngineTest {
 protected:
  void SetUp() override { n = add("t"); }
  void seconds(float s) { engine.advance(s); }
  eng::NodePtr n;
};

TEST_F(TweenTest, MoveReachesMidpointAndEndWithEase) {
  struct Case { Ease e; float mid; };
  for (const auto& c : {Case{Ease::Linear, 50}, Case{Ease::OutQuad, 75}, Case{Ease::InQuad, 25}, Case{Ease::OutBack, 108.76975f}}) {
    // The node is shared by the cases and each one ends at x = 100, so without this reset the next
    // would have no distance to travel. The y target equals the start, so y must stay at 10.
    n->position = {0, 10};
    int done = 0;
    eng::tween::moveTo(n.get(), {100, 10}, 1.f).ease(c.e).onComplete([&] { ++done; });
    seconds(0.5f);
    EXPECT_NEAR(n->position.x, c.mid, 1e-3) << static_cast<int>(c.e);
    EXPECT_EQ(done, 0);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(n->position.x, 100);
    EXPECT_FLOAT_EQ(n->position.y, 10);
    EXPECT_EQ(done, 1);
    // Time past the end must not fire the callback again.
    seconds(0.5f);
    EXPECT_EQ(done, 1);
  }
}

// OutQuad at half time gives 1 - 0.5^2 = 0.75, hence 75; Linear would give 50.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  eng::tween::moveX(n.get(), 100, 1.f);
  seconds(0.5f);
  EXPECT_NEAR(n->position.x, 75, 1e-3);
}

TEST_F(TweenTest, DelayHoldsStartValueCapturedWhenItBegins) {
  auto t = eng::tween::moveX(n.get(), 100, 1.f).delay(0.5f).ease(Ease::Linear);
  n->position.x = 20;  // changed before the tween begins: it starts from here
  seconds(0.5f);
  EXPECT_FLOAT_EQ(n->position.x, 20);
  // Half of the remaining way from 20 to 100: 20 + 80 * 0.5 = 60. A start captured at creation
  // would give 50.
  seconds(0.5f);
  EXPECT_NEAR(n->position.x, 60, 1e-3);
  // The reported duration includes the delay: 0.5 + 1.
  EXPECT_FLOAT_EQ(t.duration(), 1.5f);
}

// One round lasts 1 s. Yoyo reverses every second round, so an even count ends back at 0 and an
// odd one at 100; at 1.25 s it is a quarter into the way back, at 75, where Restart is at 25.
TEST_F(TweenTest, LoopsRestartAndYoyo) {
  struct Sample { float at, x; };
  struct Case { int count; eng::LoopType type; std::vector<Sample> samples; float endX; };
  const Case cases[] = {
      {2, eng::LoopType::Yoyo, {{0.5f, 50}, {1.0f, 100}, {1.5f, 50}}, 0},
      {3, eng::LoopType::Restart, {{0.5f, 50}, {1.25f, 25}, {2.75f, 75}}, 100},
      {3, eng::LoopType::Yoyo, {{1.25f, 75}, {2.25f, 25}}, 100},
  };
  for (const auto& c : cases) {
    // A separate engine and node per case, so that each starts at time 0 and x = 0.
    eng::Engine e;
    auto node = e.persistentRoot()->addChild("n");
    int done = 0;
    eng::tween::moveX(node.get(), 100, 1.f).ease(Ease::Linear).loops(c.count, c.type).onComplete([&] { ++done; });
    float t = 0;
    for (auto s : c.samples) {
      // Sample times are absolute, while advance() takes a step, so the difference is passed.
      e.advance(s.at - t);
      t = s.at;
      EXPECT_NEAR(node->position.x, s.x, 1e-3) << c.count << " loops at " << s.at;
    }
    e.advance(static_cast<float>(c.count) - t);
    EXPECT_FLOAT_EQ(node->position.x, c.endX);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(TweenTest, InfiniteLoopNeverCompletesByItself) {
  int done = 0;
  auto t = eng::tween::scaleTo(n.get(), 2.f, 0.5f).ease(Ease::Linear).loops(-1, eng::LoopType::Yoyo).onComplete([&] { ++done; });
  // 10.25 s are 20.5 rounds of 0.5 s: an even number of whole rounds, then half of a forward one
  // from 1 to 2, giving 1.5.
  seconds(10.25f);
  EXPECT_TRUE(t.active());
  EXPECT_NEAR(n->scale.x, 1.5f, 1e-3);
  t.complete();  // ends it where it is
  EXPECT_FALSE(t.active());
  EXPECT_EQ(done, 1);
  seconds(1);
  EXPECT_NEAR(n->scale.x, 1.5f, 1e-3);
}

TEST_F(TweenTest, CompleteJumpsToEndAndCallsBackWhileKillJustStops) {
  int done = 0;
  auto a = eng::tween::moveX(n.get(), 100, 1.f).ease(Ease::Linear).onComplete([&] { ++done; });
  seconds(0.25f);
  a.complete();
  EXPECT_FLOAT_EQ(n->position.x, 100);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(a.active());
  a.complete();
  EXPECT_EQ(done, 1) << "a second complete does nothing";

  // Starts from 100, where the completed tween left the node, so a quarter of the way to 0 is 75.
  // The kill keeps that value and does not run the callback.
  auto b = eng::tween::moveX(n.get(), 0, 1.f).ease(Ease::Linear).onComplete([&] { ++done; });
  seconds(0.25f);
  b.kill();
  seconds(1);
  EXPECT_NEAR(n->position.x, 75, 1e-3);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(b.active());
}

// The tween has not begun when it is completed, yet the end value must still be written.
TEST_F(TweenTest, CompleteBeforeDelayStillReachesEnd) {
  n->color.a = 1;
  eng::tween::fadeTo(n.get(), 0.f, 1.f).delay(3).complete();
  EXPECT_FLOAT_EQ(n->color.a, 0);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
  int done = 0, sets = 0;
  auto t = eng::tween::moveX(n.get(), 100, 1.f).onComplete([&] { ++done; });
  auto v = eng::tween::value(n.get(), 0, 1, 1.f, [&](float) { ++sets; });
  auto d = eng::tween::delayedCall(n.get(), 0.5f, [&] { ++done; });
  seconds(0.25f);
  // Taken before the destroy so that the one further setter call in the destroying frame can be
  // told apart.
  const int setsBefore = sets;
  n->destroy();
  EXPECT_TRUE(t.active()) << "destroy() takes effect at the end of the frame";
  frames(1);
  EXPECT_FALSE(t.active());
  EXPECT_FALSE(v.active());
  EXPECT_FALSE(d.active());
  seconds(2);
  // A handle to a dead tween stays usable; completing it must not run the callback.
  t.complete();
  EXPECT_EQ(done, 0);
  EXPECT_EQ(sets, setsBefore + 1);  // the destroying frame still advanced it
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, KillAllOnNodeCompletesOrKills) {
  for (bool complete : {true, false}) {
    auto other = add("other");
    n->position = {0, 0};
    other->position = {0, 0};
    int done = 0;
    eng::tween::moveX(n.get(), 100, 1.f).onComplete([&] { ++done; });
    eng::tween::moveY(n.get(), 50, 1.f).onComplete([&] { ++done; });
    auto kept = eng::tween::moveX(other.get(), 10, 1.f);
    seconds(0.5f);
    eng::tween::killAll(n.get(), complete);
    EXPECT_EQ(done, complete ? 2 : 0);
    if (complete) {
      EXPECT_FLOAT_EQ(n->position.x, 100);
      EXPECT_FLOAT_EQ(n->position.y, 50);
    } else {
      // The default ease has carried x to 75 by half time, and a kill without completion leaves it
      // there.
      EXPECT_LT(n->position.x, 100);
    }
    EXPECT_TRUE(kept.active());
    // Removes this round's node at once, together with its still running tween, before the next
    // round adds another.
    other->destroyNow();
  }
}

// Rotation is not wrapped to the shortest turn: from 30, -720 passes 30 - 360 = -330 and ends at
// -690. The relative move adds its vector to the start: {10, 10} + {5, -5}.
TEST_F(TweenTest, RelativeAndRotateBy) {
  n->rotation = 30;
  n->position = {10, 10};
  eng::tween::rotateBy(n.get(), -720, 1.f).ease(Ease::Linear);
  eng::tween::moveTo(n.get(), {5, -5}, 1.f).relative();
  seconds(0.5f);
  EXPECT_NEAR(n->rotation, -330, 1e-3);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(n->rotation, -690);
  EXPECT_EQ(n->position, (eng::Vec2{15, 5}));
}

TEST_F(TweenTest, PropertyTweensReachTheirTargets) {
  n->setImage("Sprites/bar").fillAmount = 0;
  eng::tween::scaleTo(n.get(), {2, 3}, 0.5f);
  eng::tween::sizeTo(n.get(), {10, 20}, 0.5f);
  eng::tween::colorTo(n.get(), eng::Color{0, 0.5f, 1, 0.25f}, 0.5f);
  eng::tween::groupFadeTo(n.get(), 0.f, 0.5f);
  eng::tween::fillTo(n.get(), 1.f, 0.5f);
  auto w = add("w");
  w->anchor = {0, 0};
  eng::tween::moveWorldTo(w.get(), {300, 400}, 0.5f);
  seconds(0.5f);
  EXPECT_EQ(n->scale, (eng::Vec2{2, 3}));
  EXPECT_EQ(n->size, (eng::Vec2{10, 20}));
  EXPECT_EQ(n->color, (eng::Color{0, 0.5f, 1, 0.25f}));
  // The test sets up no group itself, so its presence is asserted before it is dereferenced.
  ASSERT_TRUE(n->group);
  EXPECT_FLOAT_EQ(n->group->alpha, 0);
  EXPECT_FLOAT_EQ(n->image->fillAmount, 1);
  EXPECT_NEAR(w->worldPosition().x, 300, 1e-3);
  EXPECT_NEAR(w->worldPosition().y, 400, 1e-3);
}

// Timeline: x runs from 0 to 1 s, the gap lasts to 1.5, y runs to 2.5. The fade covers 0.25 to
// 0.75 beside the x move and does not lengthen the sequence. At the end the appended callback runs
// before the sequence's own completion.
TEST_F(TweenTest, SequenceWithAppendInsertIntervalAndCallbacks) {
  std::vector<std::string> events;
  auto seq = eng::tween::sequence(n.get());
  seq.append(eng::tween::moveX(n.get(), 100, 1.f).ease(Ease::Linear).onComplete([&] { events.push_back("x done"); }));
  seq.appendInterval(0.5f);
  seq.append(eng::tween::moveY(n.get(), 100, 1.f).ease(Ease::Linear));
  seq.insert(0.25f, eng::tween::fadeTo(n.get(), 0, 0.5f).ease(Ease::Linear));
  seq.insertCallback(1.2f, [&] { events.push_back("at 1.2"); });
  seq.appendCallback([&] { events.push_back("end"); });
  seq.onComplete([&] { events.push_back("seq done"); });
  EXPECT_FLOAT_EQ(seq.duration(), 2.5f);

  seconds(0.5f);
  EXPECT_NEAR(n->position.x, 50, 1e-3);
  EXPECT_NEAR(n->color.a, 0.5f, 1e-3);
  seconds(0.75f);  // 1.25
  EXPECT_FLOAT_EQ(n->position.x, 100);
  EXPECT_FLOAT_EQ(n->position.y, 0);
  EXPECT_FLOAT_EQ(n->color.a, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"x done", "at 1.2"}));
  seconds(0.75f);  // 2.0
  EXPECT_NEAR(n->position.y, 50, 1e-3);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(n->position.y, 100);
  EXPECT_EQ(events, (std::vector<std::string>{"x done", "at 1.2", "end", "seq done"}));
}

TEST_F(TweenTest, SequenceOfTwoMovesOnOneAxisStartsEachFromWhereThePreviousEnded) {
  auto seq = eng::tween::sequence();
  seq.append(eng::tween::moveX(n.get(), 100, 1.f).ease(Ease::Linear));
  seq.append(eng::tween::moveX(n.get(), 0, 1.f).ease(Ease::Linear));
  // Halfway through the second move, which must have started from 100. Had both starts been
  // captured at creation, it would run from 0 to 0.
  seconds(1.5f);
  EXPECT_NEAR(n->position.x, 50, 1e-3);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(n->position.x, 0);
}

TEST_F(TweenTest, SequenceRestartLoopReplaysFromStart) {
  int calls = 0;
  auto seq = eng::tween::sequence(n.get());
  seq.append(eng::tween::moveX(n.get(), 100, 1.f).ease(Ease::Linear));
  seq.append(eng::tween::moveX(n.get(), 200, 1.f).ease(Ease::Linear));
  seq.appendCallback([&] { ++calls; });
  seq.loops(2);
  seconds(2.5f);
  // Half a second into the second round x is 50 again, so the replay goes back to the first start
  // value and not on from 200.
  EXPECT_NEAR(n->position.x, 50, 1e-3);
  EXPECT_EQ(calls, 1);
  seconds(1.5f);
  EXPECT_FLOAT_EQ(n->position.x, 200);
  EXPECT_EQ(calls, 2);
}

// No time passes here: complete() alone must write both end values and run the callbacks in
// timeline order, its own last.
TEST_F(TweenTest, CompletingASequenceRunsEverythingInOrder) {
  std::vector<std::string> events;
  auto seq = eng::tween::sequence();
  seq.appendCallback([&] { events.push_back("first"); });
  seq.append(eng::tween::moveX(n.get(), 100, 1.f));
  seq.appendCallback([&] { events.push_back("middle"); });
  seq.append(eng::tween::moveY(n.get(), 100, 1.f));
  seq.onComplete([&] { events.push_back("done"); });
  seq.complete();
  EXPECT_EQ(n->position, (eng::Vec2{100, 100}));
  EXPECT_EQ(events, (std::vector<std::string>{"first", "middle", "done"}));
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScale) {
  auto a = add("a");
  engine.timeScale = 0;
  eng::tween::moveX(n.get(), 100, 1.f).ease(Ease::Linear).unscaled();
  eng::tween::moveX(a.get(), 100, 1.f).ease(Ease::Linear);
  seconds(0.5f);
  EXPECT_NEAR(n->position.x, 50, 1e-3);
  EXPECT_FLOAT_EQ(a->position.x, 0);
}

// Thirty frames make half a second, so x is 30; counting the three earlier frames too would give
// 33.
TEST_F(TweenTest, TweenMeasuresTimeFromItsCreation) {
  // Created after three frames: it counts from then, not from the engine start.
  auto r = [&] { eng::tween::moveX(n.get(), 60, 1.f).ease(Ease::Linear); };
  frames(3);
  r();
  frames(30);
  EXPECT_NEAR(n->position.x, 30, 1e-3);
  frames(30);
  EXPECT_FLOAT_EQ(n->position.x, 60);
}

}  // namespace
