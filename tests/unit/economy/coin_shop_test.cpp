// The coin shop's rules: each pack granted once per transaction id with its coins, marker and
// id committed together; pack indexes and ids from outside checked; the grant's follow-ups
// (counting, the report slot, the waiting meaning) run once; the special-offer row's numbers,
// the bonus labels, the countdown and prices in the player's currency format; and the popup:
// its pack sets, its buttons asking the store for the right pack, and its openings counted.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/player_strategy.h"
#include "config/strategy_values.h"
#include "core/stored_keys.h"
#include "economy/coin_pack_catalog.h"
#include "economy/coin_shop.h"
#include "economy/special_offer.h"
#include "economy/purchase_ledger.h"
#include "economy/shop_hooks.h"
#include "economy/store_hooks.h"
#include "economy_env.h"
#include "ui/popup.h"
#include "ui/popup_mask.h"
#include "ui/template_store.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Result = PurchaseLedger::Result;

// Fixture for both halves of the shop: ledger and text tests call static functions with no scene,
// while popup tests call shopScene first and then openShop. Grants go through the prefs store,
// which stays without a file unless a test opens one.
class CoinShopTest : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    // The hooks hold lambdas that capture a test's locals by reference, so they must be dropped
    // before the next test, or a later call would reach variables that no longer exist.
    resetGameState<ShopHooks>();
    resetGameState<StoreHooks>();
    resetGameState<PlayerStrategyState>();
    SharedState::state().language = 0;
  }
  void TearDown() override {
    // Closes the store here too, because a failed ASSERT in a test that opened a file returns
    // before that test's own close.
    prefs().close();
    EconomyEnv::TearDown();
  }
  // Reads the stored balance directly, so the tests see what the ledger wrote and not a number on
  // a badge.
  static int coins() { return prefs().GetInt(keys::kTotalCoins); }
  // A scene with the dimming mask, and the shop's template.
  void shopScene() {
    engine->scenes().registerScene("Shop", [](eng::Node& root) { PopupMask::build(*root.addChild("Canvas")); });
    engine->scenes().load("Shop");
    engine->step(1.f / 60);
    registerCoinShop();
  }
  // Opens the shop as a tap does and gives it half a second of engine time. The result is null
  // when the opening was refused, so callers check it before use.
  CoinShop* openShop() {
    CoinShop::open(true);
    engine->advance(0.5f);
    return CoinShop::openShop();
  }
  // Looks up a node by its slash-separated path below the popup, for example special/timeText for
  // the clock in the offer row.
  static eng::Node* under(CoinShop* shop, const std::string& path) { return shop->node()->findPath(path); }
};

// The marker is the pack index plus one, so pack 0 stores 1 and a stored 0 can mean that nothing
// was bought. The valid indexes end at 18; -1 and 19 test both edges, and 1 << 30 an index far
// outside.
TEST_F(CoinShopTest, EachPackGrantsItsCoinsAndMarkerAndIndexesOutsideTheCatalogueGrantNothing) {
  struct Case {
    int pack;
    Result result;
    int coins;
    int marker;
  };
  const std::vector<Case> cases = {{0, Result::GrantedUnsaved, 250, 1},      {7, Result::GrantedUnsaved, 50000, 8},
                                   {9, Result::GrantedUnsaved, 1000, 10},    {18, Result::GrantedUnsaved, 10000, 19},
                                   {-1, Result::Refused, 0, 0},              {19, Result::Refused, 0, 0},
                                   {1 << 30, Result::Refused, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    // Clears balance, marker and granted ids, so the expected coins are those of one pack and not
    // a running total.
    prefs().DeleteAll();
    EXPECT_EQ(PurchaseLedger::grant("T." + std::to_string(c.pack), c.pack), c.result);
    EXPECT_EQ(coins(), c.coins);
    EXPECT_EQ(prefs().GetInt(keys::kHighSales), c.marker);
    EXPECT_EQ(PurchaseLedger::granted("T." + std::to_string(c.pack)), c.result != Result::Refused);
  }
}

// The ids are stored as one comma-separated string, as in ",GPA.7", so an id with a comma would
// read back as two. The length limit is tested on both sides: 65 characters are refused and 64
// accepted.
TEST_F(CoinShopTest, AnIdThatCouldBreakTheStoredListIsRefused) {
  for (const std::string& id : std::vector<std::string>{"", "a,b", "semi;colon", "space id", std::string(65, 'x')}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(PurchaseLedger::grant(id, 0), Result::Refused);
    EXPECT_EQ(coins(), 0);
    // A refusal must leave no trace: even an empty list under this key would show that the ledger
    // had written something.
    EXPECT_FALSE(prefs().HasKey(keys::kGrantedPurchases));
  }
  // GrantedUnsaved is the success result while no store file is open; with an open file the same
  // call gives Granted.
  EXPECT_EQ(PurchaseLedger::grant(std::string(64, 'x'), 0), Result::GrantedUnsaved);
}

TEST_F(CoinShopTest, ATransactionIsGrantedOnceHoweverOftenItIsReported) {
  prefs().SetInt(keys::kTotalCoins, 5);
  EXPECT_EQ(PurchaseLedger::grant("GPA.1", 1), Result::GrantedUnsaved);
  EXPECT_EQ(PurchaseLedger::grant("GPA.1", 1), Result::AlreadyGranted);
  // The id alone decides: the same transaction reported with another pack is still a repeat and
  // adds nothing.
  EXPECT_EQ(PurchaseLedger::grant("GPA.1", 3), Result::AlreadyGranted);
  // 5 coins at the start plus 750 for pack 1, added once; the 250 of pack 0 then make 1005.
  EXPECT_EQ(coins(), 755);
  EXPECT_EQ(PurchaseLedger::grant("GPA.2", 0), Result::GrantedUnsaved);
  EXPECT_EQ(coins(), 1005);
  EXPECT_EQ(PurchaseLedger::grantedIds(), (std::vector<std::string>{"GPA.1", "GPA.2"}));
  EXPECT_EQ(prefs().GetInt(keys::kHighSales), 1);  // the last pack bought
}

TEST_F(CoinShopTest, CoinsMarkerAndIdReachTheDiskInTheSameCommit) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder, and the removal below clears what an earlier run may have left.
  const fs::path dir = fs::temp_directory_path() / ("wg_ledger_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "prefs.db").string();
  ASSERT_TRUE(prefs().open(file));
  prefs().SetInt(keys::kTotalCoins, 40);
  EXPECT_EQ(PurchaseLedger::grant("GPA.7", 2), Result::Granted);
  // Nothing may still be queued when grant returns, or a crash right after it could lose a paid
  // pack.
  EXPECT_EQ(prefs().pendingWrites(), 0u);
  {
    // What another process opening the store now (after a crash, say) finds.
    plat::Prefs other;
    // Opened while the first store is still open, so the values must come from the file and not
    // from a flush on close. The balance is 40 plus the 1375 of pack 2.
    ASSERT_TRUE(other.open(file));
    EXPECT_EQ(other.GetInt(keys::kTotalCoins), 1415);
    EXPECT_EQ(other.GetInt(keys::kHighSales), 3);
    EXPECT_EQ(other.GetString(keys::kGrantedPurchases), ",GPA.7");
    other.close();
  }
  prefs().close();
  fs::remove_all(dir);
}

// Reports one payment twice and then a pack outside the catalogue. Both follow-up slots must count
// one call, since neither AlreadyGranted nor Refused may run them.
TEST_F(CoinShopTest, AGrantRunsItsFollowUpsOnceAndARepeatRunsNone) {
  int confirmed = 0, meanings = 0;
  std::string lastId;
  shopHooks().purchaseConfirmed = [&](int pack, const std::string& id) {
    ++confirmed;
    lastId = id + "/" + std::to_string(pack);
  };
  shopHooks().chargeWaitingMeaning = [&] { return ++meanings > 0; };
  CoinShop::purchaseCompleted("GPA.9", 4);
  CoinShop::purchaseCompleted("GPA.9", 4);
  CoinShop::purchaseCompleted("GPA.10", 25);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(meanings, 1);
  EXPECT_EQ(lastId, "GPA.9/4");
  EXPECT_EQ(coins(), 6500);
  // Counted once, and pack 5 makes a big spender.
  EXPECT_EQ(prefs().GetInt(keys::kCountedPurchases), 1);
  EXPECT_TRUE(prefs().HasKey(keys::kBigSpender));
}

// Offer numbers start at one and pack indexes at zero, so offer 10 is pack 9 with 1000 coins. The
// usual amount is a separate value and not a fixed share: 500 against 1000, but 12500 against
// 35000.
TEST_F(CoinShopTest, TheSpecialOfferRowShowsTodaysOffer) {
  struct Case {
    int offer;
    std::string price;
    int coins, usual;
  };
  const std::vector<Case> cases = {{10, "$1.99", 1000, 500}, {9, "$0.99", 500, 250}, {15, "$49.99", 35000, 12500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    PlayerStrategy::setOffer(c.offer);
    const auto row = CoinShop::offerRow();
    EXPECT_EQ(row.price, c.price);
    EXPECT_EQ(row.coins, c.coins);
    EXPECT_EQ(row.usualCoins, c.usual);
    EXPECT_EQ(row.coins, CoinPackCatalog::pack(c.offer - 1).coins);
  }
}

TEST_F(CoinShopTest, PricesFollowTheCurrencyFormatOfTheLanguage) {
  struct Case {
    int lang;
    std::string text;
  };
  // German and French put the sign after the number, with a no-break space before it.
  const std::vector<Case> cases = {{0, "$4.99"}, {1, "4,99\u00a0$"}, {2, "4,99\u00a0$US"}, {16, "US$4.99"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    SharedState::state().language = c.lang;
    EXPECT_EQ(CoinShop::packPrice(2), c.text);
  }
  // Index 19 is one past the last pack and gives an empty text instead of a price.
  EXPECT_EQ(CoinShop::packPrice(19), "");
  // The store's own price wins when it has one.
  storeHooks().priceText = [](int pack) { return pack == 2 ? std::string("4.99 USD") : std::string(); };
  EXPECT_EQ(CoinShop::packPrice(2), "4.99 USD");
  // The hook returns an empty text for pack 3, which counts as no store price, so the built-in one
  // is shown.
  SharedState::state().language = 0;
  EXPECT_EQ(CoinShop::packPrice(3), "$9.99");
}

TEST_F(CoinShopTest, BonusLabelsAndTheCountdownRead) {
  const std::vector<std::pair<int, std::string>> labels = {
      {0, ""}, {1, ""}, {2, "10% Extra"}, {5, "50% Extra"}, {6, "100% Extra"}, {7, "200% Extra"}, {8, ""}, {-3, ""}};
  for (const auto& [pack, text] : labels) EXPECT_EQ(CoinShop::extraLabel(pack), text) << pack;
  // Hours appear above 3600 seconds, so exactly one hour still reads 60:00. They do not wrap into
  // days: 90061 is 25 hours, 1 minute and 1 second. Negative times show as zero.
  const std::vector<std::pair<int, std::string>> clock = {
      {3601, "01:00:01"}, {3600, "60:00"}, {59, "00:59"}, {0, "00:00"}, {-5, "00:00"}, {90061, "25:01:01"}};
  for (const auto& [seconds, text] : clock) EXPECT_EQ(SpecialOffer::countdownText(seconds), text) << seconds;
}

TEST_F(CoinShopTest, OpeningsAreCountedAndTheButtonsAskTheStoreForTheirPack) {
  shopScene();
  std::vector<int> asked;
  storeHooks().buyPack = [&](int pack) { asked.push_back(pack); };
  CoinShop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(prefs().GetInt(keys::kTosc), 1);
  EXPECT_EQ(sounds(0), 1);
  // The ordinary pack set, no offer row (no window runs).
  EXPECT_TRUE(under(shop, "packs")->activeSelf());
  EXPECT_FALSE(under(shop, "bigpacks")->activeSelf());
  EXPECT_FALSE(under(shop, "special")->activeSelf());
  shop->buy(3);
  shop->buy(3);  // already leaving
  engine->advance(1.f);
  // The second press came while the popup was closing, so the store is asked once.
  EXPECT_EQ(asked, std::vector<int>{3});
  EXPECT_EQ(CoinShop::openShop(), nullptr);
  EXPECT_EQ(coins(), 0);  // nothing before the store reports the payment
}

TEST_F(CoinShopTest, ATapWithTwoFingersDownOpensNothingButAShortOfCoinsOpeningDoes) {
  shopScene();
  // Two fingers on the screen, away from any button.
  engine->input().pushTouch({1, eng::TouchPhase::Down, {-400, -800}});
  engine->input().pushTouch({2, eng::TouchPhase::Down, {400, -800}});
  engine->step(1.f / 60);
  // The refusal below proves something only if the input layer really counts both fingers as down.
  ASSERT_EQ(engine->input().touchCount(), 2);
  CoinShop::open(true);
  engine->advance(0.2f);
  EXPECT_EQ(CoinShop::openShop(), nullptr);
  // A refused tap must not count as an opening either.
  EXPECT_EQ(prefs().GetInt(keys::kTosc), 0);
  // An opening for missing coins is not a tap: it opens, and counts.
  CoinShop::open(false);
  engine->advance(0.2f);
  EXPECT_NE(CoinShop::openShop(), nullptr);
  EXPECT_EQ(prefs().GetInt(keys::kTosc), 1);
}

TEST_F(CoinShopTest, TheOfferRowShowsDuringAWindowAndBuysTodaysOfferOnly) {
  shopScene();
  std::vector<int> asked;
  storeHooks().buyPack = [&](int pack) { asked.push_back(pack); };
  int left = 120;
  // Captures left by reference, so the test can end the window while the popup is open.
  shopHooks().specialOfferSecondsLeft = [&] { return left; };
  PlayerStrategy::setOffer(10);
  CoinShop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(under(shop, "special")->activeSelf());
  EXPECT_EQ(under(shop, "special/timeText")->text->text, "02:00");
  left = 0;
  // Long enough for the open popup to read the remaining time again and hide the row.
  engine->advance(1.5f);
  EXPECT_FALSE(under(shop, "special")->activeSelf());  // the window ended while it was open
  shop->buyOffer();
  engine->advance(1.f);
  // Offer 10 asks for pack index 9, even though the row was hidden before the press.
  EXPECT_EQ(asked, std::vector<int>{9});
  // An offer number outside the offers buys nothing.
  PlayerStrategy::state().offerPack = 3;
  shop = openShop();
  ASSERT_NE(shop, nullptr);
  shop->buyOffer();
  EXPECT_EQ(asked, std::vector<int>{9});
}

// The row shows when time is left or when the offer has no limit at all. Countdown and ribbon also
// need a timed window, and the limit label shows for English but not for German.
TEST_F(CoinShopTest, TheOfferRowsLookFollowsTheWindowLengthAndTheLanguage) {
  struct Case {
    const char* name;
    int windowSeconds;  // 0: the offer has no time limit
    int left;
    int lang;
    bool row, countdown, ribbon, limit;
  };
  const std::vector<Case> cases = {
      {"timed, English", 3600, 120, 0, true, true, true, true},
      {"timed, German", 3600, 120, 1, true, true, true, false},
      {"timed, no window", 3600, 0, 0, false, false, false, false},
      {"no time limit", 0, 0, 0, true, false, false, false},
      {"no time limit, Thai", 0, 0, 16, true, false, false, false},
  };
  shopScene();
  storeHooks().buyPack = [](int) {};
  PlayerStrategy::setOffer(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StrategyValues::state().specialOfferTotalSeconds = c.windowSeconds;
    SharedState::state().language = c.lang;
    int left = c.left;
    shopHooks().specialOfferSecondsLeft = [&left] { return left; };
    CoinShop* shop = openShop();
    ASSERT_NE(shop, nullptr);
    engine->advance(2.f);  // a few countdown steps
    auto shown = [&](const char* path) {
      eng::Node* n = under(shop, path);
      // Checks the parents too: a clock that is active inside a hidden row does not count as
      // shown. A missing node counts as hidden.
      return n != nullptr && n->activeInHierarchy();
    };
    EXPECT_EQ(shown("special"), c.row);
    EXPECT_EQ(shown("special/timeText"), c.countdown);
    EXPECT_EQ(shown("special/limitSaleImg"), c.ribbon);
    EXPECT_EQ(shown("special/limit"), c.limit);
    EXPECT_EQ(shown("titleRibbon"), c.row);
    // Both ways of leaving must close the popup completely, because the next case opens a new one
    // and replaces the hook that refers to this round's left.
    if (c.row) {
      shop->buyOffer();
    } else {
      shop->back();
    }
    engine->advance(1.f);
    EXPECT_EQ(CoinShop::openShop(), nullptr);
  }
  // The resets in this class's SetUp leave StrategyValues out, so the window length is put back
  // here.
  StrategyValues::state().specialOfferTotalSeconds = 3600;
}

TEST_F(CoinShopTest, BigSpendersSeeTheLargerPacksAndPayersNoAdBadges) {
  shopScene();
  prefs().SetInt(keys::kBigSpender, 1);
  // Marker 4 stands for pack index 3 and makes the player a payer, which hides the badges; the
  // larger pack set depends on the big-spender key instead.
  prefs().SetInt(keys::kHighSales, 4);
  CoinShop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(under(shop, "packs")->activeSelf());
  EXPECT_TRUE(under(shop, "bigpacks")->activeSelf());
  EXPECT_NE(under(shop, "bigpacks/row5/buy7"), nullptr);
  for (const auto& badge : shop->noAdBadges) EXPECT_FALSE(badge.lock()->activeSelf());
}

TEST_F(CoinShopTest, ClosingByTheBackKeyRunsTheBackSlotAndABuyDoesNot) {
  shopScene();
  int backs = 0;
  shopHooks().closedByBack = [&] { ++backs; };
  storeHooks().buyPack = [](int) {};
  CoinShop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  shop->onBackKey();
  engine->advance(1.f);
  EXPECT_EQ(backs, 1);
  shop = openShop();
  ASSERT_NE(shop, nullptr);
  shop->buy(0);
  engine->advance(1.f);
  EXPECT_EQ(backs, 1);
  // Both openings count, whichever way the popup was closed.
  EXPECT_EQ(prefs().GetInt(keys::kTosc), 2);
}

}  // namespace
}  // namespace game::test
