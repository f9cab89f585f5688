// A script played into the whole game on virtual time, as --script does: Play is tapped, the
// words of English level 1 are swiped through the input layer, keys and typed text arrive in
// the frame of their step, Escape is the back key; with the switch logs on, every scene and
// popup is named in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/script_player.h"
#include "board/puzzle_board.h"
#include "core/stored_keys.h"
#include "engine/engine.h"
#include "platform/prefs.h"
#include "engine/log.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace {

using scenario::ScenarioGame;

// Runs scripts against the whole game in process and checks what reached the board, the input
// layer and the log. The fixture catches log lines through a sink, and play drives the engine
// frame by frame, keeping a record of each frame's input. Tests start the game first, then play a
// script whose step times are read on the engine's clock, and finally compare the board, the
// frames or the log with what the steps asked for.
class ScriptPlayerScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setSink([this](eng::log::Level, std::string_view line) { log.emplace_back(line); });
  }
  // The sink holds a pointer to this fixture, and game is destroyed after log because members go
  // in reverse order. Removing the sink here keeps a line logged during that teardown from
  // reaching a destroyed vector.
  void TearDown() override { eng::log::setSink(nullptr); }

  // Plays `text` from the start of the game until it quits or `limit` seconds have passed.
  app::ScriptPlayer play(const std::string& text, float limit) {
    // The script comes from the string; "s.txt" is just the label that prefixes messages about its
    // steps, as in "s.txt:1:".
    const app::InputScript script = app::InputScript::read(text, "s.txt");
    EXPECT_TRUE(script.ok()) << script.error();
    app::ScriptPlayer player(script);
    eng::Engine& engine = game.engine();
    // The limit is a point on the engine's clock, not a duration, so a test that starts late
    // passes its start time plus an allowance. It ends the loop if the script never quits.
    while (!engine.quitRequested() && engine.time() < limit) {
      // The player goes before the step so that input it feeds in is seen by that same frame; the
      // record is taken after the step.
      player(engine);
      engine.step();
      frames.push_back({engine.time(), engine.input().textThisFrame(), engine.input().keysThisFrame(),
                        engine.input().backPressed()});
    }
    return player;
  }
  bool logged(const std::string& part) const {
    for (const auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  struct Frame {
    float time;
    std::string text;
    std::vector<eng::Key> keys;
    bool back;
  };
  ScenarioGame game;
  std::vector<std::string> log;
  std::vector<Frame> frames;
};

TEST_F(ScriptPlayerScenario, TapsPlayAndSwipesTheWordsOfLevelOne) {
  game.beforeStart([](plat::Prefs& p) { p.SetString(game::keys::kGiftDay, "01/01/2030"); });  // no free gift here
  game.start("Splash", 0, 0);
  game.engine().scenes().setLogSwitches(true);
  game::Popup::stacks().logChanges = true;
  // The last word comes at 12 and the quit at 16, which leaves four seconds for the finish popup
  // to open and be logged.
  const app::ScriptPlayer player = play(
      "at 6 tap Start2/Canvas/playBtn\n"
      "at 10 swipe WAS\n"
      "at 12 swipe SAW\n"
      "at 16 quit\n",
      30);
  EXPECT_EQ(player.failures(), 0);
  EXPECT_TRUE(player.finished());
  ASSERT_NE(game.board(), nullptr);
  EXPECT_EQ(game.board()->foundWords, (std::vector<std::string>{"WAS", "SAW"}));
  EXPECT_TRUE(game.board()->levelSolved);
  EXPECT_TRUE(logged("[scene] scene 'Game2' starts (after 'Start2')"));
  EXPECT_TRUE(logged("[popup] popup 'finishpanl' opened"));
  EXPECT_NEAR(game.engine().time(), 16, 0.05);
}

TEST_F(ScriptPlayerScenario, TheLogNamesEachPopupOpenedAndClosedOnlyWhenAskedTo) {
  for (const bool logChanges : {false, true}) {
    SCOPED_TRACE(logChanges);
    ScenarioGame fresh;
    fresh.beforeStart([](plat::Prefs& p) { p.SetString(game::keys::kGiftDay, "01/01/2030"); });  // no free gift here
    fresh.start("Start2", 0, 3);
    game::Popup::stacks().logChanges = logChanges;
    // Drops the lines from the boot, so the checks below see just what the script caused.
    log.clear();
    // Time 0 has already passed after the three-second start, so the tap is due at once; Escape
    // follows a second later, when the popup is up.
    const app::InputScript script = app::InputScript::read(
        "at 0 tap Start2/Canvas/langBtn\nat " + std::to_string(fresh.engine().time() + 1) + " key Escape\n", "s.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    app::ScriptPlayer player(script);
    // This script has no quit step, so a fixed number of frames ends the run.
    for (int frame = 0; frame < 180; ++frame) {
      player(fresh.engine());
      fresh.engine().step();
    }
    EXPECT_EQ(player.failures(), 0);
    EXPECT_FALSE(game::Popup::anyOpen()) << "Escape closed the language popup";
    EXPECT_EQ(logged("[popup] popup 'changelangue' opened"), logChanges);
    EXPECT_EQ(logged("[popup] popup 'changelangue' closed"), logChanges);
  }
}

TEST_F(ScriptPlayerScenario, KeysAndTextArriveInTheFrameOfTheirStep) {
  game.start("Game2", 0);
  const float from = game.engine().time();
  const std::string at = std::to_string(from + 0.5f);
  // Three steps share one time string and so fall in one frame. The text mixes Latin and Cyrillic
  // letters with a space, so it must arrive whole as UTF-8.
  play("at " + at + " type wаs ж\nat " + at + " key Backspace\nat " + at + " key Enter\nat " +
           std::to_string(from + 1) + " key Escape\nat " + std::to_string(from + 1.5f) + " quit\n",
       from + 5);
  int textFrames = 0, keyFrames = 0, backFrames = 0;
  for (const Frame& f : frames) {
    if (!f.text.empty()) {
      ++textFrames;
      EXPECT_EQ(f.text, "wаs ж");
      EXPECT_NEAR(f.time, from + 0.5f, 0.05f);
    }
    if (!f.keys.empty()) {
      ++keyFrames;
      // Keys keep their script order. Escape is not among them: it shows up as backPressed, which
      // is why keyFrames stays at 1.
      EXPECT_EQ(f.keys, (std::vector<eng::Key>{eng::Key::Backspace, eng::Key::Enter}));
    }
    if (f.back) {
      ++backFrames;
      EXPECT_NEAR(f.time, from + 1, 0.05f);
    }
  }
  EXPECT_EQ(textFrames, 1);
  EXPECT_EQ(keyFrames, 1);
  EXPECT_EQ(backFrames, 1);
  EXPECT_TRUE(game.engine().quitRequested());
}

TEST_F(ScriptPlayerScenario, AStepThatCannotBeDoneIsNamedAndTheScriptGoesOn) {
  game.start("Game2", 0);
  const float from = game.engine().time();
  // The first three steps fail and the fourth is valid, so finding WAS proves that a failed step
  // does not stop the ones after it.
  const app::ScriptPlayer player = play("at 0 tap NoSuchNode\nat 0 tap Game2/NoSuch/path\nat 0 swipe WAX\nat 0 swipe WAS\n"
                                        "at " + std::to_string(from + 3) + " quit\n",
                                        from + 10);
  EXPECT_EQ(player.failures(), 3);
  EXPECT_TRUE(logged("s.txt:1: no node \"NoSuchNode\" on screen to tap (scene Game2)"));
  EXPECT_TRUE(logged("s.txt:2: no node \"Game2/NoSuch/path\" on screen to tap (scene Game2)"));
  EXPECT_TRUE(logged("s.txt:3: the wheel has no keys for \"WAX\""));
  EXPECT_EQ(game.board()->foundWords, (std::vector<std::string>{"WAS"}));
  EXPECT_TRUE(game.engine().quitRequested());
}

}  // namespace
