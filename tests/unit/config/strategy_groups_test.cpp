// The strategy groups and A/B tests decided at set-up: user type, country groups, every test's
// draw (stored once and kept across runs and across a new document), today's offer and the
// spender check. Real store, the packaged document changed member by member.
#include "config/strategy_groups.h"

#include <map>
#include <set>

#include "config/config_parser.h"
#include "config/player_strategy.h"
#include "config/strategy_values.h"
#include "config_env.h"
#include "core/device_info.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/random.h"

namespace game::test {
namespace {

using nlohmann::json;

// Tests run on ConfigEnv with a fixed clock and a French device unless they say otherwise. A start
// is simulated by start(), and the store carries over from one start to the next until a test
// clears it.
class StrategyGroupsTest : public ConfigEnv {
 protected:
  void SetUp() override {
    ConfigEnv::SetUp();
    // Install ages and offer days are counted from this date, so the expected day numbers do not
    // move with the real calendar.
    eng::date::setFixedNow({2024, 3, 20, 10, 0, 30});
    DeviceInfo::overrides().countryCode = "fr";
  }
  void TearDown() override {
    // The override lives outside the fixture, so it is taken back here rather than left for the
    // next test.
    DeviceInfo::overrides().countryCode.reset();
    ConfigEnv::TearDown();
  }
  // A fresh strategy object (as at a new start) with `doc` installed.
  StrategyValues& start(const json& doc) {
    // A document that fails to parse marks the test as failed but still answers a strategy object,
    // one with nothing installed, so the caller's reference is valid.
    auto r = ConfigParser::parse(doc.dump());
    EXPECT_TRUE(r.config) << r.error;
    // This destroys the strategy of the previous start, so a reference from an earlier start()
    // must not be used after the next one. The prefs are left alone, which is what lets a second
    // call act as a later run.
    strategy = std::make_unique<StrategyValues>();
    if (r.config) strategy->install(std::move(*r.config));
    return *strategy;
  }
  static void installedDaysAgo(int days) {
    // Counted back from the fixed clock: with 3 days the stored date is 17 March 2024. It has to
    // be stored before start(), which works out the player's age from it.
    prefs().SetString(keys::kInstallDate, eng::date::toShortDate(eng::date::addDays(eng::date::today(), -days)));
  }
  // Every test switched on for everyone, with variants that tell the draws apart.
  static json allTestsOn() {
    // Within a test the arms differ in every value, so one stored value is enough to tell which
    // arm was drawn. The GA numbers differ between the tests too, so a stored arm number such as
    // 62 or 81 also shows its test.
    json doc = packagedJson();
    auto& s = doc["Strategies"];
    s["Test_HintPirce"] = {{"Country", "1"}, {"GA_number", 4}, {"Price", {10, 20, 30}}};
    s["Test_Video"] = {{"Country", "1"}, {"GA_number", 6}, {"TestType", 3},
                       {"Type", {{{"TimeInterval", 11}, {"Coins", 21}, {"Times", 31}},
                                 {{"TimeInterval", 12}, {"Coins", 22}, {"Times", 32}},
                                 {{"TimeInterval", 13}, {"Coins", 23}, {"Times", 33}}}}};
    s["Test_FullADS"] = {{"Country", "1"}, {"GA_number", 8}, {"TestType", 2}, {"TestLevelRange", "5,30"},
                         {"Test", {{{"TimeInterval", 3}, {"LevelADsFrequency", "2,1"}},
                                   {{"TimeInterval", 4}, {"LevelADsFrequency", "3,2"}}}}};
    // Each arm prices one tool at 0 and the other above it, so whichever arm is drawn, one tool
    // must be switched off and the other left on.
    s["Test_Items"] = {{"Country", "1"}, {"GA_Number", 9}, {"TestType", 2},
                       {"Type", {{{"LH", 0}, {"LF", 60}}, {{"LH", 120}, {"LF", 0}}}}};
    // The offer times are in minutes, while the store keeps seconds: 30 is stored as 1800 and 90
    // as 5400.
    s["SpecialOfferTime_Test"] = {{"Country", "1"}, {"GA_Number", 5}, {"TestType", 2}, {"Type", {30, 90}}};
    s["zTest_5_2VS4_3"] = "1";
    s["zTest_5_6LevelsVideo"] = 0;
    return doc;
  }
  std::unique_ptr<StrategyValues> strategy;
};

TEST_F(StrategyGroupsTest, UserTypeFromPurchasesLevelsDaysAndShopVisits) {
  struct Case {
    const char* name;
    std::string country;
    int hsales, english, japanese, days, shopVisits;
    bool paying;
  };
  // Rows come in pairs around a limit, so a comparison that is off by one fails: 5 visits against
  // 6, and 20 levels against 51. The limits on levels and visits are set in the loop; the day
  // limits 4 and 15 are not, so the rows rely on values from outside this test.
  const Case cases[] = {
      {"day 3 is not above 4", "fr", 0, 20, 0, 3, 6, false},
      {"day 5 with 6 shop visits over 5", "fr", 0, 20, 0, 5, 6, true},
      {"day 5 with 5 shop visits", "fr", 0, 20, 0, 5, 5, false},
      {"day 16 is past 15", "fr", 0, 20, 0, 16, 6, false},
      {"paying country, early", "us", 0, 20, 0, 1, 0, true},
      {"paying country, 51 levels over 50", "us", 0, 51, 0, 3, 0, false},
      {"Japanese levels are not counted", "us", 0, 20, 500, 3, 0, true},
      {"any purchase", "fr", 9, 5000, 0, 300, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    // DeleteAll() clears the store only. Without this reset the paying flag of the previous row
    // could still be in memory.
    resetGameState<PlayerStrategyState>();
    DeviceInfo::overrides().countryCode = c.country;
    json doc = packagedJson();
    doc["Strategies"]["Video"]["LevelReach"] = 50;
    doc["Strategies"]["Video"]["OpenStoreTimes"] = 5;
    doc["Strategies"]["Video"]["PayCountry"] = "us,gb,ca";
    prefs().SetInt(keys::kHighSales, c.hsales);
    prefs().SetInt(keys::kFinishedLevels[0], c.english);
    // Index 14 holds the Japanese count and index 0 the English one. In the row with 20 and 500 a
    // plain sum of 520 would be far over 50 and turn the player into a non-payer.
    prefs().SetInt(keys::kFinishedLevels[14], c.japanese);
    prefs().SetInt(keys::kTosc, c.shopVisits);
    installedDaysAgo(c.days);
    auto& s = start(doc);
    EXPECT_EQ(PlayerStrategy::state().payingUser, c.paying);
    // Of the countries in the table only "us" is in PayCountry, and the group follows the country
    // alone: the French rows that count as paying are still outside it.
    EXPECT_EQ(s.countryGroupA, c.country == "us");
  }
}

TEST_F(StrategyGroupsTest, CountryIsStoredOnceLowerCasedAndSetsTheGroups) {
  // The device code and PayCountry are in capitals while the review entry is in small letters, so
  // the groups match only if case is ignored on both sides.
  DeviceInfo::overrides().countryCode = "GB";
  json doc = packagedJson();
  doc["Strategies"]["Video"]["PayCountry"] = "US,GB";
  doc["Strategies"]["Review"]["TypeArr"][0]["Country"] = "gb";
  auto& s = start(doc);
  EXPECT_EQ(prefs().GetString(keys::kCountry), "gb");
  EXPECT_TRUE(s.countryGroupA);
  EXPECT_TRUE(s.rateGroupA);
  EXPECT_EQ(s.reviewType, 0);
  EXPECT_EQ(logsWith("contry:gb"), 1);
  // The device moves; the stored country stays.
  DeviceInfo::overrides().countryCode = "de";
  // start() keeps the store, so this run finds "gb" there and must prefer it to the device's "de".
  EXPECT_EQ(start(doc).country, "gb");
  // Without a country code nothing country-based applies.
  prefs().DeleteAll();
  // The store was cleared first; otherwise the "gb" kept from the earlier start would be used in
  // place of the missing code.
  DeviceInfo::overrides().countryCode = "";
  auto& none = start(allTestsOn());
  EXPECT_FALSE(none.countryGroupA);
  EXPECT_FALSE(none.rateGroupA);
  EXPECT_FALSE(prefs().HasKey(keys::kHintPriceTest));   // "1" would match anyone with a code
  EXPECT_FALSE(prefs().HasKey(keys::kDailyTestCountry));
}

// Every test draws once; a later start, and a later document with other variants, keeps the arm.
TEST_F(StrategyGroupsTest, EveryTestIsDrawnOnceAndKeptAcrossRunsAndDocuments) {
  prefs().SetFloat(keys::kVersion, 7.0f);
  start(allTestsOn());
  auto& p = prefs();
  const std::vector<const char*> assigned = {
      keys::kHintPriceTest, keys::kHintPriceTestNumber, keys::kFreeVideoNumber, keys::kInterstitialTestNumber,
      keys::kLetterHintsPriceTest, keys::kToolTestGroup, keys::kOfferTimeSeconds, keys::kDailyTestCountry,
      keys::kLevelVideoType, keys::kLevelVideoTestUser};
  std::map<std::string, std::string> first;
  // The first start's values are remembered as text, and the later runs are compared with them key
  // by key. The ASSERT stops the test at an undrawn key, since reading a missing one would give a
  // default that could then match itself.
  for (const char* k : assigned) {
    ASSERT_TRUE(p.HasKey(k)) << k;
    first[k] = p.HasKey(k) ? std::to_string(p.GetInt(k)) : "";
  }
  // The stored values are one variant each, consistent with each other.
  const int price = p.GetInt(keys::kHintPriceTest);
  EXPECT_TRUE(price == 10 || price == 20 || price == 30);
  EXPECT_EQ(p.GetInt(keys::kHintPriceTestNumber), 4);
  const int video = p.GetInt(keys::kFreeVideoNumber) - 61;   // GA 6 x 10 + v + 1
  ASSERT_TRUE(video >= 0 && video < 3);
  // Interval and coins must come from the same arm as the number. A stored 62 means arm 1, so the
  // interval is 12 and the coins are 22.
  EXPECT_EQ(p.GetInt(keys::kFreeVideoInterval), 11 + video);
  EXPECT_EQ(p.GetInt(keys::kFreeVideoCoins), 21 + video);
  EXPECT_EQ(PlayerStrategy::state().freeVideoCoins, 21 + video);   // the video limits follow the arm
  // The same scheme with GA 8: 81 is arm 0 and 82 is arm 1.
  const int ads = p.GetInt(keys::kInterstitialTestNumber) - 81;
  ASSERT_TRUE(ads == 0 || ads == 1);
  EXPECT_EQ(p.GetString(keys::kInterstitialLevelFrequencies), ads == 0 ? "2,1" : "3,2");
  EXPECT_EQ(p.GetString(keys::kInterstitialLevelRanges), "5,30");
  // Loaded for the ad layer: 0-based range starts, the arm's frequencies and minutes.
  EXPECT_EQ(strategy->adLevelRanges, (std::vector<int>{4, 29}));
  EXPECT_EQ(strategy->adLevelFrequencies, ads == 0 ? (std::vector<int>{2, 1}) : (std::vector<int>{3, 2}));
  EXPECT_EQ(strategy->adTimeInterval, ads == 0 ? 3 : 4);
  // The group is stored counting from 1, so group 1 is arm 0, with LH 0 and LF 60.
  const int tool = p.GetInt(keys::kToolTestGroup) - 1;
  EXPECT_EQ(p.GetInt(keys::kLetterHintsPriceTest), tool == 0 ? 0 : 120);
  EXPECT_EQ(p.GetInt(keys::kLetterFrequencyTest), tool == 0 ? 60 : 0);
  // A tool priced 0 is switched off.
  EXPECT_EQ(p.HasKey(keys::kMultiLetterHintLevel) && p.GetInt(keys::kMultiLetterHintLevel) == -1, tool == 0);
  // Both comparisons work in two directions: the tool priced 0 must be marked -1, and the other
  // must not be. HasKey() comes first so that a missing key counts as not switched off.
  EXPECT_EQ(p.HasKey(keys::kLetterFrequencyGuide) && p.GetInt(keys::kLetterFrequencyGuide) == -1, tool == 1);
  const int seconds = p.GetInt(keys::kOfferTimeSeconds);
  EXPECT_TRUE(seconds == 30 * 60 || seconds == 90 * 60);
  EXPECT_EQ(StrategyValues::state().specialOfferTotalSeconds, seconds);
  EXPECT_EQ(p.GetInt(keys::kOfferTimeGroup), seconds == 1800 ? 1 : 2);

  // A new document: other prices, other variants, the tests for other countries only.
  json later = allTestsOn();
  // The new values are 99, which no arm of the first document has, so a value taken from the new
  // document cannot pass for the old one.
  auto& s = later["Strategies"];
  s["Test_HintPirce"]["Price"] = {99};
  s["Test_Video"]["Type"][0]["Coins"] = 99;
  s["Test_Video"]["Type"][1]["Coins"] = 99;
  s["Test_Video"]["Type"][2]["Coins"] = 99;
  s["Test_Items"]["Type"] = {{{"LH", 99}, {"LF", 99}}, {{"LH", 99}, {"LF", 99}}};
  s["SpecialOfferTime_Test"]["Type"] = {99, 99};
  s["zTest_5_2VS4_3"] = "jp";
  // Setting 2 would store test user 0, as LevelVideoTestBySetting shows, while the first
  // document's 0 stored 1. A second assignment would therefore change the stored value.
  s["zTest_5_6LevelsVideo"] = 2;
  for (int run = 0; run < 3; ++run) {
    // Each run gets another seed, so a test that was drawn again would be unlikely to land on its
    // old arm in all three runs.
    eng::Random::shared().seed(static_cast<std::uint64_t>(100 + run));
    start(later);
    for (const char* k : assigned) EXPECT_EQ(std::to_string(p.GetInt(k)), first[k]) << k << " after run " << run;
    EXPECT_EQ(StrategyValues::state().specialOfferTotalSeconds, seconds);
    EXPECT_EQ(PlayerStrategy::state().freeVideoCoins, 21 + video);
  }
}

// The draw is r mod the number of variants, so over many players every arm gets some.
TEST_F(StrategyGroupsTest, DrawsReachEveryVariant) {
  std::set<int> prices, videoArms, featureSets;
  for (int player = 0; player < 60; ++player) {
    // Clearing the store makes each round a new player; without it the first player's arms would
    // be kept for all 60 rounds.
    prefs().DeleteAll();
    start(allTestsOn());
    prices.insert(prefs().GetInt(keys::kHintPriceTest));
    videoArms.insert(prefs().GetInt(keys::kFreeVideoNumber));
    featureSets.insert(prefs().GetInt(keys::kDailyTestCountry));
  }
  // With three equal arms, the chance that 60 independent draws miss a given one is (2/3)^60,
  // about 3 in 10^11, so a missing arm points to the draw and not to bad luck.
  EXPECT_EQ(prices, (std::set<int>{10, 20, 30}));
  EXPECT_EQ(videoArms, (std::set<int>{61, 62, 63}));
  // 43 and 52 are the two feature sets; in
  // FeatureSetVariantSwitchesAndStaysWhenTheCountryLeavesTheTest the quests are off with 43 and on
  // with 52.
  EXPECT_EQ(featureSets, (std::set<int>{43, 52}));
}

TEST_F(StrategyGroupsTest, FirstSetUpTestsAreNeverDrawnForAnEarlierPlayer) {
  // The stored country is the only thing that sets this player apart from a new one, so it alone
  // must keep the first set-up tests from being drawn.
  prefs().SetString(keys::kCountry, "fr");   // set up by an earlier document
  start(allTestsOn());
  // With no arm assigned the ad layer is given -1 minutes and no level ranges.
  EXPECT_EQ(strategy->adTimeInterval, -1);
  EXPECT_TRUE(strategy->adLevelRanges.empty());
  EXPECT_FALSE(prefs().HasKey(keys::kHintPriceTest));
  EXPECT_FALSE(prefs().HasKey(keys::kFreeVideoNumber));
  EXPECT_FALSE(prefs().HasKey(keys::kInterstitialTestNumber));
  // The tests drawn at every set-up until assigned still are.
  EXPECT_TRUE(prefs().HasKey(keys::kToolTestGroup));
  EXPECT_TRUE(prefs().HasKey(keys::kDailyTestCountry));
}

TEST_F(StrategyGroupsTest, StartLevelTestExcludesTheFrequencyTest) {
  json doc = allTestsOn();
  // The list includes the device's "fr" in capitals, so this player joins the start-level test.
  doc["Strategies"]["Test_FADStartLevel_Country"] = "FR,DE";
  start(doc);
  ASSERT_TRUE(prefs().HasKey(keys::kInterstitialStartType));
  EXPECT_LT(prefs().GetInt(keys::kInterstitialStartType), 4);
  // allTestsOn() opens the frequency test to everyone, and
  // EveryTestIsDrawnOnceAndKeptAcrossRunsAndDocuments sees it drawn, so its absence here comes
  // from the start-level test.
  EXPECT_FALSE(prefs().HasKey(keys::kInterstitialTestNumber));
}

TEST_F(StrategyGroupsTest, FreshInstallTestsByCountry) {
  struct Case {
    const char* country;
    bool daily, discount, luckyWheel, words;
  };
  // Only the list for the words test is set below. The countries of the daily, discount and lucky
  // wheel tests come from outside this test, so a change to them has to be carried into these
  // rows.
  for (const Case c : {Case{"gb", true, false, true, true}, Case{"in", false, true, false, false},
                       Case{"ca", false, false, true, false}, Case{"fr", false, false, false, false}}) {
    SCOPED_TRACE(c.country);
    prefs().DeleteAll();
    prefs().SetFloat(keys::kVersion, 7.0f);
    DeviceInfo::overrides().countryCode = c.country;
    json doc = packagedJson();
    doc["Strategies"]["zTest_Words_V5_1"] = "us,gb";   // exact codes
    start(doc);
    EXPECT_EQ(prefs().HasKey(keys::kDailyTestType), c.daily);
    EXPECT_EQ(prefs().HasKey(keys::kDiscountType), c.discount);
    EXPECT_EQ(prefs().HasKey(keys::kLuckyWheelTest), c.luckyWheel);
    EXPECT_EQ(prefs().HasKey(keys::kWordTest51), c.words);
    // The arm is read only when it was stored, because a default answer for a missing key could
    // pass the range check.
    if (c.words) {
      EXPECT_LT(prefs().GetInt(keys::kWordTest51), 3);
    }
  }
  // Not a fresh install: none of them.
  prefs().DeleteAll();
  // The country is "gb", which gets both the daily and the lucky wheel test above, so only the
  // version mark can be what keeps them out here.
  prefs().SetFloat(keys::kVersion, 6.5f);
  DeviceInfo::overrides().countryCode = "gb";
  start(packagedJson());
  EXPECT_FALSE(prefs().HasKey(keys::kDailyTestType));
  EXPECT_FALSE(prefs().HasKey(keys::kLuckyWheelTest));
}

TEST_F(StrategyGroupsTest, FeatureSetVariantSwitchesAndStaysWhenTheCountryLeavesTheTest) {
  // The variant is stored beforehand, so the start has to apply it without any draw.
  prefs().SetInt(keys::kDailyTestCountry, 43);
  json doc = packagedJson();
  doc["Strategies"]["zTest_5_2VS4_3"] = "";
  start(doc);
  EXPECT_FALSE(SharedState::state().questsOn);
  EXPECT_FALSE(SharedState::state().dailyGameTestOn);
  EXPECT_FALSE(SharedState::state().hintToolsTestOn);
  EXPECT_EQ(prefs().GetInt(keys::kDailyTestCountry), 43);
  // The session flags of the first start are cleared, so that the quests being on below is the
  // work of the second start with 52.
  resetGameState<SessionState>();
  prefs().SetInt(keys::kDailyTestCountry, 52);
  start(doc);
  EXPECT_TRUE(SharedState::state().questsOn);
}

// Installs from before 5.2 are kept out of the 5.2 tests; a 5.2 mark stored as 5.1999 is not.
TEST_F(StrategyGroupsTest, InstallsBefore52SkipThe52Tests) {
  for (const float mark : {5.0f, 5.1999998f, 6.0f}) {
    SCOPED_TRACE(mark);
    prefs().DeleteAll();
    prefs().SetFloat(keys::kLastVersion, mark);
    start(allTestsOn());
    // 5.1 merely splits the three rows: 5.0 is out, while 5.1999998 and 6.0 are in. It lies well
    // away from 5.2, so this check has no rounding trouble of its own.
    const bool in = mark > 5.1f;
    EXPECT_EQ(prefs().HasKey(keys::kToolTestGroup), in);
    EXPECT_EQ(prefs().HasKey(keys::kOfferTimeSeconds), in);
    EXPECT_EQ(prefs().HasKey(keys::kDailyTestCountry), in);
  }
}

TEST_F(StrategyGroupsTest, LevelVideoTestBySetting) {
  struct Case {
    int setting;
    int testUser;   // -1 = nothing stored
    int type;       // -1 = either
  };
  // Setting 0 makes a test user with a drawn type, 1 and 2 fix the type at 0 and 1 for a player
  // outside the test, and other numbers, here -1 and 5, store nothing.
  for (const Case c : {Case{0, 1, -1}, Case{1, 0, 0}, Case{2, 0, 1}, Case{-1, -1, -1}, Case{5, -1, -1}}) {
    SCOPED_TRACE(c.setting);
    prefs().DeleteAll();
    json doc = packagedJson();
    doc["Strategies"]["zTest_5_6LevelsVideo"] = c.setting;
    start(doc);
    if (c.testUser < 0) {
      EXPECT_FALSE(prefs().HasKey(keys::kLevelVideoType));
      continue;
    }
    EXPECT_EQ(prefs().GetInt(keys::kLevelVideoTestUser), c.testUser);
    ASSERT_TRUE(prefs().HasKey(keys::kLevelVideoType));
    if (c.type >= 0) EXPECT_EQ(prefs().GetInt(keys::kLevelVideoType), c.type);
    else
      EXPECT_LT(prefs().GetInt(keys::kLevelVideoType), 2);
  }
}

TEST_F(StrategyGroupsTest, TodaysOfferForPlayersWhoNeverBought) {
  struct Case {
    int days;
    std::string country;
    int pack;
  };
  // The day decides the pack for "fr": day 1 gives 18, day 12 gives 9, day 20 gives 19 and day 0
  // gives 10. The last row must stay one that ends on pack 10, because the coins check after the
  // loop reads the state it leaves.
  for (const Case& c : {Case{1, "fr", 18}, Case{12, "fr", 9}, Case{20, "fr", 19}, Case{3, "nz", 10}, Case{0, "fr", 10}}) {
    SCOPED_TRACE(c.days);
    prefs().DeleteAll();
    DeviceInfo::overrides().countryCode = c.country;
    installedDaysAgo(c.days);
    start(packagedJson());
    EXPECT_EQ(PlayerStrategy::state().offerPack, c.pack);
    EXPECT_EQ(prefs().GetInt(keys::kTodayOfferPack), c.pack);
    EXPECT_EQ(prefs().GetInt(keys::kOfferDay), c.days);
  }
  EXPECT_EQ(PlayerStrategy::state().offerCoins, 1000);   // pack 10 of the table: 3.99 -> 3 x 250 + 250
}

TEST_F(StrategyGroupsTest, TodaysOfferForBuyersFollowsTheWeights) {
  json doc = packagedJson();
  // Tier 7 (last pack 6, 49.99) reads the 0.99 list of the normal weights, the 49.99 list of
  // a big spender's.
  doc["Strategies"]["SpecialOffer"]["price0_99"] = {{{"Prob", 0}}, {{"Prob", 0}}, {{"Prob", 10}}};
  doc["Strategies"]["Special_Offer_LargePayUser"]["price49_99"] = {{{"Prob", 0}}, {{"Prob", 10}}};
  prefs().SetInt(keys::kHighSales, 6);
  start(doc);
  EXPECT_EQ(PlayerStrategy::state().offerPack, 10);   // 14 + 2 = 16, which becomes 10
  // The offer is kept for the rest of the day, so without removing the stored day the second start
  // would answer pack 10 again and not look at the other list.
  prefs().DeleteKey(keys::kOfferDay);
  prefs().SetInt(keys::kBigSpender, 1);
  start(doc);
  EXPECT_EQ(PlayerStrategy::state().offerPack, 15);   // 14 + 1
  EXPECT_FLOAT_EQ(PlayerStrategy::state().offerPrice, 49.99f);
}

TEST_F(StrategyGroupsTest, OfferStaysForTheDayAndCountsRuns) {
  installedDaysAgo(1);
  start(packagedJson());
  // Choosing the day's offer is not itself counted as a run, so the count starts at 0 and the two
  // steps below bring it to 2.
  EXPECT_EQ(prefs().GetInt(keys::kOfferRunsToday), 0);
  StrategyGroups::dailyOfferStep(*strategy);
  StrategyGroups::dailyOfferStep(*strategy);
  EXPECT_EQ(prefs().GetInt(keys::kOfferRunsToday), 2);
  EXPECT_EQ(PlayerStrategy::state().offerPack, 18);
  // A stored number from outside the table becomes 10.
  prefs().SetInt(keys::kTodayOfferPack, 23);
  // The step reads the pack back from the store, so a number changed there between steps reaches
  // the state and has to be checked against the table.
  StrategyGroups::dailyOfferStep(*strategy);
  EXPECT_EQ(PlayerStrategy::state().offerPack, 10);
  // Two days later: a day was skipped, the seven-day streak breaks.
  prefs().SetInt(keys::kSevenDayStreak, 4);
  // The install date is fixed in the store, so moving the clock from 20 to 22 March takes the
  // player from day 1 to day 3 and leaves out day 2.
  eng::date::setFixedNow({2024, 3, 22, 10, 0, 30});
  StrategyGroups::dailyOfferStep(*strategy);
  EXPECT_FALSE(prefs().HasKey(keys::kSevenDayStreak));
  EXPECT_EQ(prefs().GetInt(keys::kOfferRunsToday), 0);
  EXPECT_EQ(prefs().GetInt(keys::kOfferDay), 3);
}

// The offer step has its own generator: the test draws after it do not depend on the clock.
TEST_F(StrategyGroupsTest, OfferStepDoesNotReseedTheSharedGenerator) {
  std::set<int> arms;
  // Nine starts, at seconds 0, 7 and so on up to 56, differ in nothing but the clock.
  for (int second = 0; second < 60; second += 7) {
    prefs().DeleteAll();
    // The same seed before each start means the same draws, unless something during set-up reseeds
    // the generator from the time.
    eng::Random::shared().seed(42);
    eng::date::setFixedNow({2024, 3, 20, 10, 0, second});
    start(allTestsOn());
    // The two groups are packed into one number so that a change in either shows: tool group 2
    // with offer group 1 gives 201.
    arms.insert(prefs().GetInt(keys::kToolTestGroup) * 100 + prefs().GetInt(keys::kOfferTimeGroup));
  }
  EXPECT_EQ(arms.size(), 1u);
}

TEST_F(StrategyGroupsTest, BigSpenderCheck) {
  // recordPurchase() takes no argument and finds the pack in the store, so the pack must be stored
  // before the call. Two small purchases are not enough; the third sets the mark.
  prefs().SetInt(keys::kHighSales, 9);   // a 0.99 pack
  StrategyGroups::recordPurchase();
  StrategyGroups::recordPurchase();
  EXPECT_FALSE(prefs().HasKey(keys::kBigSpender));
  StrategyGroups::recordPurchase();
  EXPECT_EQ(prefs().GetInt(keys::kBigSpender), 1);
  EXPECT_EQ(prefs().GetInt(keys::kCountedPurchases), 3);
  prefs().DeleteAll();
  // The store was cleared, so the count starts from nothing and this single purchase must set the
  // mark by its price alone.
  prefs().SetInt(keys::kHighSales, 13);   // 9.99 and more at once
  StrategyGroups::recordPurchase();
  EXPECT_EQ(prefs().GetInt(keys::kBigSpender), 1);
  prefs().DeleteAll();
  StrategyGroups::recordPurchase();   // nothing bought: nothing counted
  EXPECT_FALSE(prefs().HasKey(keys::kCountedPurchases));
}

}  // namespace
}  // namespace game::test
