// The script player's taps, on a tiny scene of its own.
#include "app/script_player.h"

#include <gtest/gtest.h>

#include "app/input_script.h"
#include "engine/headless/headless_runner.h"

namespace {

// A name a hidden node shares with a shown one (the row of a pack set not in use and the
// same row of the set on screen) is the shown one: the node a player could tap.
TEST(ScriptPlayer, ATapGoesToTheShownNodeOfAName) {
  eng::HeadlessRunner run;
  auto& e = run.engine();
  int hiddenTaps = 0, shownTaps = 0;
  e.scenes().registerScene("Main", [&](eng::Node& root) {
    for (int set = 0; set < 2; ++set) {
      auto rows = root.addChild(set == 0 ? "packs" : "bigpacks");
      rows->setActive(set == 1);
      auto b = rows->addChild("buy2");
      b->anchor = {0.5f, set == 0 ? 0.3f : 0.6f};
      b->size = {300, 120};
      b->setButton([&hiddenTaps, &shownTaps, set] { ++(set == 0 ? hiddenTaps : shownTaps); });
    }
  });
  e.scenes().load("Main");
  run.stepFrames(1);
  app::ScriptPlayer player(app::InputScript::read("at 0.1 tap buy2\nat 0.3 tap nothing\n", "taps.txt"));
  for (int i = 0; i < 30 && !player.finished(); ++i) {
    player(e);
    run.stepFrames(1);
  }
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(shownTaps, 1);
  EXPECT_EQ(hiddenTaps, 0);
  EXPECT_EQ(player.failures(), 1);  // "nothing" is on no screen
}

}  // namespace
