// The seven-day box in the whole game on the game clock: seven days in a row, each opened after
// the day's first finished level and paid once (a second tap, the back key before the gift and
// a restart in between pay nothing more), the eighth day back at day 1; a skipped day opens the
// box on the start screen at day 1; a clock turned back pays nothing; and the video doubling
// today's gift once, through the stand-in ad library calling back twice.
#include <gtest/gtest.h>

#include <string>

#include "board/puzzle_board.h"
#include "core/stored_keys.h"
#include "economy/ad_director.h"
#include "engine/date.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "progress/level_complete_popup.h"
#include "progress/seven_day_box.h"
#include "progress/seven_day_box_popup.h"
#include "level_steps.h"
#include "scenario_game.h"
#include "ui/ad_card_screen.h"
#include "ui/popup.h"

namespace scenario {
namespace {

using game::SevenDayBox;
using game::SevenDayBoxPopup;

class SevenDayScenario : public ::testing::Test {
 protected:
  void TearDown() override { eng::date::clearStartDay(); }
  static void setDay(int d) { eng::date::setStartDay({2026, 12, d, 0, 0, 0}); }
  int coins() const { return game.store().GetInt(game::keys::kTotalCoins); }
  static SevenDayBoxPopup* box() {
    return dynamic_cast<SevenDayBoxPopup*>(game::Popup::popupNamed(SevenDayBoxPopup::kTemplate));
  }
  // An English player on level 10, installed on the 1st; the day is `d`.
  void startOn(int d) {
    setDay(d);
    game.beforeStart([](plat::Prefs& p) {
      p.SetString(game::keys::kInstallDate, "12/01/2026");
      p.SetInt(game::keys::kTotalCoins, 100);  // a player of some days, not a new install
      p.SetInt("finishnum", 10);
      p.SetInt("nowL", 10);
      p.SetInt("huaciyd", 1);
      p.SetInt("hintyd", 1);  // the hint tools' guides were seen too
      p.SetInt("mulhintLV", -1);
      p.SetInt("buykeyyd4_6", -1);
      p.SetInt("havedicyd", 1);
      p.SetInt("rted", 1);  // the rate question after level 15 stays out of the way
      p.SetInt("4_3frogyd", 1);  // level 12 has a frog; its guide was seen
    });
    game.start("Game2", 0, 2.f);
  }
  // Solves the level on the board and presses Next; the box opens if it is due.
  void finishLevel() { scenario::finishLevel(game, 1.5f); }
  // Opens the gift of the open box (tapping twice, and the back key first), closes it; the
  // coins it paid.
  int openAndClose() {
    EXPECT_NE(box(), nullptr);
    if (!box()) return -1;
    game.back();  // not before the gift is opened
    game.advance(0.5f);
    EXPECT_NE(box(), nullptr);
    const int before = coins();
    EXPECT_TRUE(game.tap("giftboxIm"));
    game.tap("giftboxIm");
    game.advance(1.f);
    const int paid = coins() - before;
    EXPECT_TRUE(game.tap("guanbtn"));
    EXPECT_TRUE(game.runUntil([] { return box() == nullptr; }, 3));
    return paid;
  }

  ScenarioGame game;
};

TEST_F(SevenDayScenario, SevenDaysInARowAndTheRowAgainEachDayPaidOnce) {
  startOn(2);
  for (int day = 0; day < 8; ++day) {
    SCOPED_TRACE(day);
    if (day > 0) {
      setDay(2 + day);
      game.restart("Game2", 2.f);
    }
    EXPECT_EQ(box(), nullptr) << "the box waits for the day's first finished level";
    finishLevel();
    EXPECT_EQ(openAndClose(), SevenDayBox::kCoins[static_cast<std::size_t>(day % 7)]);
    // The game reopened the same day: the next level opens no box and nothing pays.
    const int after = coins();
    game.restart("Game2", 2.f);
    EXPECT_FALSE(SevenDayBox::due());
    EXPECT_EQ(SevenDayBox::openGift(nullptr), 0);
    EXPECT_EQ(coins(), after);
  }
  EXPECT_EQ(game.store().GetInt(game::keys::kSevenDayStreak), 8);
}

TEST_F(SevenDayScenario, ASkippedDayOpensTheBoxOnTheStartScreenAtDayOne) {
  startOn(2);
  for (int d : {2, 3, 4}) {
    setDay(d);
    game.restart("Game2", 2.f);
    finishLevel();
    ASSERT_GT(openAndClose(), 0);
  }
  setDay(6);  // the 5th passed without the game
  game.restart("Start2", 3.f);
  ASSERT_NE(box(), nullptr) << "a skipped day opens the box on the start screen";
  EXPECT_EQ(openAndClose(), 30);
}

TEST_F(SevenDayScenario, AClockTurnedBackPaysNothing) {
  startOn(10);
  finishLevel();
  ASSERT_EQ(openAndClose(), 30);
  const int after = coins();
  setDay(9);
  game.restart("Game2", 2.f);
  finishLevel();
  EXPECT_EQ(box(), nullptr);
  EXPECT_FALSE(SevenDayBox::canOpen());
  setDay(10);
  game.restart("Start2", 3.f);
  EXPECT_EQ(box(), nullptr);
  EXPECT_GE(coins(), after);
  const int before = coins();
  EXPECT_EQ(SevenDayBox::openGift(nullptr), 0);
  EXPECT_EQ(coins(), before);
  setDay(11);
  game.restart("Game2", 2.f);
  finishLevel();
  EXPECT_EQ(openAndClose(), 40);
}

TEST_F(SevenDayScenario, TheVideoDoublesTodaysGiftOnce) {
  plat::AdServiceSettings ads;
  ads.seed = 11;
  ads.repeatCallbacks = true;
  game.withAds(ads);
  startOn(3);
  ASSERT_TRUE(game.runUntil([] { return game::AdDirector::state().ready; }, 5));
  finishLevel();
  // An interstitial may come between the level and the box.
  if (game::AdCardScreen::openCard()) {
    ASSERT_TRUE(game.runUntil([] { return game::AdCardScreen::openCard() && game::AdCardScreen::openCard()->over; }, 30));
    ASSERT_TRUE(game.tap("closebtn"));
    game.advance(1.f);
  }
  ASSERT_NE(box(), nullptr);
  const int before = coins();
  ASSERT_TRUE(game.tap("giftboxIm"));
  game.advance(1.f);
  ASSERT_EQ(coins(), before + 30);
  ASSERT_TRUE(game.runUntil([this] { return game.node("DoubleRewardVideoBtn") && game.node("DoubleRewardVideoBtn")->activeInHierarchy(); }, 5));
  ASSERT_TRUE(game.tap("DoubleRewardVideoBtn"));
  game.advance(0.2f);
  ASSERT_NE(game::AdCardScreen::openCard(), nullptr);
  ASSERT_TRUE(game.runUntil([] { return game::AdCardScreen::openCard() && game::AdCardScreen::openCard()->over; }, 30));
  ASSERT_TRUE(game.tap("closebtn"));
  game.advance(3.f);
  EXPECT_EQ(coins(), before + 60) << "the repeated callback pays nothing more";
  auto video = game.node("DoubleRewardVideoBtn");
  EXPECT_TRUE(video == nullptr || !video->activeInHierarchy()) << "doubled once";
  EXPECT_TRUE(game.tap("guanbtn"));
  game.restart("Game2", 2.f);
  EXPECT_EQ(SevenDayBox::payDouble(nullptr), 0);
  EXPECT_EQ(coins(), before + 60);
}

}  // namespace
}  // namespace scenario
