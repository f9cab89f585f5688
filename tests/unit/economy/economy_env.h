// Fixture of the wallet and word-tree tests: a fresh engine on virtual time with recorded
// audio over the game's resources, an empty store with sound on, the game state, wallet and
// board hooks and the tree model at their start values, and captured log lines. Screen parts
// go under the engine's persistent root.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_hooks.h"
#include "core/core_hooks.h"
#include "core/shared_state.h"
#include "economy/coin_wallet.h"
#include "economy/wallet_hooks.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "progress/word_tree.h"

namespace game::test {

class EconomyEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level, std::string_view m) { logs.emplace_back(m); });
    engine = std::make_unique<eng::Engine>();
    auto a = std::make_unique<eng::RecordingAudio>();
    audio = a.get();
    engine->setAudio(std::move(a));
    engine->resources().setRoot(WG_SOURCE_RESOURCES);
    prefs().DeleteAll();
    prefs().SetInt("Sound", 1);
  }
  void TearDown() override {
    engine.reset();
    prefs().DeleteAll();
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }

  static plat::Prefs& prefs() { return plat::Prefs::shared(); }
  eng::Node* root() const { return engine->persistentRoot(); }
  int sounds(int n) const {
    int c = 0;
    for (int s : audio->played) c += s == n ? 1 : 0;
    return c;
  }
  int logsWith(std::string_view part) const {
    int n = 0;
    for (auto& l : logs) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  // Children of `n` with that name.
  static int childrenNamed(const eng::Node* n, std::string_view name) {
    int c = 0;
    for (auto& ch : n->children()) c += ch->name() == name ? 1 : 0;
    return c;
  }

  std::unique_ptr<eng::Engine> engine;
  eng::RecordingAudio* audio = nullptr;
  std::vector<std::string> logs;
};

}  // namespace game::test
