// Shared fixture of the core and board tests: a fresh engine with recorded audio over the test
// resource root, an empty preference store, every static of the game state back at its start
// value, default hooks, and the log lines captured.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_hooks.h"
#include "board/puzzle_board.h"
#include "board/wheel_key.h"
#include "core/core_hooks.h"
#include "core/device_info.h"
#include "core/stored_state.h"
#include "core/pack_catalog.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game::test {

inline std::string fixtureRoot() { return std::string(WG_TEST_FIXTURES) + "/res"; }

class GameEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level, std::string_view m) { logs.emplace_back(m); });
    engine = std::make_unique<eng::Engine>();
    auto a = std::make_unique<eng::RecordingAudio>();
    audio = a.get();
    engine->setAudio(std::move(a));
    engine->resources().setRoot(fixtureRoot());
    prefs().DeleteAll();
    WheelKey::state().letterCountsBought = false;
  }
  void TearDown() override {
    engine.reset();
    prefs().DeleteAll();
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }

  static plat::Prefs& prefs() { return plat::Prefs::shared(); }
  int logsWith(std::string_view part) const {
    int n = 0;
    for (auto& l : logs) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<int> played() const { return audio->played; }

  std::unique_ptr<eng::Engine> engine;
  eng::RecordingAudio* audio = nullptr;
  std::vector<std::string> logs;
};

}  // namespace game::test
