// The game code that reads values back from the preference store at start-up and when a
// level is chosen: the stored-state start-up (migrations, language, legacy keys), the
// language and the two progress keys, the level and pack counts, the pack of the stored
// progress and how far it is. Run by the store fuzz targets on whatever the store holds.
#pragma once
#include "core/stored_state.h"
#include "core/game_helpers.h"
#include "core/pack_catalog.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "fuzz_support.h"
#include "platform/prefs.h"

namespace wgfuzz {

inline void readStoredValues() {
  using game::PackCatalog;
  using game::SharedState;
  auto& p = plat::Prefs::shared();
  game::resetGameState<game::StoredStateCache>();  // the ad counter is read from the store afresh
  game::StoredState::start();
  (void)game::StoredState::completeLevelCount();
  (void)game::StoredState::completeAdDisplayCount();
  SharedState::setLanguage(SharedState::storedLanguage());
  FUZZ_CHECK(SharedState::validLanguage(SharedState::state().language));
  game::LevelData::syncProgressKeys();
  game::LevelData::extendEnglishLevels(p.GetInt("Level_English_enable"));
  (void)SharedState::levelCount();
  (void)SharedState::packCount();
  PackCatalog::setCurrentPack(-1);
  // The pack screens ask for the pack of the progress, its neighbours and the last pack.
  for (int n : {0, 1, 7, SharedState::state().pack - 1, SharedState::state().pack, SharedState::state().pack + 1, SharedState::packCount() - 1}) {
    (void)PackCatalog::packSpan(n);
    (void)PackCatalog::packProgress(n);
  }
  (void)PackCatalog::endsPack(p.GetInt(SharedState::finishedLevelsKey()));
  (void)PackCatalog::endsPack(p.GetInt(SharedState::currentLevelKey()));
  (void)game::GameHelpers::instance().everyLevelPlayed();
  (void)SharedState::supportMailBody();
  SharedState::state().language = 0;
}

}  // namespace wgfuzz
