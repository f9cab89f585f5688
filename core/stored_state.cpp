#include "core/stored_state.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/core_hooks.h"
#include "core/device_info.h"
#include "core/game_state.h"
#include "core/shared_state.h"
#include "core/version_mark.h"
#include "engine/date.h"
#include "engine/random.h"
#include "platform/prefs.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

void deleteEnglishProgress() {
  prefs().DeleteKey(SharedState::FinishWarr[0]);
  prefs().DeleteKey(SharedState::EwkeyArr[0]);
}

// The language index of the old "language_type" key.
int legacyLanguage(int languageType) {
  switch (languageType) {
    case 1: return 2;
    case 2: return 0;
    case 3: return 3;
    case 4: return 4;
    case 5: return 6;
    case 6: return 5;
    default: return 0;
  }
}

}  // namespace

void StoredState::start() {
  auto& p = prefs();
  if (!p.HasKey("Totalcoin")) setUpFreshInstall();

  if (p.HasKey("language_type")) {
    p.SetInt("language", legacyLanguage(p.GetInt("language_type")));
    p.DeleteKey("language_type");
  }

  if (!p.HasKey("usertype4_0")) {
    p.SetInt("usertype4_0", eng::Random::shared().range(0, 10));
    p.flush();
  }

  // The counter stops at the int limit (a damaged store must not make it overflow).
  p.SetInt("launch", std::min(p.GetInt("launch"), std::numeric_limits<int>::max() - 1) + 1);

  const float storedVersion = p.GetFloat("banben");
  if (!version::same(storedVersion, 7.0f)) upgradeSteps(storedVersion);

  chooseFirstLanguage();
  inheritLevels();
}

void StoredState::upgradeSteps(float storedVersion) {
  auto& p = prefs();
  // 1. In-level progress saved with an older word set.
  if (version::olderThan(storedVersion, 4.4f) ||
      (version::olderThan(storedVersion, 4.6f) && p.GetInt(SharedState::NowlArr[0]) == 265))
    deleteEnglishProgress();

  // 2. Word-test clean-up.
  if (p.GetInt("pkwordtest4_7") >= 1) deleteEnglishProgress();
  p.DeleteKey("pkwordtest4_7");
  if (version::atLeast(storedVersion, 5.0f)) {
    const int wordTest = p.GetInt("wordtest4_8");
    if (wordTest == 1 || wordTest == 3) {
      deleteEnglishProgress();
      p.DeleteKey("wordtest4_8");
    }
  }

  // 3. Last-pack marker renumbered to the current catalogue.
  if (version::olderThan(storedVersion, 4.4f, 0.1f)) {
    const int lastPack = p.GetInt("hsales");
    if (lastPack >= 8 && lastPack <= 13) p.SetInt("hsales", lastPack + 1);
    else if (lastPack >= 14) p.SetInt("hsales", std::min(lastPack, std::numeric_limits<int>::max() - 2) + 2);
    if (auto& fn = coreHooks().evaluateSpenderGroup) fn();
  }

  // 4.-6.
  if (!p.HasKey("language")) p.SetInt("language", 0);
  p.SetInt("huaciyd", 1);
  if (p.GetString("Contry") == "in") {
    p.DeleteKey("discounthinttime4_4");
    p.SetInt("discounttype4_6", eng::Random::shared().range(0, 100) % 2);
  }
}

void StoredState::setUpFreshInstall() {
  auto& p = prefs();
  if (p.HasKey("coin")) {
    p.SetInt("Totalcoin", p.GetInt("coin"));
    if (auto& fn = coreHooks().markOldGiftPlayer) fn();
  } else {
    p.SetInt("Totalcoin", 0);
  }
  p.SetInt("Sound", p.HasKey("Sound") ? p.GetInt("Sound") : 1);
  p.SetInt("Music", 1);
  p.SetInt("hsales", p.HasKey("hsales") && p.GetInt("hsales") > 0 ? 2 : 0);
  p.SetFloat("lbanben", 7.0f);
  p.SetFloat("banben", 7.0f);
  p.SetString("anzhuandate", eng::date::toShortDate(eng::date::today()));
  p.SetInt("Nohints", 0);
  p.SetInt("Tosc", 0);
  p.SetInt("launch", 0);
  p.SetInt("RateL", 0);
}

void StoredState::chooseFirstLanguage() {
  auto& p = prefs();
  if (p.HasKey("language")) return;
  p.SetInt("language", DeviceInfo::languageIndexForLocale(DeviceInfo::locale()));
}

void StoredState::inheritLevels() {
  struct Legacy { const char* oldKey; const char* finishKey; const char* levelKey; };
  static const Legacy kPairs[] = {
      {"us_latest_level", "finishnum", "nowL"},
      {"fr_latest_level", "Frenchfinishnum", "FrenchnowL"},
      {"de_latest_level", "Germanfinishnum", "GermanNowL"},
      {"it_latest_level", "Italyfinishnum", "ItalyNowL"},
      {"es_latest_level", "Spainfinishnum", "SpainNowL"},
      {"dk_latest_level", "Denmarkfinishnum", "DenmarkNowL"},
      {"nl_latest_level", "Hollandfinishnum", "HollandNowL"},
  };
  auto& p = prefs();
  for (const auto& legacy : kPairs) {
    if (!p.HasKey(legacy.oldKey)) continue;
    const int latestLevel = p.GetInt(legacy.oldKey);
    if (latestLevel <= 1) continue;
    p.SetInt(legacy.finishKey, latestLevel - 1);
    p.SetInt(legacy.levelKey, latestLevel - 1);
    p.DeleteKey(legacy.oldKey);
  }
}

int StoredState::completeLevelCount() { return prefs().GetInt("Complete_Level_Count"); }
void StoredState::setCompleteLevelCount(int count) { prefs().SetInt("Complete_Level_Count", count); }

int StoredState::completeAdDisplayCount() {
  auto& cache = gameState<StoredStateCache>();
  if (cache.adDisplayCount < 0) cache.adDisplayCount = prefs().GetInt("Complete_AdDisplay_Count");
  return cache.adDisplayCount;
}

void StoredState::setCompleteAdDisplayCount(int count) {
  if (count == completeAdDisplayCount()) return;
  gameState<StoredStateCache>().adDisplayCount = count;
  prefs().SetInt("Complete_AdDisplay_Count", count);
}

}  // namespace game
