// The offer screens in a small scene on the game clock: the offer of the day (pack 19 in its
// own popup) bought through a recording store, its buy button hidden without a store, its
// automatic opening only while a window runs, its closing when the window ends (and not
// without a time limit); the badge's countdown and the badge without a time limit; the
// level-start offers' packs; the hint-discount notice; and the lucky-time banner's countdown
// and hint price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/offer_link.h"
#include "board/main_level_hooks.h"
#include "config/player_strategy.h"
#include "config/strategy_values.h"
#include "core/device_info.h"
#include "core/stored_keys.h"
#include "economy/daily_offer_popup.h"
#include "economy_env.h"
#include "economy/level_offer_popup.h"
#include "economy/lucky_time.h"
#include "economy/offer_badge.h"
#include "economy/special_offer.h"
#include "economy/store_hooks.h"
#include "engine/date.h"
#include "progress/seven_day_box_hooks.h"
#include "shell/offer_notices.h"
#include "shell/start_hooks.h"
#include "ui/popup.h"
#include "ui/popup_mask.h"

namespace game::test {
namespace {

// Noon keeps the offsets in seconds used below (600 ahead, 3598 back) on the same calendar day, so
// only the offsets in days change the date.
const eng::DateTime kNow{2027, 1, 6, 12, 0, 0};  // a Wednesday

// Adds what the offer screens need on top of the economy fixture: a fixed date, a one-hour offer
// window and a scene whose Canvas carries the popup mask. A test sets the stored values, opens a
// screen through its hook, badge or open function, and advances the engine so that it can appear,
// count down or close.
class OfferScreensTest : public EconomyEnv {
 protected:
  // The base part has to run first: it creates the engine used below and empties the store, which
  // would wipe an install date written earlier.
  void SetUp() override {
    EconomyEnv::SetUp();
    eng::date::setFixedNow(kNow);
    // Three days after install the player is past the install day, on which a window waits for
    // four finished levels.
    prefs().SetString(keys::kInstallDate, eng::date::toShortDate(eng::date::addDays(kNow, -3)));
    StrategyValues::state().specialOfferTotalSeconds = 3600;
    linkOffers();
    engine->scenes().registerScene("Offers", [](eng::Node& root) { PopupMask::build(*root.addChild("Canvas")); });
    engine->scenes().load("Offers");
    engine->step(1.f / 60);
  }
  // The fixed date and the country override are reached through static functions and outlive the
  // engine, so they are cleared here or the next test would inherit them.
  void TearDown() override {
    eng::date::clearFixedNow();
    DeviceInfo::overrides().countryCode.reset();
    EconomyEnv::TearDown();
  }
  // Gives the screens a store that just notes the index it is asked for. Tests call it at the
  // point where a store should appear, because the screens behave differently without one.
  void recordPurchases() {
    storeHooks().buyPack = [this](int index) { bought.push_back(index); };
  }
  eng::Node* canvas() const { return engine->scenes().root()->find("Canvas"); }
  // The result is null both when no popup has that name and when the popup is of another type, so
  // one null check in a test covers both.
  template <class T>
  static T* popup(const std::string& name) {
    return dynamic_cast<T*>(Popup::popupNamed(name));
  }
  std::vector<int> bought;
};

// The store gets the pack number less one: pack 12 arrives as index 11. Pack 19 also checks the
// choice of popup, since it has its own while 12 and 9 share one.
TEST_F(OfferScreensTest, TheOfferOfTheDayBuysItsPack) {
  struct Case {
    int pack;
    std::string popup;
    int index;
  };
  recordPurchases();
  for (const Case& c : {Case{19, "SpesaleTwenty", 18}, Case{12, "Spesale", 11}, Case{9, "Spesale", 8}}) {
    SCOPED_TRACE(c.pack);
    // Purchases of the previous case would otherwise still be in the list and break the exact
    // comparison below.
    bought.clear();
    PlayerStrategy::setOffer(c.pack);
    ASSERT_TRUE(DailyOfferPopup::open(false));
    engine->advance(1.f);
    auto* offer = popup<DailyOfferPopup>(c.popup);
    ASSERT_NE(offer, nullptr);
    auto buy = offer->buyButton.lock();
    ASSERT_TRUE(buy && buy->activeInHierarchy());
    offer->buy();
    offer->buy();  // a second tap while it closes buys nothing more
    EXPECT_EQ(bought, std::vector<int>{c.index});
    // Time for the popup to close. The last two cases use the same popup name, so a leftover from
    // one would be found by the other.
    engine->advance(1.f);
    EXPECT_EQ(Popup::popupNamed(c.popup), nullptr);
  }
}

// The button node still exists but is inactive. Calling buy directly goes past the hidden button
// and must end in one log line.
TEST_F(OfferScreensTest, WithoutAStoreTheBuyButtonIsHiddenAndBuysNothing) {
  PlayerStrategy::setOffer(10);
  ASSERT_TRUE(DailyOfferPopup::open(true));
  engine->advance(1.f);
  auto* offer = popup<DailyOfferPopup>("Spesale");
  ASSERT_NE(offer, nullptr);
  auto buy = offer->buyButton.lock();
  ASSERT_TRUE(buy);
  EXPECT_FALSE(buy->activeSelf());
  offer->buy();
  EXPECT_EQ(logsWith("no store"), 1);
}

// Three attempts that differ in one condition at a time: no store, then a store but no running
// window, then both.
TEST_F(OfferScreensTest, AfterTheSevenDayBoxTheOfferOpensOnlyWhileAWindowRunsWithAStore) {
  sevenDayBoxHooks().openSpecialOffer();
  engine->advance(1.f);
  EXPECT_FALSE(Popup::anyOpen()) << "nothing to buy it from";
  recordPurchases();
  // The clock was turned back before the last window's start: no window.
  prefs().SetString(keys::kOfferWindowStart, eng::date::toDateTime(eng::date::addSeconds(kNow, 600)));
  sevenDayBoxHooks().openSpecialOffer();
  engine->advance(1.f);
  EXPECT_FALSE(Popup::anyOpen());
  // With no stored start, a player three days after install gets a new window, so the same call
  // now opens the popup.
  prefs().DeleteKey(keys::kOfferWindowStart);
  sevenDayBoxHooks().openSpecialOffer();
  engine->advance(1.f);
  EXPECT_NE(Popup::popupNamed("Spesale"), nullptr);
}

// Badge and popup are followed together through the last two seconds of one window.
TEST_F(OfferScreensTest, TheBadgeCountsDownAndTheOfferGoesWithItsWindow) {
  // Plenty of coins keeps a low-coins window from taking over when the timed one ends.
  prefs().SetInt(keys::kTotalCoins, 5000);
  // 3598 of the 3600 seconds have passed, which leaves the 00:02 expected below.
  prefs().SetString(keys::kOfferWindowStart, eng::date::toDateTime(eng::date::addSeconds(kNow, -3598)));
  // The next window may not start before tomorrow, otherwise a new one could follow at once and
  // the badge would stay.
  prefs().SetString(keys::kNextOfferDay, eng::date::toShortDate(eng::date::addDays(kNow, 1)));
  OfferBadge* badge = OfferBadge::create(*canvas(), {0, 1}, {100, -270});
  engine->step(1.f / 60);
  ASSERT_TRUE(badge->shown());
  EXPECT_EQ(badge->countdown(), "00:02");
  badge->press();
  engine->advance(0.5f);
  auto* offer = popup<DailyOfferPopup>("Spesale");
  ASSERT_NE(offer, nullptr);
  auto block = offer->countdownBlock.lock();
  ASSERT_TRUE(block && block->activeSelf());
  // Together with the half second above this makes 1.1 seconds, so one whole second has gone from
  // the countdown.
  engine->advance(0.6f);
  EXPECT_EQ(badge->countdown(), "00:01");
  // Now 3.1 seconds have passed, beyond the two that were left.
  engine->advance(2.f);
  EXPECT_FALSE(badge->shown());
  engine->advance(1.f);
  EXPECT_EQ(Popup::popupNamed("Spesale"), nullptr) << "the offer ended with its window";
}

// A total of 0 seconds means no limit, not an ended window: badge and popup appear, but their
// countdown parts are inactive.
TEST_F(OfferScreensTest, WithoutATimeLimitTheBadgeShowsNoCountdownAndTheOfferStays) {
  StrategyValues::state().specialOfferTotalSeconds = 0;
  OfferBadge* badge = OfferBadge::create(*canvas(), {0, 1}, {100, -270});
  engine->step(1.f / 60);
  ASSERT_TRUE(badge->shown());
  auto text = badge->timeText.lock();
  ASSERT_TRUE(text);
  EXPECT_FALSE(text->activeSelf());
  badge->press();
  engine->advance(3.f);
  auto* offer = popup<DailyOfferPopup>(SpecialOffer::todayPopup());
  ASSERT_NE(offer, nullptr) << "a popup the player opened stays open";
  auto block = offer->countdownBlock.lock();
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->activeSelf());
}

TEST_F(OfferScreensTest, TheLevelStartOffersBuyTheirPacks) {
  // A level other than 0 is needed, since the first level gets no level-start offer.
  SharedState::state().level = 7;
  // The twenty offer needs more than ten days since install; the three days from the set-up would
  // hold it back.
  prefs().SetString(keys::kInstallDate, eng::date::toShortDate(eng::date::addDays(kNow, -20)));
  prefs().SetInt(keys::kLevelOfferCount, 9);
  EXPECT_FALSE(mainLevelHooks().levelSpecial()) << "no store to buy from";
  EXPECT_EQ(prefs().GetInt(keys::kLevelOfferCount), 10) << "counted all the same";
  recordPurchases();
  // The attempt without a store already raised the count to 10. Setting it back makes the next
  // start the tenth again.
  prefs().SetInt(keys::kLevelOfferCount, 9);
  ASSERT_TRUE(mainLevelHooks().levelSpecial());
  engine->advance(1.f);
  auto* level = popup<LevelOfferPopup>("LevelSpecial");
  ASSERT_NE(level, nullptr);
  level->buy();
  engine->advance(1.f);
  // The next start is the twentieth. levelSpecial has to be asked first, because it raises the
  // count to 20 even when it declines, and normalTwenty then goes by that count.
  prefs().SetInt(keys::kLevelOfferCount, 19);
  ASSERT_FALSE(mainLevelHooks().levelSpecial());
  ASSERT_TRUE(mainLevelHooks().normalTwenty());
  engine->advance(1.f);
  auto* twenty = popup<LevelOfferPopup>("NormalTwenty");
  ASSERT_NE(twenty, nullptr);
  twenty->buy();
  engine->advance(1.f);
  EXPECT_EQ(bought, (std::vector<int>{9, 18}));
  EXPECT_FALSE(Popup::anyOpen());
}

TEST_F(OfferScreensTest, TheHintDiscountNoticeOpensOnceAndItsClosingIsTold) {
  ConfigDocument doc;
  doc.Strategies.emplace();
  // The number is a date written as year, month and day, here the day of kNow, so the discount
  // applies today.
  doc.Strategies->Test_India_HintDiscount_V4_6 = 20270106;
  StrategyValues values;
  ASSERT_TRUE(values.install(doc));
  DeviceInfo::overrides().countryCode = "in";
  prefs().SetInt(keys::kDiscountType, 0);
  engine->strings().select("German", engine->resources());
  int told = 0;
  // Declared after the counter it writes to, so it is destroyed before it.
  eng::Subscription<> sub(startHooks().discountBack, [&told] { ++told; });
  // A refused attempt must leave the stored date absent. Were it written here, the notice would
  // count as handled and the attempt after the mask goes would fail.
  SharedState::showDimmingMask(true);
  EXPECT_FALSE(startHooks().hintDiscount()) << "not over another popup's mask";
  EXPECT_FALSE(prefs().HasKey(keys::kDiscountHintTime));
  SharedState::showDimmingMask(false);
  ASSERT_TRUE(startHooks().hintDiscount());
  engine->advance(1.f);
  auto* notice = popup<HintDiscountNotice>("hintDiscount");
  ASSERT_NE(notice, nullptr);
  eng::Node* content = notice->node()->find("content");
  ASSERT_TRUE(content && content->text);
  EXPECT_EQ(content->text->text, "Glückstag! Tipps kosten heute 20% weniger.");
  EXPECT_EQ(told, 0);
  notice->closeButton();
  engine->advance(1.f);
  EXPECT_EQ(Popup::popupNamed("hintDiscount"), nullptr);
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(startHooks().hintDiscount()) << "once";
  EXPECT_EQ(told, 1);
}

// Meets the conditions for the banner: India, the discount's day, and a notice already handled
// that day. Each test then changes the variant, the time or one of these conditions, and reads the
// price from the same values object.
class LuckyTimeTest : public OfferScreensTest {
 protected:
  void SetUp() override {
    OfferScreensTest::SetUp();
    ConfigDocument doc;
    doc.Strategies.emplace();
    doc.Strategies->Test_India_HintDiscount_V4_6 = 20270106;
    values = std::make_unique<StrategyValues>();
    ASSERT_TRUE(values->install(doc));
    DeviceInfo::overrides().countryCode = "in";
    // The undiscounted price, to which hintPrice returns whenever no banner is shown.
    prefs().SetInt(keys::kHintPriceTest, 60);
    // The first second of the discount's last day; its notice was handled this morning.
    eng::date::setFixedNow({2027, 1, 6, 0, 0, 0});
    prefs().SetString(keys::kDiscountHintTime, "01/06/2027");
  }
  std::unique_ptr<StrategyValues> values;
};

// Variants 1 and 3 halve the price, 60 to 30; variant 0 takes off a fifth, 60 to 48. The date
// alone is not enough: the price drops while a banner is shown and is back at 60 once its node is
// destroyed.
TEST_F(LuckyTimeTest, HintsCostHalfOrFourFifthsWhileTheBannerShows) {
  for (const auto& [variant, price] : {std::pair{1, 30}, std::pair{0, 48}, std::pair{3, 30}}) {
    SCOPED_TRACE(variant);
    prefs().SetInt(keys::kDiscountType, variant);
    EXPECT_EQ(values->hintPrice(), 60) << "no banner yet";
    LuckyTimeBanner* banner = LuckyTimeBanner::create(*canvas(), {0.5f, 1}, {0, -190});
    engine->step(1.f / 60);
    ASSERT_TRUE(banner->shown());
    EXPECT_EQ(values->hintPrice(), price);
    banner->node()->destroy();
    engine->step(1.f / 60);
    EXPECT_EQ(values->hintPrice(), 60);
  }
}

// The countdown runs to 23:59:59, not to midnight, so the first second of the day shows 23:59:59
// left.
TEST_F(LuckyTimeTest, TheBannerCountsDownToTheStopAndGoes) {
  prefs().SetInt(keys::kDiscountType, 1);
  LuckyTimeBanner* banner = LuckyTimeBanner::create(*canvas(), {0.5f, 1}, {0, -190});
  engine->step(1.f / 60);
  EXPECT_EQ(banner->countdown(), "23:59:59");
  eng::date::setFixedNow({2027, 1, 6, 23, 59, 58});
  // A little over a second of game time, so that the banner has taken up the new date before it is
  // read.
  engine->advance(1.05f);
  EXPECT_EQ(banner->countdown(), "00:00:01");
  EXPECT_EQ(values->hintPrice(), 30);
  // At the stop itself nothing is left: the banner hides and the full price returns.
  eng::date::setFixedNow({2027, 1, 6, 23, 59, 59});
  engine->advance(1.05f);
  EXPECT_FALSE(banner->shown());
  EXPECT_EQ(values->hintPrice(), 60);
  EXPECT_EQ(prefs().GetString(keys::kDiscountHintTime), "01/06/2027");
}

// Each case breaks one condition and leaves the others as the fixture set them.
TEST_F(LuckyTimeTest, TheBannerStaysHiddenOutsideTheDiscountDay) {
  struct Case {
    const char* name;
    std::string country;
    bool handled;
  };
  for (const Case& c : {Case{"elsewhere", "us", true}, Case{"notice not handled", "in", false}}) {
    SCOPED_TRACE(c.name);
    DeviceInfo::overrides().countryCode = c.country;
    if (!c.handled) prefs().DeleteKey(keys::kDiscountHintTime);
    LuckyTimeBanner* banner = LuckyTimeBanner::create(*canvas(), {0.5f, 1}, {0, -190});
    engine->step(1.f / 60);
    EXPECT_FALSE(banner->shown());
    EXPECT_EQ(values->hintPrice(), 60);
    // A hidden banner still has its node, so it is removed before the next case creates another.
    banner->node()->destroy();
    engine->step(1.f / 60);
  }
}

}  // namespace
}  // namespace game::test
