// The statistics reports: what each sends, the level ranges, the level-video test players, the
// test-mode trace, and the JSON line an event becomes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/stats_link.h"
#include "core/core_hooks.h"
#include "core/game_state.h"
#include "core/shared_state.h"
#include "core/statistics.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"

namespace game {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Each test calls a Statistics report and compares what comes out on two channels: events, which
// the statistics sink appends to `sent`, and trace lines, which the gaevent hook appends to
// `trace`. The prefs decide part of the output and are shared by the whole process, so they are
// wiped before and after each test. Both hooks must be in place before a report runs. Neither
// vector empties itself, so a test with several steps clears them between steps to see only the
// latest report.
class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs().DeleteAll();
    statisticsSink().send = [this](const StatEvent& e) { sent.push_back(e); };
    coreHooks().gaevent = [this](const std::string& t) { trace.push_back(t); };
  }
  void TearDown() override { prefs().DeleteAll(); }
  static plat::Prefs& prefs() { return plat::Prefs::shared(); }
  // Stores the two prefs that make the reports send their extra test event. The reports show the
  // variant one higher than it is stored: 0 comes out as "1" and 1 as "2".
  void makeTestPlayer(int variant) {
    prefs().SetInt(keys::kLevelVideoTestUser, 1);
    prefs().SetInt(keys::kLevelVideoType, variant);
  }
  GameState state;
  std::vector<StatEvent> sent;
  std::vector<std::string> trace;
};

TEST_F(StatisticsTest, PurchaseReportsPriceAndTheReportingCoinTable) {
  // The expected value is the price and the coin count joined by an underscore. Packs 9, 15 and 18
  // share the price 1.99, so only the coin part (1000, 1100, 10000) tells a wrong table row from
  // the right one.
  const std::pair<int, const char*> cases[] = {{0, "0.99_250"}, {7, "99.99_75000"}, {9, "1.99_1000"},
                                               {15, "1.99_1100"}, {18, "1.99_10000"}};
  for (const auto& [pack, value] : cases) {
    sent.clear();
    Statistics::reportPurchase(pack);
    ASSERT_EQ(sent.size(), 1u) << pack;
    EXPECT_EQ(sent[0], (StatEvent{"Purchase", {{"PurchasePrice_Coin", value}}})) << pack;
  }
}

TEST_F(StatisticsTest, PurchaseOutsideTheTableSendsNothing) {
  // -1 and 19 lie just outside the packs 0 to 18, so an index check that is off by one at either
  // end shows up here.
  for (int pack : {-1, 19, 1000}) Statistics::reportPurchase(pack);
  EXPECT_TRUE(sent.empty());
}

TEST_F(StatisticsTest, LevelRangesFileEveryLevelInsideItsOwnRange) {
  struct Case {
    int level;  // the finished level's number (index + 1)
    const char* range;
    const char* group;
  };
  // The cases sit on both sides of each kind of border. Ranges are blocks of 500 that start at 1,
  // so 500 still belongs to "1_500" and 501 opens the next. Groups turn at other places: 94 is in
  // group0 and 95 in group1, while 500 and 501 share group5.
  const Case cases[] = {{1, "1_500", "group0"},          {94, "1_500", "group0"},     {95, "1_500", "group1"},
                        {500, "1_500", "group5"},        {501, "501_1000", "group5"}, {1000, "501_1000", "group10"},
                        {1234, "1001_1500", "group12"}, {1501, "1501_2000", "group15"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Statistics::levelRange(c.level), c.range) << c.level;
    EXPECT_EQ(Statistics::levelGroup(c.level), c.group) << c.level;
  }
}

TEST_F(StatisticsTest, FinishedLevelSendsTheLanguageEventAndItsGroupEvent) {
  SharedState::state().testMode = true;
  SharedState::state().language = 0;
  // The argument is the level's zero-based index, and the reports carry the number: 1233 is sent
  // as "1234", which falls in range 1001_1500 and group12. In the trace the language name is also
  // put before the range, while the sent event has the bare range as its parameter name.
  Statistics::reportLevelComplete(1233);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (StatEvent{"English", {{"1001_1500", "1234"}}}));
  EXPECT_EQ(sent[1], (StatEvent{"NormalLevelPassed_English", {{"group12", "1234"}}}));
  EXPECT_EQ(trace, (std::vector<std::string>{"Flurry:English:English1001_1500:1234", "NormalLevelPassed_English:group12:1234"}));
  sent.clear();
  SharedState::state().language = 1;
  // Index 499 is level 500, the last one of the first range; filing by the range of 501 would show
  // an index that was raised twice.
  Statistics::reportLevelComplete(499);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].name, SharedState::kLanguageNames[1]);
  EXPECT_EQ(sent[0].parameters, (Params{{"1_500", "500"}}));
}

TEST_F(StatisticsTest, OnlyLevelVideoTestPlayersSendTheTestEvents) {
  struct Case {
    const char* what;
    // Held as a function because the same report runs twice for each case, once for an ordinary
    // player and once for a test player.
    std::function<void()> report;
    StatEvent plain;
    StatEvent forTestPlayers;  // with variant 1 stored (reported as "2")
  };
  const Case cases[] = {
      {"click", [] { Statistics::reportVideo(VideoReport::Click); }, {"Video", {{"VideoType", "Click"}}},
       {"zTest_V5.6_LevelTestVideo", {{"2", "Click"}}}},
      {"watch", [] { Statistics::reportVideo(VideoReport::Watch); }, {"Video", {{"VideoType", "Watch"}}},
       {"zTest_V5.6_LevelTestVideo", {{"2", "Watch"}}}},
      {"skip", [] { Statistics::reportVideo(VideoReport::Skip); }, {"Video", {{"VideoType", "Skip"}}},
       {"zTest_V5.6_LevelTestVideo", {{"2", "Skip"}}}},
      {"shown", [] { Statistics::reportFullScreenShown(); }, {"FullScreen", {{"FullScreenType", "Click"}}},
       {"zTest_V5.6_LevelTestFullScreenADS", {{"2", "Click"}}}},
      {"clicked", [] { Statistics::reportFullScreenClicked(); }, {"FullScreen", {{"FullScreenType", "Skip"}}},
       {"zTest_V5.6_LevelTestFullScreenADS", {{"2", "Skip"}}}},
      {"purchase", [] { Statistics::reportPurchase(7); }, {"Purchase", {{"PurchasePrice_Coin", "99.99_75000"}}},
       {"zTest_V5.6_LevelTestPurchase", {{"2", "99.99_75000"}}}},
  };
  for (const Case& c : cases) {
    // The case before left its player marked as a test player. Without this wipe the first half
    // would get two events instead of one.
    prefs().DeleteAll();
    sent.clear();
    c.report();
    EXPECT_EQ(sent, std::vector<StatEvent>{c.plain}) << c.what << " (not a test player)";
    makeTestPlayer(1);
    sent.clear();
    c.report();
    // Comparing whole vectors also fixes the order: the plain event comes first and the test event
    // follows it.
    EXPECT_EQ(sent, (std::vector<StatEvent>{c.plain, c.forTestPlayers})) << c.what << " (test player)";
  }
}

TEST_F(StatisticsTest, ClaimAndUserTypeReports) {
  // Variant 0 is reported as Group "1". The claim button reports stay single events even for a
  // test player.
  makeTestPlayer(0);
  Statistics::reportClaimButton(false);
  Statistics::reportClaimButton(true);
  Statistics::reportLevelVideoUserType();
  EXPECT_EQ(sent, (std::vector<StatEvent>{{"ClaimButtonTap", {{"which", "Claim"}}},
                                          {"ClaimButtonTap", {{"which", "Watch"}}},
                                          {"zTest_V5.6_LevelTestPlayers", {{"Group", "1"}}}}));
}

TEST_F(StatisticsTest, DesignTraceNamesThePlaceOfTheVideoUnlessTheKeyExists) {
  SharedState::state().videoPlacement = 2;
  Statistics::reportVideo(VideoReport::Click);
  EXPECT_EQ(trace, (std::vector<std::string>{"Flurry:Video:Click", "Video:Click:Video Icon"}));
  trace.clear();
  // With this key stored, the line that names the place is left out and only the "Flurry" line
  // remains.
  prefs().SetInt(keys::kRubbishUsers, 1);
  Statistics::reportVideo(VideoReport::Watch);
  EXPECT_EQ(trace, (std::vector<std::string>{"Flurry:Video:Watch"}));
}

TEST_F(StatisticsTest, WithoutASinkEventsAreDropped) {
  // Calling an empty std::function throws std::bad_function_call, so a report has to check the
  // sink before it sends. The trace goes through a hook of its own and does not depend on the
  // sink.
  statisticsSink().send = nullptr;
  Statistics::reportPurchase(3);  // must not crash or throw
  Statistics::reportLevelComplete(4);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(trace.size(), 3u);  // the trace still runs
}

TEST_F(StatisticsTest, EventLineIsOneJsonObjectWithTextParameters) {
  const std::string line =
      statisticsLine({"NormalLevelPassed_English", {{"group12", "1234"}}}, "ab-7", "2027-01-04 09:30:00");
  // Readers split the log at line ends, so a line break inside an event would cut it into two
  // broken lines.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["id"], "ab-7");
  EXPECT_EQ(j["time"], "2027-01-04 09:30:00");
  EXPECT_EQ(j["event"], "NormalLevelPassed_English");
  EXPECT_EQ(j["params"]["group12"], "1234");
  // Text that is not UTF-8 still gives a valid line.
  EXPECT_FALSE(nlohmann::json::parse(statisticsLine({"x\xff", {}}, "1", "t"), nullptr, false).is_discarded());
}

}  // namespace
}  // namespace game
