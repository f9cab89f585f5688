/*
 * Works out whether an interstitial follows a finished level. due() rules out the blocked cases,
 * then hands the level index to one of three rules: the stored start-level test, the stored
 * frequency test or the document's list. The frequency test is read from the preferences once,
 * shared through the game state and copied into the strategy values.
 */
#include "economy/interstitial_schedule.h"

#include <algorithm>

#include "config/config_text.h"
#include "config/strategy_values.h"
#include "core/game_state.h"
#include "core/stored_keys.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// Lives in the game state, so the preferences are read again only after that state is reset.
struct LoadedFrequencyTest {
  bool loaded = false;
  InterstitialSchedule::FrequencyTest test;
};

}  // namespace

// Below index 10 nothing is due, and from 35 on variants 0 to 3 are due after every level. In
// between the variant sets the rhythm: variant 3 stays silent up to 19, then takes 20, 23, 26.
bool InterstitialSchedule::startLevelRule(int variant, int g) {
  if (g < 10) return false;
  if (g >= 35) return variant >= 0 && variant <= 3;
  const bool early = g < 20;
  switch (variant) {
    case 0: return g % 2 == 0;
    case 1: return g % 3 == 1;
    case 2: return !early && g % 2 == 0;
    case 3: return !early && g % 3 == 2;
    default: return false;
  }
}

// With starts {9, 19, 39} and frequencies {3, 2}, level 15 falls in the first range; 15 - 9 = 6
// divides by 3, so it is due if slack is positive.
bool InterstitialSchedule::frequencyRule(const FrequencyTest& t, int g, int slack) {
  if (t.starts.empty() || g < t.starts.front()) return false;
  std::size_t k = 0;
  for (std::size_t i = 0; i < t.starts.size(); ++i)
    if (t.starts[i] <= g) k = i;
  // The last range is open-ended: levels beyond its start are due whatever the frequency or slack.
  if (k + 1 == t.starts.size()) return g > t.starts.back();
  if (k >= t.frequencies.size()) return true;
  const int f = t.frequencies[k];
  if (f <= 0) return false;
  return (g - t.starts[k]) % f == 0 && slack > 0;
}

// LevelRange is an exclusive upper bound and the first match decides, so entries need ascending
// order. With 20 every 5, then 50 every 3, level 20 skips the first entry and fails 20 % 3, while
// 21 is due.
bool InterstitialSchedule::documentRule(const std::vector<InterstitialRule>& list, int g) {
  for (const auto& rule : list) {
    if (rule.LevelRange.value_or(0) <= g) continue;
    const int every = rule.Show_PerLevel.value_or(0);
    return every > 0 && g % every == 0;
  }
  return false;
}

// The result points into `s` and lives no longer than it; null means the chosen list is absent.
const std::vector<InterstitialRule>* InterstitialSchedule::documentList(const InterstitialSettings& s,
                                                                       const std::string& country, bool paying) {
  const std::string testCountry = s.TestCountry.value_or("X");
  const bool test = testCountry != "X" && configtext::countrySetHas(testCountry, country, true) &&
                    configtext::inDateRange(s.TestTime.value_or(""), eng::date::today());
  const auto& list = test ? s.Test : (paying ? s.PayCountry : s.Other);
  return list ? &*list : nullptr;
}

const InterstitialSchedule::FrequencyTest& InterstitialSchedule::storedFrequencyTest() {
  auto& loaded = gameState<LoadedFrequencyTest>();
  if (!loaded.loaded) {
    loaded.loaded = true;
    auto& p = prefs();
    loaded.test.minutes = p.GetInt(keys::kInterstitialMinutes);
    const auto starts = configtext::intList(p.GetString(keys::kInterstitialLevelRanges));
    const auto frequencies = configtext::intList(p.GetString(keys::kInterstitialLevelFrequencies));
    if (!starts || !frequencies) eng::log::warn("ads", "stored interstitial test lists are unreadable; treated as empty");
    // Stored starts count levels from 1, so 10 becomes index 9.
    for (int s : starts.value_or(std::vector<int>{})) loaded.test.starts.push_back(s - 1);
    loaded.test.frequencies = frequencies.value_or(std::vector<int>{});
    auto& values = StrategyValues::current();
    values.adTimeInterval = loaded.test.minutes;
    values.adLevelRanges = loaded.test.starts;
    values.adLevelFrequencies = loaded.test.frequencies;
  }
  return loaded.test;
}

int InterstitialSchedule::slackSeconds(int secondsSinceStart) {
  if (!prefs().HasKey(keys::kInterstitialMinutes)) return 10;
  const auto& test = storedFrequencyTest();
  // Widened to 64 bits so the subtraction cannot overflow: 400 s since start, last ad at 100 and 3
  // minutes leave 120.
  const long long slack = static_cast<long long>(secondsSinceStart) - StrategyValues::state().adTime -
                          static_cast<long long>(test.minutes) * 60;
  eng::log::info("ads", std::to_string(test.minutes) + "min:" + std::to_string(slack));
  return static_cast<int>(std::clamp<long long>(slack, -2147483647LL, 2147483647LL));
}

bool InterstitialSchedule::due(int g, int secondsSinceStart, int rateType) {
  auto& p = prefs();
  if (p.GetInt(keys::kHighSales) != 0 || rateType != -1 || g == 0) return false;
  // The key's presence alone selects a test; a "no" from it does not fall through to the next
  // source.
  if (p.HasKey(keys::kInterstitialStartType)) return startLevelRule(p.GetInt(keys::kInterstitialStartType), g);
  if (p.HasKey(keys::kInterstitialTestNumber))
    return frequencyRule(storedFrequencyTest(), g, slackSeconds(secondsSinceStart));
  auto& values = StrategyValues::current();
  const auto* strategies = values.config && values.config->Strategies ? &*values.config->Strategies : nullptr;
  if (!strategies || !strategies->FullScreenADS) return false;
  const auto* list = documentList(*strategies->FullScreenADS, values.country, values.countryGroupA);
  return list && documentRule(*list, g);
}

}  // namespace game
