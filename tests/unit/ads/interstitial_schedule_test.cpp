// When an interstitial is due after a level: the document's level ranges, the stored
// start-level and level-frequency tests, and the players and levels that never get one.
#include <gtest/gtest.h>

#include "config/strategy_values.h"
#include "core/stored_keys.h"
#include "economy/interstitial_schedule.h"
#include "engine/date.h"
#include "platform/prefs.h"

namespace game {
namespace {

using Schedule = InterstitialSchedule;

// Checks which levels are followed by an interstitial. The decision can come from level ranges in
// a configuration document, from a stored start-level variant, or from a stored frequency test
// that also looks at the time since the last one. Most tests go through due(), whose arguments are
// the level, the time in seconds and a level with a rate prompt, -1 for none; others call the
// single rules directly. Preferences and StrategyValues are shared state, and the fixture clears
// only the preferences.
std::vector<InterstitialRule> rules(std::initializer_list<std::pair<int, int>> list) {
  std::vector<InterstitialRule> out;
  for (auto [range, every] : list) out.push_back({range, every});
  return out;
}

class InterstitialScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { prefs().DeleteAll(); }
  void TearDown() override { prefs().DeleteAll(); }
  static plat::Prefs& prefs() { return plat::Prefs::shared(); }
  // A document whose only interstitial rules are `other` (and `pay` for paying countries).
  void document(std::vector<InterstitialRule> other, std::vector<InterstitialRule> pay = {}) {
    ConfigDocument doc;
    doc.Strategies.emplace();
    doc.Strategies->FullScreenADS.emplace();
    doc.Strategies->FullScreenADS->Other = std::move(other);
    doc.Strategies->FullScreenADS->PayCountry = std::move(pay);
    doc.Strategies->FullScreenADS->TestCountry = "X";
    // Replaces the whole configuration, so nothing from an earlier document stays in force.
    StrategyValues::current().config = std::move(doc);
  }
};

TEST_F(InterstitialScheduleTest, DocumentRangesDecideForANonPayingPlayer) {
  document(rules({{20, 3}, {100000, 2}}));
  // Up to 19 the step is 3, so 18 is due and 19 is not. Level 20 already falls under the second
  // range with step 2: 20 and 22 are due, 21 is not.
  for (int g : {3, 6, 9, 12, 15, 18, 20, 22, 40}) EXPECT_TRUE(Schedule::due(g, 100, -1)) << g;
  for (int g : {0, 1, 4, 19, 21, 23}) EXPECT_FALSE(Schedule::due(g, 100, -1)) << g;
}

TEST_F(InterstitialScheduleTest, NoneForABuyerOrWhenARatePromptIsDueOrWithoutAnEntry) {
  document(rules({{20, 3}, {100, 0}}));
  EXPECT_TRUE(Schedule::due(3, 100, -1));
  EXPECT_FALSE(Schedule::due(3, 100, 1));  // a rate prompt on this level
  EXPECT_FALSE(Schedule::due(50, 100, -1));   // Show_PerLevel 0
  EXPECT_FALSE(Schedule::due(200, 100, -1));  // beyond every range
  // The same call was true at the top of this test; only the stored sale changes the answer.
  prefs().SetInt(keys::kHighSales, 1);
  EXPECT_FALSE(Schedule::due(3, 100, -1));
}

TEST_F(InterstitialScheduleTest, TheTestListRunsOnlyForItsCountriesAndDays) {
  InterstitialSettings s;
  s.Other = rules({{100, 5}});
  s.PayCountry = rules({{100, 4}});
  s.Test = rules({{100, 3}});
  // The clock is set to 10 March, inside this span, so in the table below only country and paying
  // status vary.
  s.TestTime = "2019/03/01-2019/03/15";
  eng::date::setFixedNow({2019, 3, 10, 12, 0, 0});
  struct Case {
    const char* testCountry;
    const char* country;
    bool paying;
    int every;
  };
  // The step tells the lists apart: 5 is Other, 4 is PayCountry, 3 is Test. A country in the test
  // list gets Test; the others fall back by paying status.
  const Case cases[] = {
      {"X", "us", false, 5}, {"X", "us", true, 4}, {"us,de", "de", false, 3}, {"us,de", "fr", true, 4},
      {"us", "", false, 3},  // an empty country code counts as contained
      {"x", "", false, 3},  // only upper-case "X" switches the test off
  };
  for (const Case& c : cases) {
    s.TestCountry = c.testCountry;
    const auto* list = Schedule::documentList(s, c.country, c.paying);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->front().Show_PerLevel, c.every) << c.testCountry << " " << c.country;
  }
  // After the last test day, "us" gets the ordinary list with step 5 although its country is
  // listed.
  eng::date::setFixedNow({2019, 4, 1, 12, 0, 0});
  s.TestCountry = "us";
  EXPECT_EQ(Schedule::documentList(s, "us", false)->front().Show_PerLevel, 5);
  eng::date::clearFixedNow();
}

TEST_F(InterstitialScheduleTest, StartLevelVariants) {
  struct Case {
    int g;
    bool due[4];
  };
  // Columns are variants 0 to 3. Level 10, for example, is due under variants 0 and 1 only, while
  // 35 and 80 are due under all four.
  const Case cases[] = {
      {9, {false, false, false, false}},  {10, {true, true, false, false}}, {13, {false, true, false, false}},
      {20, {true, false, true, true}},    {23, {false, false, false, true}}, {34, {true, true, true, false}},
      {35, {true, true, true, true}},     {80, {true, true, true, true}},
  };
  for (const Case& c : cases)
    for (int v = 0; v < 4; ++v) EXPECT_EQ(Schedule::startLevelRule(v, c.g), c.due[v]) << "g " << c.g << " variant " << v;
  // A variant number past the known four never makes level 40 due, though each known variant does
  // so at 35 and 80.
  EXPECT_FALSE(Schedule::startLevelRule(4, 40));
  // Stored, it decides before the document.
  document(rules({{100000, 1}}));
  prefs().SetInt(keys::kInterstitialStartType, 2);
  // The document alone would allow each level; variant 2 still refuses 15 and accepts 20.
  EXPECT_FALSE(Schedule::due(15, 100, -1));
  EXPECT_TRUE(Schedule::due(20, 100, -1));
}

TEST_F(InterstitialScheduleTest, LevelFrequencyTestWithItsMinutesOfSlack) {
  // From level 4 to 29 the step is 2, and above 29 it is 1.
  const Schedule::FrequencyTest t{3, {4, 29}, {2, 1}};
  struct Case {
    int g;
    bool withSlack, withoutSlack;
  };
  // Level 4 is even and due only with slack above zero; 5 and 29 are odd and never due. From 30 on
  // the step is 1 and the slack no longer matters.
  const Case cases[] = {{3, false, false}, {4, true, false}, {5, false, false}, {6, true, false},
                        {28, true, false}, {29, false, false}, {30, true, true}, {100, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Schedule::frequencyRule(t, c.g, 1), c.withSlack) << c.g;
    EXPECT_EQ(Schedule::frequencyRule(t, c.g, 0), c.withoutSlack) << c.g;
  }
  // A range without a frequency: every level in it.
  EXPECT_TRUE(Schedule::frequencyRule({3, {4, 10, 29}, {2}}, 11, -5));
}

TEST_F(InterstitialScheduleTest, StoredFrequencyTestCountsTheMinutesFromTheLastInterstitial) {
  prefs().SetInt(keys::kInterstitialTestNumber, 1);
  prefs().SetInt(keys::kInterstitialMinutes, 3);
  prefs().SetString(keys::kInterstitialLevelRanges, "5,30");
  prefs().SetString(keys::kInterstitialLevelFrequencies, "2,1");
  StrategyValues::state().adTime = 100;
  // Slack is now minus the last ad time minus the stored minutes: 250 - 100 - 180 = -30, so the ad
  // must wait. At 281 it is 1, which is enough.
  EXPECT_EQ(Schedule::slackSeconds(250), 250 - 100 - 180);
  EXPECT_FALSE(Schedule::due(4, 250, -1));  // 3 minutes have not passed
  EXPECT_TRUE(Schedule::due(4, 281, -1));
  EXPECT_TRUE(Schedule::due(30, 101, -1));  // whatever the time
  // The stored "5,30" becomes {4, 29}: each bound is lowered by one, which is why level 4 already
  // counts and level 30 is past the last bound.
  EXPECT_EQ(StrategyValues::current().adLevelRanges, (std::vector<int>{4, 29}));
  // Without the stored test the slack is 10 s.
  prefs().DeleteKey(keys::kInterstitialMinutes);
  EXPECT_EQ(Schedule::slackSeconds(0), 10);
}

}  // namespace
}  // namespace game
