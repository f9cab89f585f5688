// Scroll areas: a drag moves the content and keeps the press from clicking, a fling glides on
// and slows to a stop, both ends hold, and the mouse wheel moves by steps over the area only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/input.h"
#include "engine_fixture.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

class ScrollTest : public engtest::EngineTest {
 protected:
  // A vertical scroll area of 400 x 600 centred at (540, 960) whose content holds a button
  // "entry" at the area's centre.
  void SetUp() override {
    area = add("area");
    area->anchor = {0, 0};
    area->position = {540, 960};
    area->size = {400, 600};
    area->clipChildren = true;
    area->scroll = eng::ScrollPart{};
    area->scroll->maxOffset = 1000;
    auto content = add("content", area.get());
    content->size = {400, 1600};
    auto entry = add("entry", content.get());
    entry->size = {300, 100};
    entry->setButton([this] { ++clicks; });
  }
  void touch(TouchPhase ph, Vec2 p) {
    engine.input().pushTouch({0, ph, p});
    engine.step();
  }
  // Drags from `from` by `dy` in `steps` frames, then lifts (without pausing when `fling`).
  void drag(Vec2 from, float dy, int steps, bool fling) {
    touch(TouchPhase::Down, from);
    for (int i = 1; i <= steps; ++i) touch(TouchPhase::Move, {from.x, from.y + dy * i / steps});
    if (!fling)
      for (int i = 0; i < 10; ++i) touch(TouchPhase::Move, {from.x, from.y + dy});
    touch(TouchPhase::Up, {from.x, from.y + dy});
  }
  float offset() const { return area->scroll->offset; }
  void settle() {
    for (int i = 0; i < 600 && area->scroll->velocity != 0; ++i) engine.step();
  }
  eng::NodePtr area;
  int clicks = 0;
};

TEST_F(ScrollTest, SlowDragMovesTheContentByTheFingerAndClicksNothing) {
  drag({540, 960}, 300, 30, false);
  EXPECT_NEAR(offset(), 300, 0.5f);
  EXPECT_EQ(clicks, 0) << "a press that became a drag must not click the entry under it";
  settle();
  EXPECT_NEAR(offset(), 300, 2.f) << "a finger that stopped before lifting leaves no speed";
  drag({540, 960}, -120, 12, false);
  EXPECT_NEAR(offset(), 180, 2.f);
}

TEST_F(ScrollTest, TheCentreOfAnEntryIsWhereTheScrollDrawsIt) {
  eng::Node* entry = area->find("entry");
  const eng::Rect unshifted = entry->worldRect();
  struct Case {
    float offset;
    int clicks;  // after a tap at the entry's centre, then one at its unscrolled centre
  };
  for (const Case& c : {Case{0, 2}, Case{300, 1}}) {
    SCOPED_TRACE(c.offset);
    clicks = 0;
    area->scroll->offset = c.offset;
    const eng::Vec2 shown = eng::HeadlessRunner::centreOf(*entry);
    EXPECT_FLOAT_EQ(shown.y, unshifted.y + unshifted.h / 2 + c.offset);
    touch(TouchPhase::Down, shown);
    touch(TouchPhase::Up, shown);
    const eng::Vec2 plain{unshifted.x + unshifted.w / 2, unshifted.y + unshifted.h / 2};
    touch(TouchPhase::Down, plain);
    touch(TouchPhase::Up, plain);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ScrollTest, TapWithASmallWobbleStillClicks) {
  touch(TouchPhase::Down, {540, 960});
  touch(TouchPhase::Move, {540, 960 + eng::ScrollPart::kDragThreshold / 2});
  touch(TouchPhase::Up, {540, 960 + eng::ScrollPart::kDragThreshold / 2});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(offset(), 0);
}

TEST_F(ScrollTest, FlingGlidesOnSlowsDownAndStopsAtTheEnds) {
  struct Case {
    const char* what;
    float start, dy;
    float atLeast, atMost;
  };
  const Case cases[] = {
      {"short fling glides past the finger", 0, 200, 260, 999},
      {"hard fling up stops at the end", 0, 900, 1000, 1000},
      {"hard fling down stops at the top", 800, -900, 0, 0},
  };
  for (const Case& c : cases) {
    area->scroll->offset = c.start;
    area->scroll->velocity = 0;
    drag({540, 800}, c.dy, 4, true);
    const float released = offset();
    settle();
    EXPECT_EQ(area->scroll->velocity, 0) << c.what << ": the glide comes to rest";
    EXPECT_GE(offset(), c.atLeast) << c.what << " (let go at " << released << ")";
    EXPECT_LE(offset(), c.atMost) << c.what;
    for (int i = 0; i < 10; ++i) engine.step();
    EXPECT_GE(offset(), 0) << c.what;
    EXPECT_LE(offset(), 1000) << c.what;
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollTest, WheelStepsOverTheAreaOnlyAndHoldsAtTheEnds) {
  struct Case {
    Vec2 pos;
    float notches;
    float expected;
  };
  const float step = eng::ScrollPart::kWheelStep;
  const Case cases[] = {
      {{540, 960}, -1, step},          // towards the user: further down the list
      {{540, 960}, -2, 3 * step},
      {{100, 300}, -3, 3 * step},      // not over the area: nothing moves
      {{540, 960}, 1, 2 * step},       // away from the user: back up
      {{540, 960}, 10, 0},             // held at the top
      {{540, 960}, -100, 1000},        // held at the end
  };
  for (const Case& c : cases) {
    engine.input().pushWheel({c.pos, c.notches});
    engine.step();
    EXPECT_FLOAT_EQ(offset(), c.expected) << "wheel " << c.notches << " at " << c.pos.x << "," << c.pos.y;
  }
}

}  // namespace
