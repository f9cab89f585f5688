/*
 * Checks scene switching, held asynchronous loads and node templates. A scene is registered as a
 * builder that fills a root node, and load() only asks for the switch, which the next frame
 * carries out. The builders and the behaviour they attach write to one shared list, so a test can
 * compare the whole order of building, starting and destroying.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine_fixture.h"

namespace {

// Writes its tag to the shared list when it starts and when it is destroyed. It keeps only a
// pointer to that list, which therefore has to outlive the node.
class Tracker : public eng::Behaviour {
 public:
  Tracker(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void start() override { log_->push_back(tag_ + " start"); }
  void onDestroy() override { log_->push_back(tag_ + " destroy"); }

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

class SceneTest : public engtest::EngineTest {
 protected:
  void SetUp() override {
    // The builder runs later, long after this loop, so it captures `name` by value; the pointer
    // stays good because it refers to a string literal.
    for (const char* name : {"Menu", "Game"})
      engine.scenes().registerScene(name, [this, name](eng::Node& root) {
        root.addChild(std::string(name) + "Panel")->addBehaviour<Tracker>(&log, name);
        log.push_back(std::string("built ") + name);
      });
  }
  // Order of scene events, not to be confused with the fixture's `logs`, which holds logger
  // output.
  std::vector<std::string> log;
};

TEST_F(SceneTest, SwitchHappensAtTheStartOfTheNextFrame) {
  EXPECT_EQ(engine.sceneRoot(), nullptr);
  engine.scenes().load("Menu");
  EXPECT_EQ(engine.sceneRoot(), nullptr);
  frames(1);
  ASSERT_NE(engine.sceneRoot(), nullptr);
  EXPECT_EQ(engine.sceneRoot()->name(), "Menu");
  EXPECT_EQ(engine.scenes().currentName(), "Menu");
  eng::Rect r = engine.sceneRoot()->worldRect();
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.w, 1080);
  EXPECT_EQ(r.h, 1920);
  EXPECT_NE(engine.findNode("MenuPanel"), nullptr);

  engine.scenes().load("Game");
  EXPECT_EQ(engine.scenes().currentName(), "Menu");
  frames(1);
  // The old scene is torn down before the new one is built, and the new behaviour starts in that
  // same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"built Menu", "Menu start", "Menu destroy", "built Game", "Game start"}));
  EXPECT_EQ(engine.findNode("MenuPanel"), nullptr);
  EXPECT_NE(engine.findNode("GamePanel"), nullptr);

  // An unknown name is reported at once, and the current scene stays.
  engine.scenes().load("Nowhere");
  EXPECT_TRUE(logs.contains("Nowhere"));
  frames(1);
  EXPECT_EQ(engine.scenes().currentName(), "Game");
}

TEST_F(SceneTest, AsyncLoadHoldsActivationUntilAllowed) {
  // With false, loading climbs to 0.9 and waits there, without building the scene, until
  // allowActivation is set.
  auto load = engine.scenes().loadAsync("Game", false);
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    frames(1);
    progress.push_back(load->progress);
  }
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_LT(progress.front(), 0.9f);
  EXPECT_FALSE(load->done);
  EXPECT_EQ(engine.sceneRoot(), nullptr);
  load->allowActivation = true;
  frames(1);
  EXPECT_TRUE(load->done);
  EXPECT_FLOAT_EQ(load->progress, 1);
  EXPECT_EQ(engine.scenes().currentName(), "Game");

  // A failed load is also marked done, so `done` alone does not mean success; the progress stays
  // 0.
  auto bad = engine.scenes().loadAsync("Nowhere");
  EXPECT_TRUE(bad->done);
  EXPECT_EQ(bad->progress, 0);
}

TEST_F(SceneTest, TemplatesBuildUnderTheirParent) {
  engine.templates().registerBuilder("Popup", [] {
    auto n = eng::Node::create("Popup");
    n->addChild("Close");
    return n;
  });
  // A builder may return null; instantiate() then returns null as well, as it does for an
  // unregistered name.
  engine.templates().registerBuilder("Empty", [] { return eng::NodePtr{}; });
  EXPECT_TRUE(engine.templates().has("Popup"));
  auto p = engine.templates().instantiate("Popup", &root());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->parent(), &root());
  EXPECT_NE(root().findPath("Popup/Close"), nullptr);
  auto second = engine.templates().instantiate("Popup", &root());
  EXPECT_NE(second, p);
  EXPECT_EQ(root().childCount(), 2);
  EXPECT_EQ(engine.templates().instantiate("Missing", &root()), nullptr);
  EXPECT_EQ(engine.templates().instantiate("Empty", &root()), nullptr);
  EXPECT_TRUE(logs.contains("Missing"));
}

}  // namespace
