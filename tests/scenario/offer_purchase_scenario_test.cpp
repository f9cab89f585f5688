// Offers and meanings paid through the stand-in app store: the two level-start offers open on
// their level-start counts and their buy buttons grant their packs (1000 and 10000 coins)
// exactly once, also across a restart; and a meaning of the level-end dictionary the player
// could not afford is charged when the pack arrives, and the dictionary shows that word first
// with its meaning, whether it was closed or open when the pack arrived.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shop_link.h"
#include "board/puzzle_board.h"
#include "core/stored_keys.h"
#include "economy/coin_shop.h"
#include "economy/purchase_ledger.h"
#include "engine/date.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "platform/store_service.h"
#include "progress/level_complete_popup.h"
#include "progress/level_dictionary_panel.h"
#include "scenario_game.h"
#include "ui/popup.h"
#include "ui/store_dialog.h"

namespace scenario {
namespace {

class OfferPurchaseScenario : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 6, 0, 0, 0}); }  // a Wednesday
  void TearDown() override { eng::date::clearStartDay(); }
  static plat::StoreSettings buyingStore() {
    plat::StoreSettings s;
    s.mode = plat::StoreMode::Buy;
    return s;
  }
};

TEST_F(OfferPurchaseScenario, TheLevelStartOffersGrantTheirPacksOnce) {
  struct Case {
    const char* popup;
    const char* installDate;
    int considered;  // level starts considered before this one
    int coins;       // what the pack grants
    int marker;      // the pack number stored as the paying-player marker
  };
  const std::vector<Case> cases = {
      {"LevelSpecial", "01/02/2027", 9, 1000, 10},   // the 10th consideration
      {"NormalTwenty", "12/20/2026", 2, 10000, 19},  // the 3rd, installed 17 days ago
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    ScenarioGame run;  // a data folder of its own
    auto coins = [&run] { return run.store().GetInt(game::keys::kTotalCoins); };
    run.withStore(buyingStore());
    run.beforeStart([&c](plat::Prefs& p) {
      p.SetString(game::keys::kInstallDate, c.installDate);
      p.SetString(game::keys::kGiftDay, "01/01/2030");
      p.SetString(game::keys::kSevenDayShown, "01/06/2027");
      p.SetInt("finishnum", 3);
      p.SetInt("nowL", 3);
      p.SetInt("huaciyd", 1);
      p.SetInt("havedicyd", 1);
      p.SetInt(game::keys::kTotalCoins, 40);
      p.SetInt(game::keys::kOfferRunsToday, 5);  // not the day's second run
      p.SetInt(game::keys::kLevelOfferCount, c.considered);
    });
    run.start("Game2", 0, 3.f);
    ASSERT_NE(game::Popup::popupNamed(c.popup), nullptr) << "top popup " << game::Popup::topName().value_or("none");
    run.advance(0.5f);
    eng::Node* buy = run.node("buybtn");
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(buy->activeInHierarchy());
    ASSERT_TRUE(run.tap(buy));
    run.tap(buy);  // a second press while it closes asks for nothing
    ASSERT_TRUE(run.runUntil([&] { return coins() == 40 + c.coins; }, 5)) << coins();
    run.advance(2.f);
    EXPECT_EQ(game::Popup::popupNamed(c.popup), nullptr);
    EXPECT_EQ(game::StoreDialog::openDialog(), nullptr);
    EXPECT_EQ(coins(), 40 + c.coins);
    EXPECT_EQ(run.store().GetInt(game::keys::kHighSales), c.marker);
    ASSERT_NE(game::storeService(), nullptr);
    EXPECT_EQ(game::storeService()->transactions().size(), 1u);
    // A paying player is offered neither again, and the next start grants nothing more.
    run.restart("Game2", 3.f);
    EXPECT_EQ(game::Popup::popupNamed(c.popup), nullptr);
    EXPECT_EQ(coins(), 40 + c.coins);
    EXPECT_EQ(game::PurchaseLedger::grantedIds().size(), 1u);
    run.quit();
  }
}

TEST_F(OfferPurchaseScenario, AMeaningWaitingForCoinsIsShownInTheDictionaryOnceThePackArrives) {
  struct Case {
    const char* name;
    bool pending;  // the payment completes later, after the player opened the dictionary again
  };
  for (const Case& c : {Case{"paid at once", false}, Case{"paid while the dictionary is open", true}}) {
    SCOPED_TRACE(c.name);
    ScenarioGame run;  // a data folder of its own
    auto coins = [&run] { return run.store().GetInt(game::keys::kTotalCoins); };
    plat::StoreSettings store = buyingStore();
    if (c.pending) {
      store.mode = plat::StoreMode::Pending;
      store.pendingSeconds = 10;
    }
    run.withStore(store);
    run.beforeStart([](plat::Prefs& p) {
      p.SetString(game::keys::kGiftDay, "01/01/2030");
      p.SetString(game::keys::kSevenDayShown, "01/06/2027");
      p.SetString(game::keys::kSevenDayPaid, "01/06/2027|30|0");
      p.SetInt("huaciyd", 1);
      p.SetInt("hintyd", 1);
      p.SetInt("havedicyd", 1);
      p.SetInt(game::keys::kTotalCoins, 19);
    });
    run.start("Game2", 0, 2.f);
    ASSERT_NE(run.board(), nullptr);
    const auto words = run.board()->levelWords;
    for (const auto& w : words) {
      ASSERT_TRUE(run.swipe(w)) << w;
      run.advance(1.5f);
    }
    ASSERT_TRUE(run.runUntil([] { return game::LevelCompletePopup::current() && game::LevelCompletePopup::current()->nextUsable; }, 12));
    ASSERT_TRUE(run.tap("LevelDictionaryButton"));
    run.advance(0.5f);
    auto panel = [] { return dynamic_cast<game::LevelDictionaryPanel*>(game::Popup::popupNamed(game::LevelDictionaryPanel::kTemplate)); };
    ASSERT_NE(panel(), nullptr);
    ASSERT_EQ(panel()->pages.size(), 2u);
    const std::string word = panel()->pages[1].word;
    const int before = coins();
    ASSERT_LT(before, game::LevelDictionaryPanel::kCost);
    // Too few coins: the dictionary leaves for the shop, whose first pack is bought.
    ASSERT_TRUE(run.tap("rightbtn"));
    run.advance(0.5f);
    ASSERT_TRUE(run.tap(panel()->pages[1].buyButton.lock().get()));
    run.advance(0.6f);
    EXPECT_EQ(panel(), nullptr);
    ASSERT_NE(game::CoinShop::openShop(), nullptr);
    ASSERT_TRUE(run.tap("buy0"));
    if (c.pending) {
      run.advance(0.5f);
      ASSERT_TRUE(run.tap("storeBuy"));
      run.advance(1.f);
      EXPECT_EQ(coins(), before);
      // The player looks again before the payment completes: the word waits on the first page.
      ASSERT_TRUE(run.tap("LevelDictionaryButton"));
      run.advance(0.5f);
      ASSERT_NE(panel(), nullptr);
      EXPECT_EQ(panel()->pages[0].word, word);
      EXPECT_TRUE(panel()->pages[0].buyButton.lock()->activeSelf());
    }
    ASSERT_TRUE(run.runUntil([&] { return coins() != before; }, 15));
    run.advance(1.f);
    EXPECT_EQ(coins(), before + 250 - game::LevelDictionaryPanel::kCost);
    EXPECT_EQ(run.store().GetString(game::keys::kBoughtMeanings), "," + word);
    // The dictionary shows the bought word first, with its meaning.
    ASSERT_NE(panel(), nullptr);
    ASSERT_EQ(panel()->pages.size(), 2u) << "each found word once";
    const auto& first = panel()->pages[0];
    EXPECT_EQ(first.word, word);
    EXPECT_FALSE(first.buyButton.lock()->activeSelf());
    EXPECT_TRUE(first.meaningArea.lock()->activeSelf());
    // Closed, the level-complete popup goes on as before.
    run.back();
    run.advance(0.5f);
    EXPECT_EQ(game::Popup::topName().value_or("none"), "finishpanl");
    EXPECT_EQ(coins(), before + 250 - game::LevelDictionaryPanel::kCost);
    run.quit();
  }
}

}  // namespace
}  // namespace scenario
