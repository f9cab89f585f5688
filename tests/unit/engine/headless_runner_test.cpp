/*
 * Runs an engine without a display through the runner and checks its shortcuts: tapping a node by
 * name, dragging along a path and stepping until a condition holds. Results are read from recorded
 * audio, handler output and the frame counter.
 */
#include "engine/headless/headless_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween.h"
#include "engine_fixture.h"

namespace {

TEST(HeadlessRunner, TapsNodesByNameAndRecordsAudio) {
  engtest::LogCapture logs;
  eng::HeadlessRunner run;
  EXPECT_EQ(eng::Engine::get(), &run.engine());
  auto& e = run.engine();
  e.scenes().registerScene("Main", [&](eng::Node& root) {
    auto b = root.addChild("PlayButton");
    b->anchor = {0.5f, 0.2f};
    b->size = {300, 120};
    b->setButton([&] { e.audio().playEffect(3); e.audio().playMusic("Sounds/theme"); });
  });
  e.scenes().load("Main");
  run.stepFrames(1);
  EXPECT_TRUE(run.tapNode("PlayButton"));
  EXPECT_EQ(run.audio().played, (std::vector<int>{3}));
  EXPECT_EQ(run.audio().music, "Sounds/theme");
  EXPECT_FALSE(run.tapNode("Nothing"));
  // One stepped frame plus two for the tap; the failed tap adds none.
  EXPECT_EQ(e.frame(), 3u);
}

TEST(HeadlessRunner, DragEntersEveryKeyOnThePath) {
  eng::HeadlessRunner run;
  std::string word;
  for (int i = 0; i < 3; ++i) {
    auto k = run.engine().persistentRoot()->addChild(std::string(1, static_cast<char>('A' + i)));
    k->anchor = {0, 0};
    k->position = {100.f + 200.f * static_cast<float>(i), 500};
    k->size = {100, 100};
    k->pointer.emplace().onEnter = [&word, c = 'A' + i](int, eng::Vec2) { word += static_cast<char>(c); };
  }
  // The keys are centred on x = 100, 300 and 500, so turning back to 300 enters B a second time.
  run.drag({{100, 500}, {300, 500}, {500, 500}, {300, 500}});
  EXPECT_EQ(word, "ABCB");
}

TEST(HeadlessRunner, RunUntilStopsWhenTheConditionHolds) {
  eng::HeadlessRunner run;
  auto n = run.engine().persistentRoot()->addChild("n");
  eng::tween::moveX(n.get(), 100, 0.5f);
  EXPECT_TRUE(run.runUntil([&] { return n->position.x >= 100; }, 2.f));
  // At 60 frames per second, 0.5 s takes 30 frames; the 0.1 s timeout below adds 6.
  EXPECT_EQ(run.engine().frame(), 30u);
  EXPECT_FALSE(run.runUntil([] { return false; }, 0.1f));
  EXPECT_EQ(run.engine().frame(), 36u);
}

}  // namespace
