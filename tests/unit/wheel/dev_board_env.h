// The development board ("Dev" scene on the fixture resources) opened from a clean state, for
// the wheel tests that drive it frame by frame.
#pragma once
#include <memory>
#include <string>

#include "board/board_hooks.h"
#include "board/dev_scene.h"
#include "board/wheel_key.h"
#include "core/core_hooks.h"
#include "core/stored_state.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/prefs.h"

namespace game::test {

// The board's statics and the store back to a fresh start, the shared generator seeded.
inline void resetBoardState(unsigned seed = 3) {
  eng::log::setQuiet(true);
  plat::Prefs::shared().DeleteAll();
  resetGameState<SessionState>();
  resetGameState<BoardHooks>();
  resetGameState<CoreHooks>();
  eng::Random::shared().seed(seed);
}

// Clean statics and store, a new engine with the Dev scene loaded (nothing stepped yet).
inline std::unique_ptr<eng::HeadlessRunner> openDevBoard() {
  resetBoardState();
  auto runner = std::make_unique<eng::HeadlessRunner>(std::string(WG_TEST_FIXTURES) + "/res");
  plat::Prefs::shared().SetInt("MaxEnglishLevels_5_3", 1915);
  registerDevScene(runner->engine(), 0);
  runner->engine().scenes().load("Dev");
  return runner;
}

inline void closeDevBoard(std::unique_ptr<eng::HeadlessRunner>& runner) {
  runner.reset();
  plat::Prefs::shared().DeleteAll();
  eng::log::setQuiet(false);
}

}  // namespace game::test
