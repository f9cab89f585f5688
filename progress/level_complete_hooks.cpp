#include "progress/level_complete_hooks.h"

#include "board/epanl.h"
#include "board/etextps.h"
#include "board/game_scene.h"
#include "config/new_celue.h"

namespace game {

namespace {

LevelCompleteHooks makeDefaults() {
  LevelCompleteHooks h;
  auto no = [] { return false; };
  auto nothing = [] {};
  h.bonusWordsFound = [] { return Epanl::Ewnum; };
  h.bonusCoins = [] { return Etextps::total; };
  h.videoReady = no;
  h.playVideo = nothing;
  h.reportVideoStart = nothing;
  h.openLevelDictionary = nullptr;
  h.sevenDayDue = no;
  h.openSevenDayBox = nothing;
  h.rateAboutToOpen = no;
  h.considerSpecialOffer = nothing;
  h.packReward = [] { return NewCelue::current().GetPackageReward(); };
  h.nextLevel = [] {
    if (GameScene* b = GameScene::single) b->sucClear();
  };
  return h;
}

LevelCompleteHooks& storage() {
  static LevelCompleteHooks hooks = makeDefaults();
  return hooks;
}

}  // namespace

LevelCompleteHooks& levelCompleteHooks() { return storage(); }
void resetLevelCompleteHooks() { storage() = makeDefaults(); }

}  // namespace game
