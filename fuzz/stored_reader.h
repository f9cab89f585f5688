// The game code that reads values back from the preference store at start-up and when a
// level is chosen: the stored-state start-up (migrations, language, legacy keys), the
// language and the two progress keys, the level and pack counts, the pack of the stored
// progress and how far it is. Run by the store fuzz targets on whatever the store holds.
#pragma once
#include "core/game_data.h"
#include "core/generalfunction.h"
#include "core/read_chapter.h"
#include "core/read_puzzle.h"
#include "core/share_class.h"
#include "fuzz_support.h"
#include "platform/prefs.h"

namespace wgfuzz {

inline void readStoredValues() {
  using game::ReadChapter;
  using game::ShareClass;
  auto& p = plat::Prefs::shared();
  game::GameData::resetCache();
  game::GameData::Start();
  (void)game::GameData::CompleteLevelCount();
  (void)game::GameData::CompleteAdDisplayCount();
  ShareClass::setLanguageNow(ShareClass::storedLanguage());
  FUZZ_CHECK(ShareClass::validLanguage(ShareClass::languenow));
  game::ReadPuzzle::tongbujdu();
  game::ReadPuzzle::extendEnglishLevels(p.GetInt("Level_English_enable"));
  (void)ShareClass::Guannum();
  (void)ShareClass::Packnum();
  ReadChapter::packNow(-1);
  // The pack screens ask for the pack of the progress, its neighbours and the last pack.
  for (int n : {0, 1, 7, ShareClass::Pack - 1, ShareClass::Pack, ShareClass::Pack + 1, ShareClass::Packnum() - 1}) {
    (void)ReadChapter::packValue(n);
    (void)ReadChapter::packProgress(n);
  }
  (void)ReadChapter::packFinish(p.GetInt(ShareClass::FINISHNUM()));
  (void)ReadChapter::packFinish(p.GetInt(ShareClass::NOWL()));
  (void)game::Generalfunction::instance().isfinishPlay();
  (void)ShareClass::EmailBody();
  ShareClass::languenow = 0;
}

}  // namespace wgfuzz
