// The free gift in the whole game on the game clock: a new install is welcomed on the start
// screen with the strategy's initial coins and offered the next gift a week later; the back key
// before the tap still pays it, once, also when the game was ended before the tap; a player who
// upgraded from the legacy coin store is never offered it; and while the gift is on screen the
// seven-day box waits.
#include <gtest/gtest.h>

#include "config/strategy_values.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "platform/prefs.h"
#include "progress/gift_popup.h"
#include "progress/gift_schedule.h"
#include "progress/seven_day_box_popup.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace scenario {
namespace {

using game::GiftPopup;

class GiftScenario : public ::testing::Test {
 protected:
  void TearDown() override { eng::date::clearStartDay(); }
  // December 2026; the 2nd is a Wednesday.
  static void setDay(int d) { eng::date::setStartDay({2026, 12, d, 0, 0, 0}); }
  static std::string day(int d) { return eng::date::toShortDate({2026, 12, d, 0, 0, 0}); }
  int coins() const { return game.store().GetInt(game::keys::kTotalCoins); }
  static bool giftShown() { return game::Popup::popupNamed(GiftPopup::kTemplate) != nullptr; }
  static bool boxShown() { return game::Popup::popupNamed(game::SevenDayBoxPopup::kTemplate) != nullptr; }

  ScenarioGame game;
};

TEST_F(GiftScenario, ANewInstallIsWelcomedAndOfferedTheNextGiftAWeekLater) {
  setDay(2);
  game.start("Start2", 0, 3.f);
  ASSERT_TRUE(giftShown()) << "top popup " << game::Popup::topName().value_or("none");
  EXPECT_FALSE(boxShown());
  const int welcome = game::StrategyValues::current().initialCoins();
  ASSERT_GT(welcome, 0);
  const int before = coins();
  ASSERT_TRUE(game.tap("giftiamge"));
  game.tap("giftiamge");
  EXPECT_TRUE(game.runUntil([] { return !giftShown(); }, 4)) << "closes by itself after the tap";
  EXPECT_EQ(coins(), before + welcome);
  EXPECT_EQ(game.store().GetString(game::keys::kGiftDay), day(9));

  for (int d : {3, 8}) {
    setDay(d);
    game.restart("Start2", 3.f);
    EXPECT_FALSE(giftShown()) << "day " << d;
  }
  setDay(9);
  game.restart("Start2", 3.f);
  ASSERT_TRUE(giftShown());
  const int weekLater = coins();
  ASSERT_TRUE(game.tap("giftiamge"));
  EXPECT_TRUE(game.runUntil([] { return !giftShown(); }, 4));
  EXPECT_EQ(coins(), weekLater + game::GiftSchedule::kRegularCoins);
}

TEST_F(GiftScenario, TheBackKeyPaysTheGiftOnceEvenAfterARestartBeforeTheTap) {
  setDay(2);
  game.beforeStart([](plat::Prefs& p) {
    p.SetInt(game::keys::kTotalCoins, 100);
    p.SetString(game::keys::kGiftDay, "12/01/2026");
  });
  game.start("Start2", 0, 3.f);
  ASSERT_TRUE(giftShown());
  game.restart("Start2", 3.f);  // ended with the gift on screen: it is offered again
  ASSERT_TRUE(giftShown());
  EXPECT_EQ(coins(), 100);
  game.back();
  game.back();
  EXPECT_TRUE(game.runUntil([] { return !giftShown(); }, 2));
  EXPECT_EQ(coins(), 100 + game::GiftSchedule::kRegularCoins);
  game.restart("Start2", 3.f);
  EXPECT_FALSE(giftShown());
  EXPECT_EQ(coins(), 100 + game::GiftSchedule::kRegularCoins);
}

TEST_F(GiftScenario, APlayerWithLegacyCoinsIsNeverOfferedTheGift) {
  setDay(2);
  game.beforeStart([](plat::Prefs& p) { p.SetInt(game::keys::kLegacyCoins, 500); });
  game.start("Start2", 0, 3.f);
  EXPECT_FALSE(giftShown());
  EXPECT_EQ(coins(), 500);
  for (int d : {2, 9, 20}) {
    setDay(d);
    game.restart("Start2", 3.f);
    EXPECT_FALSE(giftShown()) << "day " << d;
  }
  EXPECT_EQ(coins(), 500);
}

TEST_F(GiftScenario, TheSevenDayBoxWaitsWhileTheGiftIsOffered) {
  setDay(10);
  game.beforeStart([](plat::Prefs& p) {
    p.SetInt(game::keys::kTotalCoins, 100);
    p.SetString(game::keys::kInstallDate, "12/01/2026");
    p.SetString(game::keys::kSevenDayShown, "12/05/2026");  // a day was skipped: the box is due here
    p.SetString(game::keys::kGiftDay, "12/10/2026");
  });
  game.start("Start2", 0, 3.f);
  ASSERT_TRUE(giftShown());
  EXPECT_FALSE(boxShown());
  game.back();
  EXPECT_TRUE(game.runUntil([] { return !giftShown(); }, 2));
  EXPECT_FALSE(boxShown());
  game.restart("Start2", 3.f);
  EXPECT_FALSE(giftShown());
  EXPECT_TRUE(boxShown()) << "the box comes at the next chance";
}

}  // namespace
}  // namespace scenario
