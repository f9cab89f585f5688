// The offerwall and the statistics log in the whole game: a visit to the wall that earned
// currency is paid out as coins exactly once through the treasure box, also when every
// callback comes twice, when the box is tapped twice, when the spend fails, and across a
// restart with the spend unconfirmed; a played level leaves its events in the local log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/offerwall_link.h"
#include "app/stats_link.h"
#include "core/stored_keys.h"
#include "economy/offerwall.h"
#include "economy/offerwall_box_popup.h"
#include "engine/date.h"
#include "platform/prefs.h"
#include "scenario_game.h"
#include "ui/popup.h"
#include "ui/ad_card_screen.h"
#include "core/rewarded_video.h"
#include "economy/ad_director.h"
#include "progress/level_complete_popup.h"
#include "board/puzzle_board.h"

namespace scenario {
namespace {

using game::Offerwall;

class OfferwallScenario : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 4, 0, 0, 0}); }  // a Monday
  void TearDown() override { eng::date::clearStartDay(); }

  void startWith(const plat::OfferwallSettings& s) {
    game.withOfferwall(s);
    game.start("Start2", 0, 3.f);  // connected, content loaded
    ASSERT_NE(Offerwall::current(), nullptr);
    ASSERT_TRUE(Offerwall::placementExists());
  }
  static plat::OfferwallSettings earning(int coins) {
    plat::OfferwallSettings s;
    s.visitEarns = coins;
    return s;
  }
  // Opens the wall and waits for its visit to end and the box to open (or not).
  bool visitWall() {
    if (!Offerwall::current()->openWall()) return false;
    game.advance(5.f);
    return true;
  }
  static bool boxOpen() { return game::Popup::popupNamed(game::OfferwallBoxPopup::kTemplate) != nullptr; }
  int coins() const { return game.store().GetInt(game::keys::kTotalCoins); }
  static constexpr const char* kOtherPopup = "DailyHp";
  int server() const { return game::offerwallService()->serverBalance(); }

  ScenarioGame game;
};

TEST_F(OfferwallScenario, VisitThatEarnedIsPaidOnceAndSpentOnTheServer) {
  startWith(earning(300));
  const int before = coins();
  ASSERT_TRUE(visitWall());
  ASSERT_TRUE(boxOpen());
  EXPECT_FALSE(Offerwall::contentOpen());
  ASSERT_TRUE(game.tap("openbtn"));
  game.tap("box");  // a second tap on the box pays nothing more
  game.advance(3.f);
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(coins(), before + 300);
  EXPECT_EQ(server(), 0);
  EXPECT_EQ(game::offerwallService()->spendsBooked(), 1);
  EXPECT_FALSE(game.store().HasKey(game::keys::kOfferwallPendingSpend));
}

TEST_F(OfferwallScenario, RepeatedCallbacksPayOnce) {
  auto s = earning(300);
  s.repeatCallbacks = true;
  startWith(s);
  const int before = coins();
  ASSERT_TRUE(visitWall());
  ASSERT_TRUE(boxOpen());
  ASSERT_TRUE(game.tap("openbtn"));
  game.advance(3.f);
  EXPECT_EQ(coins(), before + 300);
  EXPECT_EQ(server(), 0);
  EXPECT_EQ(game::offerwallService()->spendsBooked(), 1);
  EXPECT_FALSE(game.store().HasKey(game::keys::kOfferwallPendingSpend));
}

TEST_F(OfferwallScenario, BackKeepsTheBalanceForTheNextVisit) {
  startWith(earning(300));
  const int before = coins();
  ASSERT_TRUE(visitWall());
  ASSERT_TRUE(boxOpen());
  game.back();
  game.advance(1.f);
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(server(), 300);
  ASSERT_TRUE(game.runUntil([] { return Offerwall::current()->service()->isContentReady(); }, 3.f));
  ASSERT_TRUE(visitWall());  // earns 300 more
  ASSERT_TRUE(boxOpen());
  ASSERT_TRUE(game.tap("openbtn"));
  game.advance(3.f);
  EXPECT_EQ(coins(), before + 600);
  EXPECT_EQ(server(), 0);
}

TEST_F(OfferwallScenario, FailedSpendIsNeverPaidTwiceAndIsSpentAfterARestart) {
  auto s = earning(300);
  s.spendFailureRate = 1;
  startWith(s);
  const int before = coins();
  ASSERT_TRUE(visitWall());
  ASSERT_TRUE(game.tap("openbtn"));
  game.advance(3.f);
  EXPECT_EQ(coins(), before + 300);
  EXPECT_EQ(server(), 300);  // the spend failed: the currency is still there
  EXPECT_TRUE(game.store().HasKey(game::keys::kOfferwallPendingSpend));
  // The next visit earns 300 more: nothing is offered while the first spend is unconfirmed.
  ASSERT_TRUE(game.runUntil([] { return Offerwall::current()->service()->isContentReady(); }, 3.f));
  ASSERT_TRUE(visitWall());
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(server(), 600);
  EXPECT_EQ(coins(), before + 300);
  // After a restart the first spend goes through, and the rest is offered once.
  auto again = earning(0);
  game.withOfferwall(again);
  game.restart("Start2", 3.f);
  EXPECT_EQ(coins(), before + 300);
  EXPECT_EQ(server(), 300);
  EXPECT_FALSE(game.store().HasKey(game::keys::kOfferwallPendingSpend));
  ASSERT_TRUE(visitWall());
  ASSERT_TRUE(boxOpen());
  EXPECT_EQ(Offerwall::state().boxCoins, 300);
  ASSERT_TRUE(game.tap("openbtn"));
  game.advance(3.f);
  EXPECT_EQ(coins(), before + 600);
  EXPECT_EQ(server(), 0);
}

TEST_F(OfferwallScenario, CrashBetweenTheGrantAndTheSpendNeitherLosesNorDoublesTheCoins) {
  startWith(earning(300));
  const int before = coins();
  ASSERT_TRUE(visitWall());
  ASSERT_TRUE(game.tap("openbtn"));
  game.advance(0.02f);  // the coins are committed; the spend has not reached the server
  EXPECT_EQ(server(), 300);
  EXPECT_EQ(coins(), before + 300);
  auto again = earning(0);
  game.withOfferwall(again);
  game.restart("Start2", 3.f);
  EXPECT_EQ(coins(), before + 300);
  EXPECT_EQ(server(), 0);
  EXPECT_EQ(game::offerwallService()->spendsBooked(), 1);
  ASSERT_TRUE(visitWall());
  EXPECT_FALSE(boxOpen());
  EXPECT_EQ(coins(), before + 300);
}

TEST_F(OfferwallScenario, SpendTheServerBookedBeforeACrashIsNotTakenAgain) {
  // The last run granted 300 and the server spent them, but its answer was lost.
  game.beforeStart([](plat::Prefs& p) {
    p.SetInt(game::keys::kTotalCoins, 300);
    p.SetString(game::keys::kOfferwallPendingSpend, "earlier-run:300");
  });
  {
    std::ofstream(std::filesystem::path(game.dataDir()) / "offerwall_server.json")
        << R"({"balance":200,"spent":["earlier-run"]})";
  }
  startWith(earning(0));
  EXPECT_EQ(coins(), 300);
  EXPECT_EQ(server(), 200);  // not spent a second time
  EXPECT_FALSE(game.store().HasKey(game::keys::kOfferwallPendingSpend));
  ASSERT_TRUE(visitWall());  // the 200 left are paid out once
  ASSERT_TRUE(boxOpen());
  ASSERT_TRUE(game.tap("openbtn"));
  game.advance(3.f);
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(server(), 0);
}

TEST_F(OfferwallScenario, BoxWaitsWhileAnotherPopupIsOpen) {
  struct Case {
    float otherOpenSeconds;  // after the wall closed
    bool boxOpens;
  };
  for (const Case c : {Case{9.f, true}, Case{100.f, false}}) {
    SCOPED_TRACE(c.otherOpenSeconds);
    startWith(earning(300));
    const int before = coins();
    ASSERT_TRUE(Offerwall::current()->openWall());
    game::Popup::openTemplate(kOtherPopup);  // opened while the player is on the wall
    game.advance(0.1f);
    ASSERT_NE(game::Popup::popupNamed(kOtherPopup), nullptr);
    game.advance(3.4f);  // the wall closed; the balance came; the first check found a popup
    EXPECT_TRUE(Offerwall::state().boxOffered);
    game.advance(c.otherOpenSeconds);
    EXPECT_FALSE(boxOpen());
    if (auto* other = game::Popup::popupNamed(kOtherPopup)) other->closeAnimated(other->node(), 0);
    game.advance(6.f);
    EXPECT_EQ(boxOpen(), c.boxOpens);
    if (c.boxOpens) {
      ASSERT_TRUE(game.tap("openbtn"));
      game.advance(3.f);
    }
    EXPECT_EQ(coins(), before + (c.boxOpens ? 300 : 0));
    EXPECT_EQ(server(), c.boxOpens ? 0 : 300);  // a dropped box keeps the currency on the server
    game.quit();
    std::filesystem::remove(std::filesystem::path(game.dataDir()) / "offerwall_server.json");
  }
}

TEST_F(OfferwallScenario, PlayDaysAreReportedForTheListedCountsOnly) {
  startWith(earning(0));
  std::vector<std::string> sent;
  for (int day = 1; day <= 9; ++day) {
    eng::date::setStartDay({2027, 1, 3 + day, 0, 0, 0});
    Offerwall::reportPlayedDays();
    Offerwall::reportPlayedDays();  // the same day twice counts once
  }
  EXPECT_EQ(game::offerwallService()->trackedEvents(),
            (std::vector<std::string>{"EN_Played2Days:0", "EN_Played3Days:0", "EN_Played4Days:0", "EN_Played5Days:0",
                                      "EN_Played8Days:0"}));
  Offerwall::reportFirstPurchase();
  Offerwall::reportFirstPurchase();
  EXPECT_EQ(game::offerwallService()->trackedEvents().back(), "EN_PurchasedSth:0");
  EXPECT_EQ(game::offerwallService()->trackedEvents().size(), 6u);
}

TEST(StatisticsScenario, PlayedLevelLeavesItsEventsInTheLocalLog) {
  eng::date::setStartDay({2027, 1, 4, 0, 0, 0});
  ScenarioGame game;
  game.withStatistics();
  game.start("Game2", 0, 2.f);
  ASSERT_TRUE(game.swipe("SAW"));
  game.advance(2.f);
  ASSERT_TRUE(game.swipe("WAS"));
  game.advance(4.f);
  ASSERT_EQ(game.store().GetInt("finishnum"), 1);
  ASSERT_NE(game::statisticsSender(), nullptr);
  ASSERT_TRUE(game::statisticsSender()->waitIdle(10));
  std::vector<nlohmann::json> events;
  std::ifstream in(std::filesystem::path(game.dataDir()) / game::kStatsLogFile);
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  std::vector<std::pair<std::string, nlohmann::json>> level;
  for (auto& e : events)
    if (e["event"] == "English" || e["event"] == "NormalLevelPassed_English") level.emplace_back(e["event"], e["params"]);
  ASSERT_EQ(level.size(), 2u);
  EXPECT_EQ(level[0].second, (nlohmann::json{{"1_500", "1"}}));
  EXPECT_EQ(level[1].second, (nlohmann::json{{"group0", "1"}}));
  eng::date::clearStartDay();
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

// The events in the local log, in order: "event:first parameter value".
std::vector<std::string> loggedEvents(const ScenarioGame& game) {
  std::vector<std::string> out;
  std::ifstream in(std::filesystem::path(game.dataDir()) / game::kStatsLogFile);
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    // The coin ledger's lines are written on their own, right after each coin commit (their
    // place among the queued events varies); tests/unit/stats/coin_ledger_test.cpp covers them.
    if (j["event"] == "CoinLedger") continue;
    std::string value;
    for (const auto& [k, v] : j["params"].items()) value = v.get<std::string>();
    out.push_back(j["event"].get<std::string>() + ":" + value);
  }
  return out;
}

TEST(StatisticsScenario, AdsReportTheirVideoAndFullScreenEvents) {
  eng::date::setStartDay({2027, 1, 4, 0, 0, 0});
  ScenarioGame game;
  plat::AdServiceSettings ads;
  ads.seed = 11;
  game.withAds(ads);
  game.withStatistics();
  game.start("Game2", 0, 0.1f);
  game.store().SetInt("finishnum", 4);  // the packaged document: an interstitial after level index 4
  game.store().SetInt("nowL", 4);
  game.store().SetInt("huaciyd", 1);
  game.restart("Game2", 3.f);
  ASSERT_NE(game.board(), nullptr);
  const auto words = game.board()->levelWords;
  for (const auto& w : words) {
    ASSERT_TRUE(game.swipe(w)) << w;
    game.advance(1.5f);
  }
  ASSERT_TRUE(game.runUntil([] { return game::AdCardScreen::openCard() != nullptr; }, 5.f));
  ASSERT_TRUE(game.runUntil([] { return game::AdCardScreen::openCard() && game::AdCardScreen::openCard()->over; }, 30.f));
  ASSERT_TRUE(game.tap("closebtn"));
  ASSERT_TRUE(game.runUntil([] { return game::LevelCompletePopup::current() && game::LevelCompletePopup::current()->nextUsable; }, 8.f));
  ASSERT_TRUE(game.tap("VedioBtn") || game.tap("ButtonWeekVedioBtn"));
  game.advance(0.2f);
  ASSERT_TRUE(game.runUntil([] { return game::AdCardScreen::openCard() && game::AdCardScreen::openCard()->over; }, 30.f));
  ASSERT_TRUE(game.tap("closebtn"));
  game.advance(1.f);
  ASSERT_TRUE(game::statisticsSender()->waitIdle(10));
  EXPECT_EQ(loggedEvents(game), (std::vector<std::string>{"English:5", "NormalLevelPassed_English:5", "FullScreen:Click",
                                                          "Video:Click", "Video:Watch"}));
  eng::date::clearStartDay();
}

}  // namespace
}  // namespace scenario

namespace scenario {
namespace {

TEST(OfferwallAdsScenario, NoReturnInterstitialWhileTheWallIsOpen) {
  eng::date::setStartDay({2027, 1, 4, 0, 0, 0});
  ScenarioGame game;
  plat::AdServiceSettings ads;
  ads.seed = 11;
  game.withAds(ads);
  game.withOfferwall({});  // a visit earns nothing: the wall counts as open afterwards too
  game.start("Game2", 0, 0.1f);
  game.store().SetInt("finishnum", 1);
  game.store().SetInt("nowL", 1);
  game.store().SetInt("huaciyd", 1);
  game.restart("Game2", 3.f);
  // A video first, so that the next return from the background would show an interstitial.
  ASSERT_TRUE(game.runUntil([] { return game::RewardedVideo::available(); }, 5.f));
  ASSERT_TRUE(game::RewardedVideo::show(game::VideoPlacement::Hint, nullptr));
  game.advance(0.1f);
  ASSERT_TRUE(game.runUntil([] { return game::AdCardScreen::openCard() && game::AdCardScreen::openCard()->over; }, 30.f));
  ASSERT_TRUE(game.tap("closebtn"));
  game.advance(3.f);
  ASSERT_TRUE(game::Offerwall::current()->openWall());
  for (int trip = 0; trip < 2; ++trip) {  // during the visit and after it
    game.engine().setPaused(true);
    game.engine().setPaused(false);
    game.advance(3.f);
    EXPECT_EQ(game.node(game::AdDirector::kCoverTemplate), nullptr) << trip;
    EXPECT_EQ(game::AdCardScreen::openCard(), nullptr) << trip;
  }
  EXPECT_TRUE(game::Offerwall::contentOpen());
  eng::date::clearStartDay();
}

}  // namespace
}  // namespace scenario
