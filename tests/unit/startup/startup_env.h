// Fixture of the start-up tests: a headless engine over the game's resources with the shell's
// scenes registered and a stand-in board scene "Game2", an empty store with sound on, every
// static of the start flow back at its start value, and captured log lines. Time advances in
// exact steps of 0.01 s.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_hooks.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "core/pack_catalog.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "progress/word_tree.h"
#include "shell/shell_scenes.h"
#include "shell/splash.h"
#include "shell/start_hooks.h"
#include "ui/popup.h"
#include "shell/gift_box_animation.h"
#include "shell/logo_animation.h"
#include "shell/start_screen.h"

namespace game::test {

class StartupEnv : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.01f;

  void SetUp() override {
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level, std::string_view m) { logs.emplace_back(m); });
    reset();
    runner = std::make_unique<eng::HeadlessRunner>(WG_SOURCE_RESOURCES);
    prefs().SetInt("Sound", 1);
    registerShellScenes(engine());
    // The board scene is built elsewhere; a stand-in is enough to see the switch.
    engine().scenes().registerScene(StartScreen::kGameScene, [](eng::Node&) {});
  }
  void TearDown() override {
    runner.reset();
    reset();
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }

  static void reset() {
    prefs().DeleteAll();
    resetGameState<SessionState>();
    resetGameState<StartHooks>();
    resetGameState<CoreHooks>();
    resetGameState<BoardHooks>();
  }

  eng::Engine& engine() { return runner->engine(); }
  static plat::Prefs& prefs() { return plat::Prefs::shared(); }
  std::string scene() { return engine().scenes().currentName(); }

  // Steps exact frames of 0.01 s for `seconds`.
  void run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) engine().step(kStep);
  }
  // Steps until the scene is `name` (at most `limit` seconds); true when it got there.
  bool runUntilScene(const std::string& name, float limit = 10.f) {
    for (float t = 0; t < limit; t += kStep) {
      if (scene() == name) return true;
      engine().step(kStep);
    }
    return scene() == name;
  }
  // Opens the splash and runs it until the start screen is up.
  void launch() {
    engine().scenes().load(Splash::kSceneName);
    ASSERT_TRUE(runUntilScene(StartScreen::kSceneName));
    engine().step(kStep);  // the start screen's first frame (start)
  }
  eng::Node* find(const std::string& name) { return engine().findNode(name); }

  int logsWith(std::string_view part) const {
    int n = 0;
    for (auto& l : logs) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  std::unique_ptr<eng::HeadlessRunner> runner;
  std::vector<std::string> logs;
};

}  // namespace game::test
