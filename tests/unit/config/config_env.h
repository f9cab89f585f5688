// Shared fixture of the configuration tests: an engine over the game's own resources, an empty
// preference store, the strategy object and static values back at their start, captured log
// lines, and the packaged default document as JSON to derive broken documents from.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_hooks.h"
#include "config/player_strategy.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "core/shared_state.h"
#include "engine/date.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game::test {

class ConfigEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level, std::string_view m) { logs.emplace_back(m); });
    engine = std::make_unique<eng::Engine>();
    engine->resources().setRoot(WG_SOURCE_RESOURCES);
    prefs().DeleteAll();
  }
  void TearDown() override {
    eng::date::clearFixedNow();
    engine.reset();
    prefs().DeleteAll();
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }

  static plat::Prefs& prefs() { return plat::Prefs::shared(); }

  static std::string packagedText() {
    std::ifstream in(std::string(WG_SOURCE_RESOURCES) + "/Config/BeanConfig.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static nlohmann::json packagedJson() { return nlohmann::json::parse(packagedText(), nullptr, false); }

  int logsWith(std::string_view part) const {
    int n = 0;
    for (auto& l : logs) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  std::unique_ptr<eng::Engine> engine;
  std::vector<std::string> logs;
};

}  // namespace game::test
