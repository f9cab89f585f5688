// The "already running" screen of a second copy: it says what is wrong, names the folder, and
// its OK button ends the program.
#include "app/another_copy_screen.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_runner.h"

namespace {

TEST(AnotherCopyScreen, SaysItNamesTheFolderAndOkQuits) {
  eng::HeadlessRunner runner(WG_SOURCE_RESOURCES);
  eng::Engine& engine = runner.engine();
  engine.scenes().registerScene("AnotherCopy", [](eng::Node& root) { app::buildAnotherCopyScreen(root, "/data/x"); });
  engine.scenes().load("AnotherCopy");
  engine.step(0.02f);
  eng::Node* title = engine.findNode("title");
  eng::Node* folder = engine.findNode("folder");
  ASSERT_TRUE(title && title->text && folder && folder->text);
  EXPECT_EQ(title->text->text, "Word Wheel is already running");
  EXPECT_NE(folder->text->text.find("/data/x"), std::string::npos);
  eng::Node* ok = engine.findNode("okButton");
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(engine.quitRequested());
  runner.tap(eng::HeadlessRunner::centreOf(*ok));
  engine.step(0.02f);
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
