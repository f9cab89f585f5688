/*
 * Checks coroutine routines that a behaviour owns and the engine resumes once their wait is over.
 * startRoutine() runs the body at once up to its first suspension, and later steps carry it on at
 * 60 frames per second. The tests record frame numbers to pin down the exact moment of resumption,
 * and count destroyed locals to see that a stopped routine's frame is really freed. Routines
 * written as capturing lambdas use the lambda object after each resumption, so it is kept in a
 * named local for as long as they may run.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine_scheduler.h"
#include "engine/tween.h"
#include "engine_fixture.h"

namespace {

// Adds nothing to the base class; it is there only to own routines.
class Host : public eng::Behaviour {};

// Counts how many of its kind were destroyed (a local inside a routine frame).
struct Probe {
  explicit Probe(int* d) : destroyed(d) {}
  ~Probe() { ++*destroyed; }
  int* destroyed;
};

class RoutineTest : public engtest::EngineTest {
 protected:
  void SetUp() override {
    node = add("host");
    host = node->addBehaviour<Host>();
  }
  eng::NodePtr node;
  Host* host = nullptr;
  std::vector<std::string> trace;
};

// Everything the routine needs comes in as a parameter, since parameters are copied into the
// coroutine frame and stay valid across suspensions.
eng::Routine waitThenRecord(float seconds, eng::Engine* e, std::uint64_t* frame) {
  co_await eng::wait(seconds);
  *frame = e->frame();
}

TEST_F(RoutineTest, WaitResumesOnExactFrame) {
  struct Case { float seconds; std::uint64_t frame; };
  // The wait ends on the first frame at or after its time: 0.3 s * 60 = 18, while 0.31 s * 60 =
  // 18.6 becomes 19. A wait of zero still takes one frame.
  const Case cases[] = {{0.3f, 18}, {0.5f, 30}, {1.f / 60.f, 1}, {0.f, 1}, {0.31f, 19}, {1.f, 60}};
  for (const auto& c : cases) {
    // A new engine for each case starts the frame count at zero, so the recorded number is the
    // length of the wait.
    eng::Engine e;
    auto* h = e.persistentRoot()->addChild("h")->addBehaviour<Host>();
    std::uint64_t at = 0;
    h->startRoutine(waitThenRecord(c.seconds, &e, &at));
    for (int i = 0; i < 100 && at == 0; ++i) e.step();
    EXPECT_EQ(at, c.frame) << "wait(" << c.seconds << ")";
  }
}

TEST_F(RoutineTest, WaitUsesScaledTime) {
  engine.timeScale = 0.5f;
  std::uint64_t at = 0;
  host->startRoutine(waitThenRecord(0.25f, &engine, &at));
  // At half speed 0.25 s of game time takes 0.5 s of frames, which is 30.
  frames(100);
  EXPECT_EQ(at, 30u);
}

TEST_F(RoutineTest, RunsToFirstSuspensionImmediatelyThenOneFramePerNextFrame) {
  std::vector<std::uint64_t> seen;
  auto r = [](eng::Engine* e, std::vector<std::uint64_t>* out) -> eng::Routine {
    out->push_back(e->frame());
    co_await eng::nextFrame();
    out->push_back(e->frame());
    co_await eng::nextFrame();
    out->push_back(e->frame());
  };
  // Starting at frame 3 shows that the first entry is written inside startRoutine() and not on the
  // next step.
  frames(3);
  auto h = host->startRoutine(r(&engine, &seen));
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{3}));
  EXPECT_TRUE(h.running());
  frames(2);
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{3, 4, 5}));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, UntilIsCheckedOncePerFrame) {
  bool flag = false;
  int checks = 0;
  std::uint64_t at = 0;
  auto r = [&]() -> eng::Routine {
    co_await eng::until([&] { ++checks; return flag; });
    at = engine.frame();
  };
  host->startRoutine(r());
  EXPECT_EQ(checks, 1);  // checked at once: not ready
  // One check at the start and one in each of four frames make 5. The sixth finds the flag set,
  // and after that the condition is not asked again.
  frames(4);
  EXPECT_EQ(checks, 5);
  flag = true;
  frames(1);
  EXPECT_EQ(at, 5u);
  frames(3);
  EXPECT_EQ(checks, 6);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEnd) {
  auto inner = [this](int id) -> eng::Routine {
    trace.push_back("inner" + std::to_string(id) + " begin");
    co_await eng::wait(0.1f);
    co_await eng::wait(0.1f);
    trace.push_back("inner" + std::to_string(id) + " end @" + std::to_string(engine.frame()));
  };
  auto outer = [&]() -> eng::Routine {
    trace.push_back("outer begin");
    co_await inner(1);
    co_await inner(2);
    trace.push_back("outer end @" + std::to_string(engine.frame()));
  };
  host->startRoutine(outer());
  // Each 0.1 s wait takes 6 frames, so one inner routine takes 12. The outer routine goes on in
  // the very frame its inner one ends: inner2 begins in frame 12, and "outer end" shares frame 24
  // with "inner2 end".
  frames(30);
  EXPECT_EQ(trace, (std::vector<std::string>{"outer begin", "inner1 begin", "inner1 end @12", "inner2 begin",
                                              "inner2 end @24", "outer end @24"}));
}

TEST_F(RoutineTest, DueRoutinesResumeInOrderOfSleep) {
  auto r = [this](std::string name, float secs) -> eng::Routine {
    co_await eng::wait(secs);
    trace.push_back(name);
  };
  // Started first but due last, so the order has to follow the wake time. The three with equal
  // times keep the order in which they were started.
  host->startRoutine(r("b-late", 0.2f));
  host->startRoutine(r("a", 0.1f));
  host->startRoutine(r("b", 0.1f));
  host->startRoutine(r("c", 0.1f));
  frames(6);
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
  frames(6);
  EXPECT_EQ(trace.back(), "b-late");
}

TEST_F(RoutineTest, StoppedWhenOwnerDisabledOrDestroyed) {
  enum class How { Disable, Deactivate, Destroy, DestroyNow, StopHandle };
  for (How how : {How::Disable, How::Deactivate, How::Destroy, How::DestroyNow, How::StopHandle}) {
    auto n = add("owner");
    auto* b = n->addBehaviour<Host>();
    int destroyed = 0;
    int resumed = 0;
    auto child = [&]() -> eng::Routine {
      // One probe sits in the inner frame and one in the outer, so a full stop has to raise the
      // count to 2.
      Probe p(&destroyed);
      co_await eng::wait(1.f);
      ++resumed;
    };
    auto r = [&]() -> eng::Routine {
      Probe p(&destroyed);
      co_await child();
      ++resumed;
    };
    auto h = b->startRoutine(r());
    frames(2);
    switch (how) {
      case How::Disable: b->setEnabled(false); break;
      case How::Deactivate: n->setActive(false); break;
      // destroy() takes effect only during a frame, so one is run before the probes are counted;
      // destroyNow() needs none.
      case How::Destroy: n->destroy(); frames(1); break;
      case How::DestroyNow: n->destroyNow(); break;
      case How::StopHandle: h.stop(); break;
    }
    EXPECT_EQ(destroyed, 2) << "both frames destroyed, case " << static_cast<int>(how);
    EXPECT_FALSE(h.running());
    // 120 frames are 2 s, longer than the 1 s wait, so a routine that had survived would have
    // resumed by now.
    frames(120);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(engine.routines().count(), 0u);
    n->destroyNow();
  }
}

TEST_F(RoutineTest, RoutineStoppingItsOwnerEndsAtItsNextSuspension) {
  int after = 0;
  auto r = [&]() -> eng::Routine {
    co_await eng::nextFrame();
    // Stopping the owner here hits the routine that is running at this moment. Its frame cannot be
    // freed under it, so the code goes on to the next co_await and ends there.
    host->setEnabled(false);
    ++after;  // still runs until it suspends
    co_await eng::nextFrame();
    ++after;
  };
  host->startRoutine(r());
  frames(5);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndStopsOnlyThatRoutine) {
  int outerAfter = 0, otherDone = 0;
  auto bad = []() -> eng::Routine {
    co_await eng::nextFrame();
    throw std::runtime_error("boom");
  };
  auto outer = [&]() -> eng::Routine {
    // The exception from the inner routine ends the waiting outer one too, so the line after this
    // is not reached, while `other` is untouched.
    co_await bad();
    ++outerAfter;
  };
  auto other = [&]() -> eng::Routine {
    co_await eng::wait(0.1f);
    ++otherDone;
  };
  host->startRoutine(outer());
  host->startRoutine(other());
  frames(10);
  EXPECT_EQ(outerAfter, 0);
  EXPECT_EQ(otherDone, 1);
  EXPECT_TRUE(logs.contains("boom"));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, EngineDestructionDestroysSuspendedFrames) {
  // Declared outside the engine's scope because the probes write to it while the engine is being
  // destroyed.
  int destroyed = 0;
  {
    eng::Engine e;
    auto* h = e.persistentRoot()->addChild("h")->addBehaviour<Host>();
    auto forever = [&]() -> eng::Routine {
      Probe p(&destroyed);
      co_await eng::until([] { return false; });
    };
    h->startRoutine(forever());
    h->startRoutine(forever());
    e.step();
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 2);
}

TEST_F(RoutineTest, RefusedOnInactiveNode) {
  node->setActive(false);
  bool ran = false;
  auto r = [&]() -> eng::Routine {
    ran = true;
    co_return;
  };
  auto h = host->startRoutine(r());
  // A refused start does not even run the part before the first suspension.
  EXPECT_FALSE(ran);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(logs.contains("routine not started"));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterTweensInTheSameFrame) {
  auto n = add("t");
  float seen = -1;
  auto r = [&]() -> eng::Routine {
    co_await eng::nextFrame();  // frame 1, step 4
    eng::tween::moveX(n.get(), 60, 1.f).ease(eng::Ease::Linear);
    co_await eng::endOfFrame();  // frame 1, after the tween's first advance (at its start)
    seen = n->position.x;
    co_await eng::endOfFrame();  // frame 2
    trace.push_back(std::to_string(engine.frame()));
  };
  host->startRoutine(r());
  frames(2);
  EXPECT_FLOAT_EQ(seen, 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"2"}));
  // 60 units in 1 s are 1 unit per frame. The tween's first advance leaves it at the start, so
  // after two frames it has moved by 1.
  EXPECT_FLOAT_EQ(n->position.x, 1);
}

}  // namespace
