// The coin shop in the whole game on the stand-in app store: a pack bought from the coin
// badge's shop button through the store's dialog (coins, marker, banner gone), a purchase
// cancelled and one declined (nothing changes), a pending payment completed after a restart,
// callbacks delivered twice and a restore of purchases, and a payment the game never heard of
// because it stopped in between: each paid purchase granted exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/shop_link.h"
#include "core/stored_keys.h"
#include "economy/coin_shop.h"
#include "economy/purchase_ledger.h"
#include "engine/date.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "platform/store_service.h"
#include "board/puzzle_board.h"
#include "progress/bought_meanings.h"
#include "progress/level_complete_popup.h"
#include "progress/meaning_purchase.h"
#include "scenario_game.h"
#include "ui/ad_card_screen.h"
#include "ui/store_dialog.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;
using game::CoinShop;
using game::StoreDialog;

class ShopScenario : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 6, 0, 0, 0}); }  // a Wednesday
  void TearDown() override { eng::date::clearStartDay(); }
  // An English player on level 3 with 40 coins, the store set so.
  void startWith(plat::StoreSettings store, bool ads = false) {
    game.withStore(store);
    if (ads) game.withAds({});
    game.beforeStart([](plat::Prefs& p) {
      p.SetInt("finishnum", 3);
      p.SetInt("nowL", 3);
      p.SetInt("huaciyd", 1);
      p.SetInt("havedicyd", 1);
      p.SetInt(game::keys::kTotalCoins, 40);
      // Not the day's second run, whose level-start offer would come first.
      p.SetInt(game::keys::kOfferRunsToday, 5);
    });
    game.start("Game2", 0, 3.f);
    ASSERT_NE(game.board(), nullptr);
  }
  // The badge's shop button, then the pack button of `pack`: the store's dialog is up.
  void askForPack(int pack) {
    ASSERT_TRUE(game.tap("shop"));
    game.advance(0.6f);
    ASSERT_NE(CoinShop::openShop(), nullptr);
    ASSERT_TRUE(game.tap("buy" + std::to_string(pack)));
    game.advance(0.5f);
    ASSERT_NE(StoreDialog::openDialog(), nullptr);
    EXPECT_EQ(CoinShop::openShop(), nullptr);  // the shop left when the store was asked
  }
  int coins() const { return game.store().GetInt(game::keys::kTotalCoins); }
  int marker() const { return game.store().GetInt(game::keys::kHighSales); }
  std::string record() const { return (fs::path(game.dataDir()) / "store_standin.json").string(); }
  std::size_t transactions() const {
    auto* store = game::storeService();
    return store ? store->transactions().size() : 0;
  }

  ScenarioGame game;
};

TEST_F(ShopScenario, APackBoughtFromTheBadgeGrantsItsCoinsOnceAndTakesTheBannerAway) {
  startWith({}, true);
  eng::Node* banner = game.engine().persistentRoot()->find(game::AdCardScreen::kBannerName);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf());
  askForPack(2);
  EXPECT_EQ(coins(), 40);  // nothing before the payment
  ASSERT_TRUE(game.tap("storeBuy"));
  game.advance(2.f);
  EXPECT_EQ(StoreDialog::openDialog(), nullptr);
  EXPECT_EQ(coins(), 40 + 1375);
  EXPECT_EQ(marker(), 3);
  EXPECT_FALSE(banner->activeSelf());
  ASSERT_EQ(transactions(), 1u);
  EXPECT_TRUE(game::storeService()->transactions()[0].acknowledged);
  EXPECT_EQ(game.store().GetInt(game::keys::kTosc), 1);
  // The next start changes nothing.
  game.restart("Game2", 2.f);
  EXPECT_EQ(coins(), 40 + 1375);
}

TEST_F(ShopScenario, ACancelledOrDeclinedPurchaseChangesNothing) {
  struct Case {
    const char* name;
    plat::StoreMode mode;
    const char* answer;  // a dialog button, or "" for the back key
  };
  for (const Case& c : {Case{"cancel", plat::StoreMode::Ask, "storeCancel"}, Case{"back key", plat::StoreMode::Ask, ""},
                        Case{"declined", plat::StoreMode::Fail, "storeBuy"}}) {
    SCOPED_TRACE(c.name);
    plat::StoreSettings s;
    s.mode = c.mode;
    startWith(s);
    askForPack(0);
    if (*c.answer) {
      ASSERT_TRUE(game.tap(c.answer));
    } else {
      game.back();
    }
    game.advance(2.f);
    EXPECT_EQ(StoreDialog::openDialog(), nullptr);
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(marker(), 0);
    EXPECT_EQ(transactions(), 0u);
    EXPECT_EQ(CoinShop::openShop(), nullptr);
    game.quit();
  }
}

TEST_F(ShopScenario, APendingPaymentIsGrantedWhenItCompletesAfterARestart) {
  plat::StoreSettings s;
  s.mode = plat::StoreMode::Pending;
  s.pendingSeconds = 20;
  startWith(s);
  askForPack(3);
  ASSERT_TRUE(game.tap("storeBuy"));
  game.advance(5.f);
  EXPECT_EQ(coins(), 40);  // paid later
  EXPECT_EQ(marker(), 0);
  game.restart("Game2", 2.f);
  EXPECT_EQ(coins(), 40);
  game.advance(20.f);
  EXPECT_EQ(coins(), 40 + 3000);
  EXPECT_EQ(marker(), 4);
  game.restart("Game2", 25.f);
  EXPECT_EQ(coins(), 40 + 3000);
  EXPECT_EQ(game::PurchaseLedger::grantedIds().size(), 1u);
}

TEST_F(ShopScenario, RepeatedCallbacksAndARestoreOfPurchasesGrantOnce) {
  plat::StoreSettings s;
  s.repeatCallbacks = true;
  startWith(s);
  askForPack(1);
  ASSERT_TRUE(game.tap("storeBuy"));
  game.advance(1.f);
  EXPECT_EQ(coins(), 40 + 750);
  game::storeService()->restorePurchases();
  game.advance(1.f);
  EXPECT_EQ(coins(), 40 + 750);
  // A second purchase of the same pack is a new transaction and pays again.
  askForPack(1);
  ASSERT_TRUE(game.tap("storeBuy"));
  game.advance(1.f);
  EXPECT_EQ(coins(), 40 + 2 * 750);
  EXPECT_EQ(game::PurchaseLedger::grantedIds().size(), 2u);
}

TEST_F(ShopScenario, APaymentTheGameStoppedBeforeHearingOfIsGrantedAtTheNextStartOnce) {
  plat::StoreSettings s;
  startWith(s);
  game.quit();
  // The store took the payment; the game stopped before its grant (nothing acknowledged).
  std::ofstream(record()) << R"({"transactions":[{"id":"SI.crash-1","product":"coins.pack05","state":"purchased"}]})";
  game.restart("Game2", 2.f);
  EXPECT_EQ(coins(), 40 + 6500);
  EXPECT_EQ(marker(), 5);
  ASSERT_EQ(transactions(), 1u);
  EXPECT_TRUE(game::storeService()->transactions()[0].acknowledged);
  // Stopped again after the grant was saved but before the store heard back: no second grant.
  game.quit();
  std::ofstream(record()) << R"({"transactions":[{"id":"SI.crash-1","product":"coins.pack05","state":"purchased"}]})";
  game.restart("Game2", 2.f);
  EXPECT_EQ(coins(), 40 + 6500);
  EXPECT_TRUE(game::storeService()->transactions()[0].acknowledged);
}

TEST_F(ShopScenario, AHintThePlayerCannotAffordOpensTheShopAndTheBoughtCoinsPayForIt) {
  plat::StoreSettings s;
  s.mode = plat::StoreMode::Buy;  // the dialog answers itself
  startWith(s);
  game.store().SetInt(game::keys::kTotalCoins, 10);
  ASSERT_TRUE(game.tap("hintbtn"));
  game.advance(0.6f);
  ASSERT_NE(CoinShop::openShop(), nullptr);
  EXPECT_EQ(game.store().GetInt(game::keys::kTosc), 1);
  ASSERT_TRUE(game.tap("buy0"));
  game.advance(2.f);
  EXPECT_EQ(coins(), 10 + 250);
  ASSERT_TRUE(game.tap("hintbtn"));
  game.advance(1.f);
  EXPECT_EQ(CoinShop::openShop(), nullptr);
  EXPECT_LT(coins(), 10 + 250);  // the hint was paid
}

TEST_F(ShopScenario, AMeaningWaitingForCoinsIsChargedOnceWhenThePackArrives) {
  startWith({});
  const auto words = game.board()->levelWords;
  for (const auto& w : words) {
    ASSERT_TRUE(game.swipe(w)) << w;
    game.advance(1.5f);
  }
  ASSERT_TRUE(game.runUntil([] { return game::LevelCompletePopup::current() != nullptr; }, 12));
  game.advance(3.f);
  const int before = coins();
  // The level-end dictionary sent the player to the shop for the meaning of CAT.
  game::MeaningPurchase::state().wordToBuyFirst = "CAT";
  game::CoinShop::purchaseCompleted("SI.meaning-1", 0);
  EXPECT_EQ(coins(), before + 250 - 20);
  EXPECT_TRUE(game::BoughtMeanings::has("CAT"));
  EXPECT_EQ(game.store().GetString(game::keys::kBoughtMeanings), ",CAT");
  // A second pack while the popup stays open charges nothing more.
  game::CoinShop::purchaseCompleted("SI.meaning-2", 0);
  EXPECT_EQ(coins(), before + 2 * 250 - 20);
  EXPECT_EQ(game.store().GetString(game::keys::kBoughtMeanings), ",CAT");
  // A word bought before is not charged again either.
  game::MeaningPurchase::state().wordToBuyFirst = "CAT";
  game::CoinShop::purchaseCompleted("SI.meaning-3", 0);
  EXPECT_EQ(coins(), before + 3 * 250 - 20);
}

}  // namespace
}  // namespace scenario
