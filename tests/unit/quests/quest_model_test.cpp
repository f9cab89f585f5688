// The quest model: the goal, coin and grade rules of the ladders, the weekend window by the
// game clock, the feeds, and claims that pay once whatever the player or the clock does.
#include <gtest/gtest.h>

#include "../economy/economy_env.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "app/options.h"
#include "engine/date.h"
#include "progress/quest_model.h"
#include "progress/quest_panel.h"
#include "progress/weekend_widget.h"
#include "config/strategy_values.h"

namespace game::test {
namespace {

using Q = Quest;

class QuestModelTest : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    SharedState::setLanguage(0);
    prefs().SetInt(keys::kMaxEnglishLevels, 930);
    claimable = eng::Subscription<>(QuestModel::state().onClaimable, [this] { ++claimSignals; });
  }
  void TearDown() override {
    eng::date::clearFixedNow();
    EconomyEnv::TearDown();
  }
  // The clock fixed at noon of that day.
  void day(const char* yyyyMmDd) {
    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(app::readDayText(yyyyMmDd, y, m, d)) << yyyyMmDd;
    eng::date::setFixedNow(eng::DateTime{y, m, d, 12, 0, 0});
  }
  void finished(int n) { prefs().SetInt(keys::kFinishedLevels[0], n); }
  int coins() const { return CoinWallet::balance(); }
  int claim(Quest q) { return QuestModel::claim(q, [](int c) { CoinWallet::changeCoins(c); }); }

  int claimSignals = 0;
  eng::Subscription<> claimable;
};

struct Ladder {
  Quest q;
  std::vector<int> goals;  // from a fresh start, each the next of the one before
};

TEST_F(QuestModelTest, LaddersFromAFreshStartClimbByTheirRules) {
  const Ladder ladders[] = {
      {Q::Coin, {1000, 2000, 5000, 10000, 20000, 30000}},
      {Q::Frog, {5, 10, 20, 40, 60, 100, 150, 200}},
      {Q::LetterFrequency, {5, 10, 20, 50, 80, 120, 160, 200, 250, 300}},
      {Q::DailyChallenge, {5, 10, 15, 20}},
      {Q::Level, {30, 80, 150, 250, 400, 600, 800, 1000, 1400, 1800, 2000, 2600, -1}},
      {Q::Tree, {150, 350, 650, 1400, 3000, 4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 22000, -1}},
  };
  for (const Ladder& l : ladders) {
    SCOPED_TRACE(static_cast<int>(l.q));
    int g = QuestModel::nextGoal(l.q, 0, 0);
    for (int expected : l.goals) {
      EXPECT_EQ(g, expected);
      if (g < 0) break;
      g = QuestModel::nextGoal(l.q, g, 0);
    }
  }
}

TEST_F(QuestModelTest, LevelAndLeafLaddersStartAboveTheProgress) {
  EXPECT_EQ(QuestModel::nextGoal(Q::Level, 0, 29), 30);
  EXPECT_EQ(QuestModel::nextGoal(Q::Level, 0, 30), 80);
  EXPECT_EQ(QuestModel::nextGoal(Q::Level, 0, 2600), -1);
  EXPECT_EQ(QuestModel::nextGoal(Q::Tree, 0, 700), 1400);
  EXPECT_EQ(QuestModel::nextGoal(Q::Tree, 0, 22000), -1);
}

struct Reward {
  Quest q;
  int goal, coins, grade;
};

TEST_F(QuestModelTest, RewardsAndGradesFollowTheTable) {
  const Reward table[] = {
      {Q::LetterFrequency, 5, 20, 0}, {Q::LetterFrequency, 20, 30, 2}, {Q::LetterFrequency, 50, 50, 3},
      {Q::LetterFrequency, 250, 100, 8}, {Q::Frog, 5, 10, 0}, {Q::Frog, 60, 30, 4}, {Q::Frog, 150, 40, 6},
      {Q::Frog, 250, 50, 8}, {Q::Coin, 2000, 20, 1}, {Q::Coin, 5000, 20, 2}, {Q::Coin, 10000, 50, 3},
      {Q::Coin, 30000, 100, 5}, {Q::DailyChallenge, 5, 20, 0}, {Q::DailyChallenge, 40, 50, 7},
      {Q::Level, 30, 10, 0}, {Q::Level, 2600, 200, 11}, {Q::Tree, 150, 10, 0}, {Q::Tree, 12000, 100, 9}, {Q::Tree, 14000, 100, 10},
      {Q::Level, 31, -1, 0},  // a goal that is not in the table pays nothing
  };
  for (const Reward& r : table) {
    SCOPED_TRACE(std::to_string(static_cast<int>(r.q)) + " goal " + std::to_string(r.goal));
    EXPECT_EQ(QuestModel::rewardFor(r.q, r.goal), r.coins);
    EXPECT_EQ(QuestModel::gradeFor(r.q, r.goal, 0), r.grade);
  }
  EXPECT_EQ(QuestModel::gradeFor(Q::Coin, 1000, 4), 4) << "goal 1000 keeps the grade";
}

TEST_F(QuestModelTest, WeekendGoalByProgress) {
  EXPECT_EQ(QuestModel::weekendGoalFor(100, 930), 50);
  EXPECT_EQ(QuestModel::weekendGoalFor(480, 930), 40);
  EXPECT_EQ(QuestModel::weekendGoalFor(600, 930), 30);
  EXPECT_EQ(QuestModel::weekendGoalFor(900, 930), -1);
}

TEST_F(QuestModelTest, InitSetsUpOnceAndKeepsSurvivingGoals) {
  ASSERT_TRUE(QuestModel::offered());
  finished(29);
  QuestModel::init();
  EXPECT_EQ(QuestModel::goal(Q::Level), 30);
  EXPECT_EQ(QuestModel::goal(Q::Coin), 1000);
  EXPECT_EQ(QuestModel::news(), 1);
  // A second init changes nothing.
  prefs().SetInt(keys::kQuestCoinGoal, 5000);
  QuestModel::init();
  EXPECT_EQ(QuestModel::goal(Q::Coin), 5000);
  // Switched off and on: the unclaimed coin goal is not skipped.
  QuestModel::clear();
  EXPECT_EQ(QuestModel::goal(Q::Level), -1);
  QuestModel::init();
  EXPECT_EQ(QuestModel::goal(Q::Coin), 5000);
  EXPECT_EQ(QuestModel::goal(Q::Level), 30);
}

TEST_F(QuestModelTest, FeedsCountInEnglishOnlyAndSignalAtTheGoal) {
  QuestModel::init();
  prefs().SetInt(keys::kQuestLetterGoal, 2);
  QuestModel::addLetterFrequency();
  EXPECT_EQ(claimSignals, 0);
  QuestModel::add("TotalLetter", 1);
  EXPECT_EQ(claimSignals, 1);
  EXPECT_EQ(QuestModel::progress(Q::LetterFrequency), 2);
  QuestModel::addCoinsSpent(50);
  QuestModel::addFrog();
  QuestModel::addDailyChallenge();
  EXPECT_EQ(prefs().GetInt(keys::kQuestCoinsSpent), 50);
  EXPECT_EQ(prefs().GetInt(keys::kQuestFrogsCaught), 1);
  EXPECT_EQ(prefs().GetInt(keys::kQuestDailyCleared), 1);
  SharedState::setLanguage(1);
  QuestModel::addCoinsSpent(50);
  QuestModel::addLetterFrequency();
  EXPECT_EQ(prefs().GetInt(keys::kQuestCoinsSpent), 50);
  EXPECT_EQ(prefs().GetInt(keys::kQuestLettersUsed), 2);
}

TEST_F(QuestModelTest, ALadderIsClaimedOnceAndMovesFromItsGoal) {
  QuestModel::init();
  prefs().SetInt(keys::kQuestLettersUsed, 12);  // past two goals
  ASSERT_TRUE(QuestModel::claimable(Q::LetterFrequency));
  EXPECT_EQ(claim(Q::LetterFrequency), 20);  // goal 5
  EXPECT_EQ(QuestModel::goal(Q::LetterFrequency), 10);
  EXPECT_EQ(claim(Q::LetterFrequency), 25);  // goal 10, still reached
  EXPECT_EQ(QuestModel::goal(Q::LetterFrequency), 20);
  // A double tap on the last claim: the goal is no longer reached, nothing is paid.
  EXPECT_EQ(claim(Q::LetterFrequency), -1);
  EXPECT_EQ(coins(), 45);
  EXPECT_EQ(QuestModel::goal(Q::LetterFrequency), 20);
}

TEST_F(QuestModelTest, TheClaimAndItsPayoutAreCommittedTogether) {
  QuestModel::init();
  prefs().SetInt(keys::kQuestFrogsCaught, 5);
  prefs().flush();
  ASSERT_EQ(prefs().pendingWrites(), 0u);
  EXPECT_EQ(claim(Q::Frog), 10);
  // Nothing is left for a later commit: a restart now finds both the coins and the next goal.
  EXPECT_EQ(prefs().pendingWrites(), 0u);
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 10);
  EXPECT_EQ(prefs().GetInt(keys::kQuestFrogGoal), 10);
}

TEST_F(QuestModelTest, TheLastGoalOfALadderEndsIt) {
  QuestModel::init();
  prefs().SetInt(keys::kQuestLevelGoal, 2600);
  finished(2650);
  EXPECT_EQ(claim(Q::Level), 200);
  EXPECT_EQ(QuestModel::goal(Q::Level), -1);
  EXPECT_EQ(QuestModel::goalAfterClaim(Q::Level), -1);
  EXPECT_EQ(claim(Q::Level), -1);
}

TEST_F(QuestModelTest, WeekendCountedOverAWeekendAndClaimedOnce) {
  finished(100);
  day("2026-12-26");  // a Saturday
  QuestModel::initWeekend();
  ASSERT_TRUE(QuestModel::weekendRunning());
  EXPECT_EQ(QuestModel::weekendGoal(), 50);
  EXPECT_EQ(prefs().GetString(keys::kWeekendStart), "12/26/2026");
  EXPECT_EQ(QuestModel::news(), 1);
  finished(130);
  day("2026-12-27");  // Sunday: the same weekend, progress carries on
  QuestModel::setNews(0);
  QuestModel::initWeekend();
  EXPECT_EQ(QuestModel::news(), 0);
  EXPECT_EQ(QuestModel::weekendProgress(), 30);
  EXPECT_FALSE(QuestModel::claimable(Q::Weekend));
  finished(150);
  ASSERT_TRUE(QuestModel::claimable(Q::Weekend));
  EXPECT_EQ(claim(Q::Weekend), 100);
  EXPECT_EQ(claim(Q::Weekend), -1) << "a second tap pays nothing";
  EXPECT_EQ(prefs().GetString(keys::kWeekendStart), "12/28/2026");
  EXPECT_EQ(prefs().GetInt(keys::kWeekendClaims), 1);
  // Sunday again after the claim (a restart, or the clock turned back a day): hidden.
  QuestModel::initWeekend();
  EXPECT_FALSE(QuestModel::weekendRunning());
  EXPECT_EQ(QuestModel::weekendGoal(), -1);
  // The clock turned back to the Saturday: still nothing to claim.
  day("2026-12-26");
  QuestModel::initWeekend();
  EXPECT_FALSE(QuestModel::claimable(Q::Weekend));
  EXPECT_EQ(claim(Q::Weekend), -1);
  EXPECT_EQ(coins(), 100);
  // The next weekend starts afresh from the progress then.
  day("2027-01-02");
  QuestModel::initWeekend();
  EXPECT_TRUE(QuestModel::weekendRunning());
  EXPECT_EQ(QuestModel::weekendProgress(), 0);
}

TEST_F(QuestModelTest, AWeekendStartingOnSundayEndsOnTuesdayWhenClaimed) {
  finished(480);
  day("2026-12-27");
  QuestModel::initWeekend();
  EXPECT_EQ(QuestModel::weekendGoal(), 40);
  finished(520);
  EXPECT_EQ(claim(Q::Weekend), 100);
  EXPECT_EQ(prefs().GetString(keys::kWeekendStart), "12/29/2026");
}

TEST_F(QuestModelTest, NoWeekendQuestOnWeekdaysOrNearTheLastLevel) {
  day("2026-12-23");
  QuestModel::initWeekend();
  EXPECT_FALSE(QuestModel::weekendRunning());
  EXPECT_EQ(QuestModel::goal(Q::Weekend), -1);
  finished(900);
  day("2026-12-26");
  QuestModel::initWeekend();
  EXPECT_EQ(QuestModel::weekendGoal(), -1);
  EXPECT_FALSE(prefs().HasKey(keys::kWeekendGoal));
}

TEST_F(QuestModelTest, AnUnreadableWeekendDateStartsANewWeekendWithALogLine) {
  prefs().SetString(keys::kWeekendStart, "not a date");
  day("2026-12-26");
  QuestModel::initWeekend();
  EXPECT_TRUE(QuestModel::weekendRunning());
  EXPECT_EQ(prefs().GetString(keys::kWeekendStart), "12/26/2026");
  EXPECT_EQ(logsWith("[quest]"), 1);
}

TEST_F(QuestModelTest, ARestoreKeepsTheWeekendProgress) {
  finished(100);
  day("2026-12-26");
  QuestModel::initWeekend();
  finished(107);
  EXPECT_EQ(QuestModel::weekendProgress(), 7);
  finished(300);  // the account brought more levels
  QuestModel::refreshAfterRestore();
  EXPECT_EQ(prefs().GetInt(keys::kWeekendBaseline), 293);
  EXPECT_EQ(QuestModel::weekendProgress(), 7);
  EXPECT_EQ(QuestModel::goal(Q::Level), 400);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(WeekendWidgetRules, ShowsAtEachFifthBelowTheGoal) {
  // Goal 50, steps of 10: at 0, 10, 20, 30 and 40 levels of progress, not at 50.
  std::vector<int> shown;
  for (int p = 0; p <= 55; ++p)
    if (WeekendWidget::showsAt(p, 50, 10)) shown.push_back(p);
  EXPECT_EQ(shown, (std::vector<int>{0, 10, 20, 30, 40}));
  EXPECT_FALSE(WeekendWidget::showsAt(0, 0, 0)) << "no goal";
  EXPECT_TRUE(WeekendWidget::showsAt(0, 4, 0)) << "a goal under five: at the start only";
  EXPECT_FALSE(WeekendWidget::showsAt(2, 4, 0));
  EXPECT_FLOAT_EQ(WeekendWidget::fillFor(25, 10), 0.4f);
  EXPECT_FLOAT_EQ(WeekendWidget::fillFor(60, 10), 1.f);
  EXPECT_FLOAT_EQ(WeekendWidget::fillFor(3, 0), 0.f);
}

}  // namespace
}  // namespace game::test


namespace game::test {
namespace {

TEST_F(QuestModelTest, PanelRowsWeekendFirstThenClaimableLaddersThenTheRest) {
  day("2026-12-26");
  finished(29);
  QuestModel::init();
  QuestModel::initWeekend();
  finished(40);                                  // level goal 30 reached
  prefs().SetInt(keys::kQuestCoinsSpent, 1500);  // coin goal 1000 reached
  // The frog row waits for the frog quest, the daily row for the daily challenge, the
  // letter row for the end of the letter-frequency guide.
  const bool frog = StrategyValues::current().frogQuestActive();
  std::vector<Quest> expected{Q::Weekend, Q::Level, Q::Coin, Q::Tree};
  if (frog) expected.push_back(Q::Frog);
  EXPECT_EQ(QuestPanel::rowOrder(), expected);
  prefs().SetInt(keys::kLetterFrequencyGuide, -1);
  SharedState::setDailyGame(true);
  expected.push_back(Q::LetterFrequency);
  expected.push_back(Q::DailyChallenge);
  EXPECT_EQ(QuestPanel::rowOrder(), expected);
  // A finished ladder has no row; without a weekend quest the claimable ladders lead.
  prefs().SetInt(keys::kQuestLevelGoal, -1);
  day("2026-12-23");
  QuestModel::initWeekend();
  expected.erase(expected.begin(), expected.begin() + 2);
  EXPECT_EQ(QuestPanel::rowOrder(), expected);
}

}  // namespace
}  // namespace game::test
