/*
 * Brings the preference store into the shape the rest of the game reads, in one pass by start().
 * Fresh-install defaults go first, because they write the version mark that decides whether
 * upgradeSteps() runs; the choice of a first language comes after it. Many steps act only on the
 * presence or absence of a key, so their order decides which source wins. The counters at the end
 * work independently of that pass.
 */
#include "core/stored_state.h"

#include <algorithm>
#include <string>

#include "core/coin_ledger.h"
#include "core/core_hooks.h"
#include "core/device_info.h"
#include "core/game_state.h"
#include "core/saturating.h"
#include "core/shared_state.h"
#include "core/version_mark.h"
#include "engine/date.h"
#include "engine/random.h"
#include "platform/prefs.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// Drops the found and bonus words of language index 0 but not its level number, so the player
// stays in the level and starts it afresh.
void deleteEnglishProgress() {
  prefs().DeleteKey(keys::kFoundWords[0]);
  prefs().DeleteKey(keys::kBonusWords[0]);
}

// The language index of the old "language_type" key.
int legacyLanguage(int languageType) {
  // Not a plain shift: 5 and 6 change places, and 2 shares index 0 with unknown values, so a
  // damaged number still gives a language.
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
  // The coins key marks an existing install; setUpFreshInstall() writes it in both of its
  // branches, so the set-up is not repeated at the next start.
  if (!p.HasKey(keys::kTotalCoins)) setUpFreshInstall();

  // Must run before upgradeSteps() and chooseFirstLanguage(), which fill in a language only where
  // none is stored. Deleting the old key keeps it from overwriting a later choice at the next
  // start.
  if (p.HasKey(keys::kLanguageType)) {
    p.SetInt(keys::kLanguage, legacyLanguage(p.GetInt(keys::kLanguageType)));
    p.DeleteKey(keys::kLanguageType);
  }

  if (!p.HasKey(keys::kUserType)) {
    p.SetInt(keys::kUserType, eng::Random::shared().range(0, 10));
    p.flush();
  }

  // The counter stops at the int limit (a damaged store must not make it overflow).
  p.SetInt(keys::kLaunchCount, saturating::add(p.GetInt(keys::kLaunchCount), 1));

  // Read only now, since a fresh install has just stored 7.0 and must skip the upgrade.
  const float storedVersion = p.GetFloat(keys::kVersion);
  if (!version::same(storedVersion, 7.0f)) upgradeSteps(storedVersion);

  chooseFirstLanguage();
  inheritLevels();
}

void StoredState::upgradeSteps(float storedVersion) {
  auto& p = prefs();
  // 1. In-level progress saved with an older word set.
  if (version::olderThan(storedVersion, 4.4f) ||
      (version::olderThan(storedVersion, 4.6f) && p.GetInt(keys::kCurrentLevel[0]) == 265))
    deleteEnglishProgress();

  // 2. Word-test clean-up.
  if (p.GetInt(keys::kPackWordTest) >= 1) deleteEnglishProgress();
  p.DeleteKey(keys::kPackWordTest);
  if (version::atLeast(storedVersion, 5.0f)) {
    const int wordTest = p.GetInt(keys::kWordTest48);
    if (wordTest == 1 || wordTest == 3) {
      deleteEnglishProgress();
      p.DeleteKey(keys::kWordTest48);
    }
  }

  // 3. Last-pack marker renumbered to the current catalogue.
  if (version::olderThan(storedVersion, 4.4f, 0.1f)) {
    // 13 becomes 14 and 14 becomes 16, so no old value lands on 15; below 8 nothing moves. The
    // wider tolerance leaves out versions just under the mark: 4.35 is skipped, 4.2 is converted.
    const int lastPack = p.GetInt(keys::kHighSales);
    if (lastPack >= 8 && lastPack <= 13) p.SetInt(keys::kHighSales, lastPack + 1);
    else if (lastPack >= 14) p.SetInt(keys::kHighSales, saturating::add(lastPack, 2));
    if (auto& fn = coreHooks().evaluateSpenderGroup) fn();
  }

  // 4.-6.
  if (!p.HasKey(keys::kLanguage)) p.SetInt(keys::kLanguage, 0);
  p.SetInt(keys::kSwipeGuide, 1);
  if (p.GetString(keys::kCountry) == "in") {
    p.DeleteKey(keys::kDiscountHintTime);
    p.SetInt(keys::kDiscountType, eng::Random::shared().range(0, 100) % 2);
  }
}

void StoredState::setUpFreshInstall() {
  auto& p = prefs();
  if (p.HasKey(keys::kLegacyCoins)) {
    p.SetInt(keys::kTotalCoins, p.GetInt(keys::kLegacyCoins));
    if (auto& fn = coreHooks().markOldGiftPlayer) fn();
  } else {
    p.SetInt(keys::kTotalCoins, 0);
  }
  p.SetInt(keys::kSound, p.HasKey(keys::kSound) ? p.GetInt(keys::kSound) : 1);
  p.SetInt(keys::kMusic, 1);
  // An earlier purchase marker is reduced to 2, for example 9 to 2; AdDirector tests it only for
  // non-zero, so a buyer keeps counting as one.
  p.SetInt(keys::kHighSales, p.HasKey(keys::kHighSales) && p.GetInt(keys::kHighSales) > 0 ? 2 : 0);
  p.SetFloat(keys::kLastVersion, 7.0f);
  p.SetFloat(keys::kVersion, 7.0f);
  p.SetString(keys::kInstallDate, eng::date::toShortDate(eng::date::today()));
  p.SetInt(keys::kNoHints, 0);
  p.SetInt(keys::kTosc, 0);
  p.SetInt(keys::kLaunchCount, 0);
  p.SetInt(keys::kRateLevel, 0);
  // The old version's coins enter the ledger as its first grant, committed with all of the above.
  if (const int coins = p.GetInt(keys::kTotalCoins); coins != 0) CoinLedger::commit(0, coins);
}

void StoredState::chooseFirstLanguage() {
  auto& p = prefs();
  if (p.HasKey(keys::kLanguage)) return;
  p.SetInt(keys::kLanguage, DeviceInfo::languageIndexForLocale(DeviceInfo::locale()));
}

// A latest level of 12 is stored as 11 under both new keys. Values of 1 or less are passed over; a
// converted key is deleted, or the next start would put the old level over newer progress.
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

int StoredState::completeLevelCount() { return prefs().GetInt(keys::kCompletedLevelCount); }
void StoredState::setCompleteLevelCount(int count) { prefs().SetInt(keys::kCompletedLevelCount, count); }
void StoredState::countCompletedLevel() { setCompleteLevelCount(saturating::add(completeLevelCount(), 1)); }

// Answers from the cache once a count was read, so changes must go through the setter; a direct
// write to the key would go unnoticed.
int StoredState::completeAdDisplayCount() {
  auto& cache = gameState<StoredStateCache>();
  if (cache.adDisplayCount < 0) cache.adDisplayCount = prefs().GetInt(keys::kCompletedAdDisplayCount);
  return cache.adDisplayCount;
}

void StoredState::setCompleteAdDisplayCount(int count) {
  if (count == completeAdDisplayCount()) return;
  gameState<StoredStateCache>().adDisplayCount = count;
  prefs().SetInt(keys::kCompletedAdDisplayCount, count);
}

}  // namespace game
