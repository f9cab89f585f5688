// The rewarded-video offers in the whole game, on the stand-in ad library, store and
// offerwall: what follows the shop when it is left through its close button (the rate-for-coins
// popup five times for a player far enough, then the free-coins popup), the rate button paying
// once, and the ad button leading through the free-coins popup to a video paid once and to the
// offerwall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/player_strategy.h"
#include "core/stored_keys.h"
#include "economy/ad_director.h"
#include "economy/coin_shop.h"
#include "economy/free_coins_button.h"
#include "economy/free_coins_popup.h"
#include "economy/offerwall.h"
#include "engine/date.h"
#include "platform/prefs.h"
#include "scenario_game.h"
#include "shell/rate_coins_popup.h"
#include "ui/ad_card_screen.h"
#include "ui/popup.h"

namespace scenario {
namespace {

using game::CoinShop;
using game::FreeCoinsPopup;
using game::Popup;
using game::RateCoinsPopup;

class VideoOfferScenario : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 6, 0, 0, 0}); }  // a Wednesday
  void TearDown() override { eng::date::clearStartDay(); }

  // An English player with `finished` levels and 40 coins; `more` adds to the store.
  void startWith(int finished, std::function<void(plat::Prefs&)> more = {}) {
    game.withStore({});
    game.withAds({});
    game.withOfferwall({});
    game.beforeStart([finished, more](plat::Prefs& p) {
      p.SetInt("finishnum", finished);
      p.SetInt("nowL", finished);
      p.SetInt("huaciyd", 1);
      p.SetInt("havedicyd", 1);
      p.SetInt("hintyd", 1);
      p.SetInt("mulhintLV", -1);
      p.SetInt("buykeyyd4_6", -1);
      p.SetString(game::keys::kDailyDate, "01/06/2027");
      p.SetInt(game::keys::kTotalCoins, 40);
      p.SetInt(game::keys::kOfferRunsToday, 5);
      // Each case starts as a player never asked to rate (the data folder is kept).
      p.DeleteKey(game::keys::kRateCoinsShown);
      p.DeleteKey(game::keys::kRated);
      if (more) more(p);
    });
    game.start("Game2", 0, 3.f);
    ASSERT_NE(game.board(), nullptr);
    ASSERT_TRUE(game.runUntil([] { return game::AdDirector::state().ready && game::AdDirector::state().videoLoaded; }, 5.f));
  }
  // Opens the shop from the coin badge and leaves it through its close button; the name of
  // the popup that follows ("" when none).
  std::string leaveShop() {
    if (!game.tap("shop")) return "no shop button";
    game.advance(0.6f);
    CoinShop* shop = CoinShop::openShop();
    if (!shop || !game.tap(shop->node()->find("guanbtn"))) return "no shop";
    game.advance(1.f);
    for (const char* name : {RateCoinsPopup::kTemplate, FreeCoinsPopup::kTemplate})
      if (Popup::popupNamed(name)) return name;
    return "";
  }
  // Closes the top popup with the back key.
  void closeTop() {
    game.back();
    game.advance(1.f);
  }
  int coins() const { return game.store().GetInt(game::keys::kTotalCoins); }

  ScenarioGame game;
};

TEST_F(VideoOfferScenario, LeavingTheShopAsksForARatingFiveTimesThenOffersFreeCoins) {
  struct Case {
    const char* what;
    int finished;
    bool rated;
    std::vector<std::string> follows;  // after each leaving
  };
  const std::string rate = RateCoinsPopup::kTemplate, free = FreeCoinsPopup::kTemplate;
  const Case cases[] = {
      // Finished levels only grow on one data folder: the cases go up.
      {"74 levels", 74, false, {free, free}},
      {"75 levels", 75, false, {rate}},
      {"80 levels, not rated", 80, false, {rate, rate, rate, rate, rate, free, free}},
      {"80 levels, rated", 80, true, {free, free}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool rated = c.rated;
    startWith(c.finished, [rated](plat::Prefs& p) {
      if (rated) p.SetInt(game::keys::kRated, 1);
    });
    ASSERT_EQ(game.store().GetInt("finishnum"), c.finished);
    for (std::size_t i = 0; i < c.follows.size(); ++i) {
      EXPECT_EQ(leaveShop(), c.follows[i]) << "leaving " << i + 1;
      closeTop();
    }
    EXPECT_EQ(coins(), 40);  // only the rate button pays
    game.quit();
  }
}

TEST_F(VideoOfferScenario, ABrokenCountOfRatingOffersCountsAsTheFirst) {
  startWith(80, [](plat::Prefs& p) { p.SetInt(game::keys::kRateCoinsShown, -7); });
  EXPECT_EQ(leaveShop(), RateCoinsPopup::kTemplate);
  EXPECT_EQ(game.store().GetInt(game::keys::kRateCoinsShown), 1);
}

TEST_F(VideoOfferScenario, TheRateButtonPaysTwoHundredOnceAndIsNotAskedAgain) {
  startWith(80);
  ASSERT_EQ(leaveShop(), RateCoinsPopup::kTemplate);
  const int given = game.store().GetInt(game::keys::kCoinsGiven);
  ASSERT_TRUE(game.tap("ratebtn"));
  game.tap("ratebtn");
  game.advance(2.f);
  EXPECT_EQ(Popup::popupNamed(RateCoinsPopup::kTemplate), nullptr);
  EXPECT_EQ(coins(), 40 + RateCoinsPopup::kRewardCoins);
  EXPECT_EQ(game.store().GetInt(game::keys::kCoinsGiven), given + RateCoinsPopup::kRewardCoins);
  EXPECT_EQ(game.store().GetInt(game::keys::kRated), 1);
  EXPECT_EQ(leaveShop(), FreeCoinsPopup::kTemplate);
  closeTop();
  game.restart("Game2", 3.f);
  EXPECT_EQ(coins(), 40 + RateCoinsPopup::kRewardCoins);
}

TEST_F(VideoOfferScenario, TheAdButtonLeadsThroughTheFreeCoinsPopupToOneVideoPaidOnce) {
  // The next free video is due in ten minutes: the ad button counts down and opens the popup.
  startWith(3, [](plat::Prefs& p) {
    p.SetString(game::keys::kFreeVideoTime, eng::date::toDateTime(eng::date::addSeconds(eng::date::now(), 600)));
  });
  eng::Node* button = game.node(game::FreeCoinsButton::kNodeName);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(game.runUntil([button] { return button->scale.x > 0.5f; }, 5.f));
  ASSERT_TRUE(game.tap(button));
  game.advance(0.6f);
  auto* popup = dynamic_cast<FreeCoinsPopup*>(Popup::popupNamed(FreeCoinsPopup::kTemplate));
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->showsOffer);  // the ad button offers the video alone
  EXPECT_GT(popup->secondsLeft, 500);
  eng::Node* watch = popup->watchButton.lock().get();
  ASSERT_NE(watch, nullptr);
  EXPECT_FALSE(watch->button->interactable);
  game.tap(watch);
  game.advance(0.5f);
  EXPECT_EQ(game::AdCardScreen::openCard(), nullptr);  // nothing starts while the time runs
  closeTop();

  // The time is up: the popup's watch button starts the video; it pays once.
  game.store().DeleteKey(game::keys::kFreeVideoTime);
  game.advance(0.5f);
  ASSERT_TRUE(game.tap(button));
  game.advance(0.6f);
  popup = dynamic_cast<FreeCoinsPopup*>(Popup::popupNamed(FreeCoinsPopup::kTemplate));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(game.tap("watchbtn"));
  game.advance(0.2f);
  game.tap("watchbtn");  // a second tap finds nothing to start
  ASSERT_NE(game::AdCardScreen::openCard(), nullptr);
  EXPECT_EQ(Popup::popupNamed(FreeCoinsPopup::kTemplate), nullptr);
  ASSERT_TRUE(game.runUntil([] { return game::AdCardScreen::openCard() && game::AdCardScreen::openCard()->over; }, 30.f));
  ASSERT_TRUE(game.tap("closebtn"));
  ASSERT_TRUE(game.runUntil([] { return Popup::popupNamed("jianglipanl") != nullptr; }, 3.f));
  game.advance(0.5f);
  ASSERT_TRUE(game.tap("collectbtn"));
  game.tap("collectbtn");
  game.advance(3.f);
  EXPECT_EQ(coins(), 40 + game::PlayerStrategy::state().freeVideoCoins);
  EXPECT_EQ(game.store().GetInt(game::keys::kFreeVideosWatched), 1);
  EXPECT_FALSE(game.store().GetString(game::keys::kFreeVideoTime).empty());
}

TEST_F(VideoOfferScenario, TheFreeCoinsPopupAfterTheShopOpensTheOfferwall) {
  startWith(3);
  ASSERT_TRUE(game::Offerwall::placementExists());
  ASSERT_EQ(leaveShop(), FreeCoinsPopup::kTemplate);
  auto* popup = dynamic_cast<FreeCoinsPopup*>(Popup::popupNamed(FreeCoinsPopup::kTemplate));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->showsOffer);
  ASSERT_TRUE(game.runUntil([] { return FreeCoinsPopup::offerwallReady(); }, 5.f));
  EXPECT_FALSE(game::Offerwall::contentOpen());
  ASSERT_TRUE(game.tap("offerwallbtn"));
  game.advance(0.2f);
  EXPECT_TRUE(game::Offerwall::contentOpen());
  EXPECT_EQ(Popup::popupNamed(FreeCoinsPopup::kTemplate), nullptr);
  EXPECT_EQ(coins(), 40);
}

}  // namespace
}  // namespace scenario
