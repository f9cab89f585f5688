/*
 * Drives behaviours through their lifecycle and compares the calls they log with the exact
 * expected sequence. Tests hang nodes below the fixture's root, change their state, step whole
 * frames and read the shared log; clearing it drops the calls of the setup. Recorders hold a bare
 * pointer to that log, so it has to outlive the engine that destroys them.
 */
#include "engine/behaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using Log = std::vector<std::string>;

// Writes every lifecycle call as "<tag>:<step>".
class Recorder : public eng::Behaviour {
 public:
  Recorder(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void awake() override { put("awake"); }
  void onEnable() override { put("enable"); }
  void start() override { put("start"); }
  void update(float) override {
    put("update");
    // The callback runs after the entry is written, so whatever it causes is logged behind this
    // update.
    if (onUpdate) onUpdate();
  }
  void onPause(bool p) override { put(p ? "pause" : "resume"); }
  void onDisable() override { put("disable"); }
  void onDestroy() override { put("destroy"); }
  std::function<void()> onUpdate;

 private:
  void put(const char* what) { log_->push_back(tag_ + ":" + what); }
  Log* log_;
  std::string tag_;
};

class BehaviourTest : public engtest::EngineTest {
 protected:
  Log log;
};

TEST_F(BehaviourTest, LifecycleRunsInEngineOrder) {
  auto n = add("n");
  auto* r = n->addBehaviour<Recorder>(&log, "a");
  // Adding to an active node wakes and enables at once, without a frame; start waits for the first
  // frame.
  EXPECT_EQ(log, (Log{"a:awake", "a:enable"}));
  frames(2);
  EXPECT_EQ(log, (Log{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));

  log.clear();
  r->setEnabled(false);
  frames(1);
  r->setEnabled(true);
  frames(1);
  // Deactivating the node logs the same disable as switching off the behaviour, and coming back
  // logs enable but no second start.
  n->setActive(false);
  frames(1);
  n->setActive(true);
  EXPECT_EQ(log, (Log{"a:disable", "a:enable", "a:update", "a:disable", "a:enable"}));

  log.clear();
  n->destroy();
  EXPECT_TRUE(log.empty()) << "destroy() waits for the end of the frame";
  EXPECT_FALSE(n->destroyed());
  frames(1);
  // The frame that carries out the destruction still updates the behaviour once before disabling
  // it.
  EXPECT_EQ(log, (Log{"a:update", "a:disable", "a:destroy"}));
  EXPECT_TRUE(n->destroyed());
  EXPECT_EQ(root().childCount(), 0);
}

TEST_F(BehaviourTest, InactiveNodeDefersAwakeUntilActive) {
  auto parent = add("p");
  // The child is never deactivated itself; the inactive parent alone holds back its awake.
  parent->setActive(false);
  auto child = add("c", parent.get());
  child->addBehaviour<Recorder>(&log, "c");
  frames(1);
  EXPECT_TRUE(log.empty());
  parent->setActive(true);
  EXPECT_EQ(log, (Log{"c:awake", "c:enable"}));
  frames(1);
  EXPECT_EQ(log.back(), "c:update");
}

TEST_F(BehaviourTest, DisabledBehaviourAwakesButDoesNotStart) {
  auto parent = add("p");
  // With an active parent, adding would log enable before the behaviour could be switched off.
  parent->setActive(false);
  auto* r = parent->addBehaviour<Recorder>(&log, "r");
  r->setEnabled(false);
  parent->setActive(true);
  frames(2);
  EXPECT_EQ(log, (Log{"r:awake"}));
  r->setEnabled(true);
  frames(1);
  EXPECT_EQ(log, (Log{"r:awake", "r:enable", "r:start", "r:update"}));
}

TEST_F(BehaviourTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  auto n = add("n");
  auto* a = n->addBehaviour<Recorder>(&log, "a");
  frames(1);
  log.clear();
  // The callback clears itself so that only one b is added, although a is updated again in the
  // next frame.
  a->onUpdate = [&] {
    n->addBehaviour<Recorder>(&log, "b");
    a->onUpdate = nullptr;
  };
  frames(1);
  EXPECT_EQ(log, (Log{"a:update", "b:awake", "b:enable"}));
  frames(1);
  // b:start comes before a:update, so pending starts run ahead of the frame's updates.
  EXPECT_EQ(log, (Log{"a:update", "b:awake", "b:enable", "b:start", "a:update", "b:update"}));
}

TEST_F(BehaviourTest, BehaviourDisabledEarlierInFrameIsNotUpdated) {
  auto n1 = add("n1");
  auto n2 = add("n2");
  auto* a = n1->addBehaviour<Recorder>(&log, "a");
  auto* b = n2->addBehaviour<Recorder>(&log, "b");
  // This frame gets both starts out of the way, leaving only updates to compare.
  frames(1);
  log.clear();
  a->onUpdate = [&] { b->node()->setActive(false); };
  frames(1);
  EXPECT_EQ(log, (Log{"a:update", "b:disable"}));
}

TEST_F(BehaviourTest, DestroyNowRunsAtOnceOverTheSubtree) {
  auto parent = add("p");
  auto child = add("c", parent.get());
  parent->addBehaviour<Recorder>(&log, "p");
  child->addBehaviour<Recorder>(&log, "c");
  log.clear();
  parent->destroyNow();
  // The parent is finished completely before its child is disabled.
  EXPECT_EQ(log, (Log{"p:disable", "p:destroy", "c:disable", "c:destroy"}));
  EXPECT_TRUE(child->destroyed());
  EXPECT_EQ(root().childCount(), 0);
  EXPECT_EQ(engine.findNode("c"), nullptr);
  parent->destroyNow();  // a second time does nothing
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(BehaviourTest, PauseReachesOnlyLiveBehaviours) {
  auto n = add("n");
  n->addBehaviour<Recorder>(&log, "on");
  // This one is awake but disabled, so it must stay silent when the pause changes.
  n->addBehaviour<Recorder>(&log, "off")->setEnabled(false);
  log.clear();
  engine.setPaused(true);
  engine.setPaused(true);  // no change, no call
  engine.setPaused(false);
  EXPECT_EQ(log, (Log{"on:pause", "on:resume"}));
  EXPECT_FALSE(engine.paused());
}

TEST_F(BehaviourTest, EngineShutdownDestroysBehaviours) {
  {
    // A new engine makes itself current, and leaving the scope must both destroy its behaviours
    // and restore the outer one.
    eng::Engine inner;
    EXPECT_EQ(eng::Engine::get(), &inner);
    inner.persistentRoot()->addChild("x")->addBehaviour<Recorder>(&log, "x");
  }
  EXPECT_EQ(eng::Engine::get(), &engine) << "the previous engine is current again";
  EXPECT_EQ(log, (Log{"x:awake", "x:enable", "x:disable", "x:destroy"}));
}

}  // namespace
