// Fixture of the level-complete tests: a board scene ("Game": canvas, coin badge, dimming mask)
// over the game's resources in English, the popup templates registered, 1915 English levels,
// and hooks that count the next-level set-ups. Helpers open the popup for a level and step
// virtual time while watching for the first frame at which something happens.
#pragma once
#include <functional>

#include "../economy/economy_env.h"
#include "assets/image_store.h"
#include "board/main_level_board.h"
#include "core/level_line.h"
#include "core/level_data.h"
#include "config/player_strategy.h"
#include "core/pack_catalog.h"
#include "engine/tween.h"
#include "progress/level_complete_popup.h"
#include "progress/all_levels_notice.h"
#include "progress/tree_progress_bar.h"
#include "progress/level_complete_hooks.h"
#include "app/level_complete_link.h"
#include "progress/leaf_counter.h"
#include "progress/themed_level_complete_popup.h"
#include "ui/popup_mask.h"
#include "ui/popup.h"

namespace game::test {

class CompletionEnv : public EconomyEnv {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    EconomyEnv::SetUp();
    prefs().SetInt("MaxEnglishLevels_5_3", 1915);
    SharedState::setLanguage(0);
    ImageStore::openLanguagePack();
    levelCompleteHooks().nextLevel = [this] { ++nextLevels; };
    levelCompleteHooks().bonusWordsFound = [] { return 0; };
    levelCompleteHooks().bonusCoins = [] { return 0; };
    linkLevelComplete();
    engine->scenes().registerScene("Game", [this](eng::Node& root) {
      eng::NodePtr canvas = root.addChild("Canvas");
      canvas->size = {1080, 1920};
      wallet = CoinWallet::createBadge(canvas.get(), {-380, 870});
      PopupMask::build(*canvas);
    });
    engine->scenes().registerScene("Start2", [](eng::Node& root) { root.addChild("Canvas"); });
    engine->scenes().load("Game");
    engine->step();
  }
  void TearDown() override {
    engine->scenes().clear();
    EconomyEnv::TearDown();
  }

  // The state the board's success step leaves behind for level `level` of English.
  void solved(int level, bool newLevel, int finishedBefore) {
    SharedState::state().level = level;
    int finished = finishedBefore;
    if (newLevel) finished = level + 1;
    prefs().SetInt(SharedState::finishedLevelsKey(), finished);
    PackCatalog::setCurrentPack(level);
    const bool pageF = PackCatalog::endsPack(level);
    if (pageF) SharedState::state().pack += 1;
    LevelCompletePopup::setFlags(newLevel, pageF);
  }

  LevelCompletePopup* open() {
    LevelCompletePopup::open();
    engine->step();
    return LevelCompletePopup::current();
  }

  // Steps until `seen` is true (at most `limit` s); the time since `from`, or -1.
  double firstTime(const std::function<bool()>& seen, double from, double limit = 12) {
    const double end = engine->timePrecise() + limit;
    while (engine->timePrecise() < end) {
      if (seen()) return engine->timePrecise() - from;
      engine->step();
    }
    return -1;
  }
  void run(double seconds) {
    const double end = engine->timePrecise() + seconds;
    while (engine->timePrecise() < end - 1e-9) engine->step();
  }
  int coins() const { return prefs().GetInt("Totalcoin"); }

  CoinWallet* wallet = nullptr;
  int nextLevels = 0;
};

}  // namespace game::test
