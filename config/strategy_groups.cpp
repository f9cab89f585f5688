/*
 * Places the player in price, advert and feature tests and picks the special offer of the day,
 * from the document's Strategies settings, stored numbers and random draws. A test result is
 * stored in the preferences, and a stored key stops a later run from drawing again, so a player
 * keeps the same group. assignCountry() has to run before the steps that read values.country or
 * values.countryGroupA, such as decideUserType() and chooseTodayOffer(). Results that the running
 * game needs also go into PlayerStrategy::state(), SharedState::state() and
 * StrategyValues::state().
 */
#include "config/strategy_groups.h"

#include <array>
#include <string_view>

#include "config/config_text.h"
#include "config/player_strategy.h"
#include "config/strategy_values.h"
#include "core/device_info.h"
#include "core/game_state.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "core/version_mark.h"
#include "engine/date.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// Null when there is no document or it has no Strategies member; callers must handle that. The
// pointer leads into values.config and is good only while that document stays in place.
const StrategySettings* settingsOf(const StrategyValues& values) {
  return values.config && values.config->Strategies ? &*values.config->Strategies : nullptr;
}

// A country code as the store keeps it: the lower-cased letters of the device's answer, or ""
// for anything that is not two or three letters.
std::string cleanCountryCode(const std::string& raw) {
  const std::string code = plat::text::toLower(raw);
  if (code.size() < 2 || code.size() > 3) return {};
  for (char c : code)
    if (c < 'a' || c > 'z') return {};
  return code;
}

bool oneOf(std::string_view code, std::initializer_list<std::string_view> set) {
  for (auto c : set)
    if (c == code) return true;
  return false;
}

// The word test: "1" for everyone, else one of the comma-separated codes exactly.
bool wordTestMatches(const StrategySettings* s, const std::string& code) {
  if (!s || !s->zTest_Words_V5_1) return false;
  const std::string set = plat::text::toLower(*s->zTest_Words_V5_1);
  // Tested before the empty code is turned away, so a device without a country code still joins a
  // word test for everyone, unlike in testCountry().
  if (set == "1") return true;
  if (code.empty()) return false;
  for (const auto& item : plat::text::split(set, ','))
    if (item == code) return true;
  return false;
}

void assignHintPriceTest(const StrategySettings* s, const std::string& code) {
  if (!s || !s->Test_HintPirce) return;
  const auto& test = *s->Test_HintPirce;
  if (!StrategyGroups::testCountry(test.Country.value_or(""), code) || !test.Price || test.Price->empty()) return;
  auto& p = prefs();
  p.SetInt(keys::kHintPriceTestNumber, test.GA_number.value_or(0));
  // The list is known to be non-empty here, so the drawn index is in range: with three prices a
  // raw draw of 7 gives 7 % 3 = 1, the second price.
  p.SetInt(keys::kHintPriceTest, (*test.Price)[static_cast<std::size_t>(StrategyGroups::drawVariant(static_cast<int>(test.Price->size())))]);
}

void assignInterstitialTests(const StrategySettings* s, const std::string& code) {
  if (!s) return;
  auto& p = prefs();
  if (StrategyGroups::testCountry(s->Test_FADStartLevel_Country.value_or(""), code)) {
    p.SetInt(keys::kInterstitialStartType, StrategyGroups::drawVariant(4));
    return;  // in the start-level test only
  }
  if (!s->Test_FullADS) return;
  const auto& test = *s->Test_FullADS;
  const int variants = test.TestType.value_or(0);
  // TestType says how many variants are drawn from, and the list must hold at least that many.
  // TestType 2 with three entries uses the first two; TestType 4 with three entries assigns
  // nothing, which keeps the index below in range.
  if (!StrategyGroups::testCountry(test.Country.value_or(""), code) || variants < 1 || !test.Test ||
      static_cast<int>(test.Test->size()) < variants)
    return;
  const int v = StrategyGroups::drawVariant(variants);
  const auto& rule = (*test.Test)[static_cast<std::size_t>(v)];
  p.SetString(keys::kInterstitialLevelRanges, test.TestLevelRange.value_or(""));
  p.SetString(keys::kInterstitialLevelFrequencies, rule.LevelADsFrequency.value_or(""));
  p.SetInt(keys::kInterstitialMinutes, rule.TimeInterval.value_or(0));
  // Test number and variant packed into one value, with the variant counted from 1 in the last
  // digit: number 12 and v = 2 give 123. This stays readable for up to nine variants; a tenth
  // would carry into the test number.
  p.SetInt(keys::kInterstitialTestNumber, test.GA_number.value_or(0) * 10 + v + 1);
}

void assignVideoTest(const StrategySettings* s, const std::string& code) {
  if (!s || !s->Test_Video) return;
  const auto& test = *s->Test_Video;
  const int variants = test.TestType.value_or(0);
  if (!StrategyGroups::testCountry(test.Country.value_or(""), code) || variants < 1 || !test.Type ||
      static_cast<int>(test.Type->size()) < variants)
    return;
  const int v = StrategyGroups::drawVariant(variants);
  const auto& rule = (*test.Type)[static_cast<std::size_t>(v)];
  auto& p = prefs();
  p.SetInt(keys::kFreeVideoInterval, rule.TimeInterval.value_or(0));
  p.SetInt(keys::kFreeVideoCoins, rule.Coins.value_or(0));
  p.SetInt(keys::kFreeVideoTimes, rule.Times.value_or(0));
  // Stored last: its presence marks the assignment.
  p.SetInt(keys::kFreeVideoNumber, test.GA_number.value_or(0) * 10 + v + 1);
}

}  // namespace

bool StrategyGroups::testCountry(const std::string& set, const std::string& code) {
  // Without a country code no country-based test applies, not even one for everyone.
  if (code.empty()) return false;
  const std::string lower = plat::text::toLower(set);
  // A substring search, so the separators in the set do not matter. The code must already be in
  // lower case, as cleanCountryCode() leaves it; only the set is lowered here.
  return lower == "1" || lower.find(code) != std::string::npos;
}

// Without a stored last version the player counts as new, and the version is not compared at all.
// The tests that call this leave players from before 5.2 out.
bool StrategyGroups::installedBefore52() {
  auto& p = prefs();
  return p.HasKey(keys::kLastVersion) && version::olderThan(p.GetFloat(keys::kLastVersion), 5.2f);
}

// The remainder brings a wide draw down to 0..variants - 1: 4711 with four variants gives 3. A
// count below 1 also gives 0, which is no valid index into an empty list, so callers check the
// list first.
int StrategyGroups::drawVariant(int variants) {
  if (variants < 1) return 0;
  return eng::Random::shared().range(0, 10000) % variants;
}

void StrategyGroups::assignCountry(StrategyValues& values) {
  auto& p = prefs();
  const StrategySettings* s = settingsOf(values);
  if (!p.HasKey(keys::kCountry)) {
    // First set-up on this device: the country, then the tests that are only ever drawn now.
    const std::string code = SharedState::ifNotAndroid() ? std::string("cn") : cleanCountryCode(DeviceInfo::countryCode());
    // Written even when the code is empty, because the key's presence closes this block for later
    // runs. The tests below therefore depend on the settings present in this one run: without
    // Strategies settings the three assign functions store nothing, and later runs do not come
    // back to them.
    p.SetString(keys::kCountry, code);
    if (version::same(p.GetFloat(keys::kVersion), 7.0f)) {
      auto& random = eng::Random::shared();
      if (oneOf(code, {"au", "gb", "ph", "cn"})) p.SetInt(keys::kDailyTestType, random.range(0, 1000) % 2);
      // One draw serves two tests. The remainders by 3 and by 2 do not follow each other, so the
      // groups mix: 7 gives word group 1 and discount type 1, 8 gives 2 and 0.
      const int q = random.range(0, 1000);
      if (wordTestMatches(s, code)) p.SetInt(keys::kWordTest51, q % 3);
      if (code == "in") p.SetInt(keys::kDiscountType, q % 2);
      if (code == "ca" || code == "gb") p.SetInt(keys::kLuckyWheelTest, random.range(0, 1000) % 2);
    }
    assignHintPriceTest(s, code);
    assignInterstitialTests(s, code);
    assignVideoTest(s, code);
  }
  // Read back from the store, so a first run and a later run continue with the same value.
  values.country = p.GetString(keys::kCountry);
  eng::log::info("config", "contry:" + values.country);
  // Reset first, so that the early return below leaves both groups false and not at an earlier
  // result.
  values.countryGroupA = false;
  values.rateGroupA = false;
  if (values.country.empty() || !s) return;
  if (s->Video) values.countryGroupA = configtext::countrySetHas(s->Video->PayCountry.value_or(""), values.country, false);
  // Only the first entry of TypeArr decides this group.
  if (s->Review && s->Review->TypeArr && !s->Review->TypeArr->empty())
    values.rateGroupA = configtext::countrySetHas((*s->Review->TypeArr)[0].Country.value_or(""), values.country, false);
}

// The first rule that applies wins: a non-zero kHighSales makes a paying user, then too many
// finished levels or an install older than 15 days make a non-paying one, then the country group
// makes a paying one. Only when none of these decides does the kTosc count matter. The result is
// not stored, so it can change from run to run.
void StrategyGroups::decideUserType(const StrategyValues& values) {
  auto& p = prefs();
  auto& player = PlayerStrategy::state();
  if (p.GetInt(keys::kHighSales) != 0) {
    player.payingUser = true;
    return;
  }
  const StrategySettings* s = settingsOf(values);
  const FreeCoinVideoSettings* video = s && s->Video ? &*s->Video : nullptr;
  long long finished = 0;
  for (int language = 0; language < 7; ++language) finished += p.GetInt(keys::kFinishedLevels[static_cast<std::size_t>(language)]);
  // Levels are summed over the seven languages. Without video settings the limit is 0, so a single
  // finished level is enough for the non-paying type.
  if (finished > (video ? video->LevelReach.value_or(0) : 0)) {
    player.payingUser = false;
    return;
  }
  const int days = PlayerStrategy::daysSinceInstall();
  // With OpenStoreTimes 3, a kTosc of 4 makes a paying user from day 5 on; on day 4, or with a
  // kTosc of 3, the player stays non-paying.
  if (days > 15) player.payingUser = false;
  else if (values.countryGroupA) player.payingUser = true;
  else player.payingUser = p.GetInt(keys::kTosc) > (video ? video->OpenStoreTimes.value_or(0) : 0) && days > 4;
}

void StrategyGroups::assignToolPriceTest(const StrategyValues& values) {
  auto& p = prefs();
  const StrategySettings* s = settingsOf(values);
  // Either key alone marks the test as assigned, so a player who has just one of them is not drawn
  // again.
  if (installedBefore52() || p.HasKey(keys::kLetterHintsPriceTest) || p.HasKey(keys::kLetterFrequencyTest)) return;
  if (!s || !s->Test_Items) return;
  const auto& test = *s->Test_Items;
  const int variants = test.TestType.value_or(0);
  if (!testCountry(test.Country.value_or(""), values.country) || variants < 1 || !test.Type ||
      static_cast<int>(test.Type->size()) < variants)
    return;
  const int v = drawVariant(variants);
  const auto& rule = (*test.Type)[static_cast<std::size_t>(v)];
  p.SetInt(keys::kLetterHintsPriceTest, rule.LH.value_or(0));
  p.SetInt(keys::kLetterFrequencyTest, rule.LF.value_or(0));
  p.SetInt(keys::kToolTestGroup, v + 1);
  p.SetInt(keys::kToolTestNumber, test.GA_Number.value_or(0));
  if (p.GetInt(keys::kLetterHintsPriceTest) == 0) p.SetInt(keys::kMultiLetterHintLevel, -1);
  if (p.GetInt(keys::kLetterFrequencyTest) == 0) p.SetInt(keys::kLetterFrequencyGuide, -1);
}

void StrategyGroups::assignOfferTimeTest(const StrategyValues& values) {
  if (installedBefore52()) return;
  auto& p = prefs();
  int seconds = 0;
  // A stored time is used without looking at the document, so the player keeps it even if the test
  // is later changed or removed.
  if (p.HasKey(keys::kOfferTimeSeconds)) {
    seconds = p.GetInt(keys::kOfferTimeSeconds);
  } else {
    const StrategySettings* s = settingsOf(values);
    if (!s || !s->SpecialOfferTime_Test) return;
    const auto& test = *s->SpecialOfferTime_Test;
    const int variants = test.TestType.value_or(0);
    if (!testCountry(test.Country.value_or(""), values.country) || variants < 1 || !test.Type ||
        static_cast<int>(test.Type->size()) < variants)
      return;
    const int v = drawVariant(variants);
    // The list holds minutes: an entry of 30 becomes 1800 seconds.
    seconds = (*test.Type)[static_cast<std::size_t>(v)] * 60;
    p.SetInt(keys::kOfferTimeGroup, v + 1);
    p.SetInt(keys::kOfferTimeTestNumber, test.GA_Number.value_or(0));
    p.SetInt(keys::kOfferTimeSeconds, seconds);
  }
  // Reached only with a stored or a freshly drawn time; the returns above leave the total as it
  // was.
  StrategyValues::state().specialOfferTotalSeconds = seconds;
}

void StrategyGroups::assignFeatureSetTest(const StrategyValues& values) {
  if (installedBefore52()) return;
  auto& p = prefs();
  const StrategySettings* s = settingsOf(values);
  if (!p.HasKey(keys::kDailyTestCountry) && s && s->zTest_5_2VS4_3 && !values.country.empty()) {
    const std::string set = plat::text::toLower(*s->zTest_5_2VS4_3);
    if (set == "1" || set.find(values.country) != std::string::npos)
      p.SetInt(keys::kDailyTestCountry, eng::Random::shared().range(0, 10000) % 2 == 0 ? 52 : 43);
  }
  // Applied on each call and not just after the draw, since the preferences keep the group number
  // and not the switches. Group 52 leaves the switches untouched; nothing here turns them back on.
  if (p.HasKey(keys::kDailyTestCountry) && p.GetInt(keys::kDailyTestCountry) == 43) {
    auto& shared = SharedState::state();
    shared.questsOn = false;
    shared.dailyGameTestOn = false;
    shared.hintToolsTestOn = false;
  }
}

void StrategyGroups::assignLevelVideoTest(const StrategyValues& values) {
  auto& p = prefs();
  if (p.HasKey(keys::kLevelVideoType)) return;
  const StrategySettings* s = settingsOf(values);
  if (!s) return;
  // An absent setting counts as 0, which is the random test; 1 and 2 fix the type for everyone and
  // mark the player as outside the test. Any other number stores nothing, so a later run decides
  // again.
  switch (s->zTest_5_6LevelsVideo.value_or(0)) {
    case 0:
      p.SetInt(keys::kLevelVideoTestUser, 1);
      p.SetInt(keys::kLevelVideoType, eng::Random::shared().range(0, 10000) % 2);
      // The callback is optional, and it runs after both keys are stored, so it can read the
      // finished assignment.
      if (auto& report = StrategyValues::state().reportLevelVideoUserType) report();
      break;
    case 1:
      p.SetInt(keys::kLevelVideoTestUser, 0);
      p.SetInt(keys::kLevelVideoType, 0);
      break;
    case 2:
      p.SetInt(keys::kLevelVideoTestUser, 0);
      p.SetInt(keys::kLevelVideoType, 1);
      break;
    default:
      break;
  }
}

// A weighted choice by running sum: the first entry whose sum exceeds the draw gives the step.
// With weights 5, 3 and 2 the sums are 5, 8 and 10, so a draw of 6 gives step 1. A draw that no
// sum exceeds, or an empty list, gives 0.
int StrategyGroups::offerStepAdd(const StrategyValues& values, int tier, int draw) {
  const StrategySettings* s = settingsOf(values);
  if (!s) return 0;
  static const PriceList kNone;
  const PriceList* weights = &kNone;
  // A big spender is served from the large-payer list only; if that is absent the weights stay
  // empty and the step is 0, with no fall back to the common list.
  if (prefs().HasKey(keys::kBigSpender)) {
    if (s->Special_Offer_LargePayUser) weights = &s->Special_Offer_LargePayUser->getValue(tier);
  } else if (s->SpecialOffer) {
    weights = &s->SpecialOffer->getValue(tier);
  }
  int sum = 0;
  for (std::size_t i = 0; i < weights->size(); ++i) {
    sum += (*weights)[i].Prob.value_or(0);
    if (draw < sum) return static_cast<int>(i);
  }
  return 0;
}

int StrategyGroups::chooseTodayOffer(const StrategyValues& values) {
  // Its own generator, seeded from the clock's second; one draw is discarded.
  auto& random = gameState<OfferRandom>().random;
  // Second 30 gives the seed 33330. The same second leads to the same draws, so the choice varies
  // only with the moment of the first run of the day.
  random.seed(static_cast<std::uint64_t>(eng::date::now().second) * 1111);
  random.range(0, 10);
  auto& p = prefs();
  const int h = p.GetInt(keys::kHighSales);
  int pack = 10;
  if (h == 0) {
    const int d = PlayerStrategy::daysSinceInstall();
    if (d >= 20) pack = 19;
    else if (d >= 12) pack = 9;
    else if (d >= 2 && d <= 4 && oneOf(values.country, {"nz", "za", "in"})) pack = 10;
    else if (d == 1) pack = 18;
    else pack = 10;
  } else {
    // These start values hold for the sales numbers not listed below. The tier picks the weight
    // list and the base is the lowest pack: a sales number of 4 means tier 5 and base 13, and a
    // step of 1 then gives pack 14.
    int tier = 1, base = 11;
    switch (h) {
      case 2: case 11: tier = 3; base = 11; break;
      case 3: case 12: tier = 4; base = 12; break;
      case 4: case 13: tier = 5; base = 13; break;
      case 5: case 14: tier = 6; base = 14; break;
      case 6: case 7: case 8: tier = 7; base = 14; break;
      case 10: case 17: tier = 2; base = 11; break;
      default: break;
    }
    pack = base + offerStepAdd(values, tier, random.range(0, 10));
  }
  // Both packs have table entries, and setOffer() would accept them, so they have to be taken out
  // of the daily choice here.
  if (pack == 16 || pack == 17) pack = 10;
  // Kept for the other runs of the same day, which show this pack without a new draw.
  p.SetInt(keys::kTodayOfferPack, pack);
  return pack;
}

void StrategyGroups::dailyOfferStep(const StrategyValues& values) {
  auto& p = prefs();
  const int days = PlayerStrategy::daysSinceInstall();
  int pack = 0;
  int runs = 0;
  // The key's presence is tested too, so that a first run is not taken for a repeat of day 0. A
  // day lower than the stored one, after the clock was set back, also counts as a new day.
  if (p.HasKey(keys::kOfferDay) && p.GetInt(keys::kOfferDay) == days) {
    pack = p.GetInt(keys::kTodayOfferPack);
    runs = p.GetInt(keys::kOfferRunsToday) + 1;
  } else {
    // A new install day; a skipped day breaks the seven-day box streak.
    if (days - p.GetInt(keys::kOfferDay) > 1) p.DeleteKey(keys::kSevenDayStreak);
    // Must follow the streak check, which needs the previous day: with 3 stored, day 4 keeps the
    // streak and day 5 ends it.
    p.SetInt(keys::kOfferDay, days);
    pack = chooseTodayOffer(values);
  }
  p.SetInt(keys::kOfferRunsToday, runs);
  // Anything outside 9..19 (an old stored number, an overshooting weight list) becomes 10.
  PlayerStrategy::setOffer(pack);
}

// Counts a purchase and marks a big spender at the third counted one, or at once for the sales
// numbers listed below. It relies on kHighSales being up to date before the call; at 0 or less
// nothing is counted. The mark is never taken back here, and it switches offerStepAdd() to the
// other weight list.
void StrategyGroups::recordPurchase() {
  auto& p = prefs();
  const int h = p.GetInt(keys::kHighSales);
  if (h <= 0) return;
  const int counted = p.GetInt(keys::kCountedPurchases) + 1;
  p.SetInt(keys::kCountedPurchases, counted);
  const bool largePack = h == 4 || h == 5 || h == 6 || h == 7 || h == 8 || h == 13 || h == 14 || h == 15;
  if (!p.HasKey(keys::kBigSpender) && (counted > 2 || largePack)) p.SetInt(keys::kBigSpender, 1);
}

}  // namespace game
