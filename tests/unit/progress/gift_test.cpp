// The free gift on the platform clock: which stored states offer it (welcome gift on a new
// install, the regular gift on its day, nothing for old installs, for legacy-coin upgraders or
// before its day), the next gift `giftDays` later, one payment per offer whatever the player
// does (two taps, two back keys, a restart before the tap, a clock turned back), and the panel:
// its text, its pulse, the back key paying at once.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "../economy/economy_env.h"
#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "progress/gift_popup.h"
#include "progress/gift_schedule.h"
#include "ui/popup.h"
#include "ui/popup_mask.h"
#include "ui/template_store.h"

namespace game::test {
namespace {

constexpr int kWelcomeCoins = 350;

class GiftTest : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    auto parsed = ConfigParser::parse(
        nlohmann::json{{"Update", nlohmann::json::object()},
                       {"Strategies",
                        {{"User_type",
                          {{"Pay_User", {{"Init_Coins", kWelcomeCoins}}}, {"NoPay_User", {{"Init_Coins", kWelcomeCoins}}}}}}}}
            .dump());
    ASSERT_TRUE(parsed.config) << parsed.error;
    strategy = std::make_unique<StrategyValues>();
    strategy->install(std::move(*parsed.config));
    ASSERT_EQ(StrategyValues::current().initialCoins(), kWelcomeCoins);
    StrategyValues::state().giftDays = 7;
    setDay(2);  // a Wednesday
  }
  void TearDown() override {
    StrategyValues::state().giftDays = 7;
    strategy.reset();
    eng::date::clearFixedNow();
    EconomyEnv::TearDown();
  }
  static void setDay(int d) { eng::date::setFixedNow({2026, 12, d, 12, 0, 0}); }
  static std::string day(int d) { return eng::date::toShortDate({2026, 12, d, 0, 0, 0}); }
  static int coins() { return prefs().GetInt(keys::kTotalCoins); }
  static std::string giftDay() { return prefs().GetString(keys::kGiftDay, "absent"); }
  // A new install of this version, as the first-install set-up leaves it.
  static void newInstall() { prefs().SetFloat(keys::kLastVersion, 7.0f); }

  void openScene() {
    engine->strings().select("English", engine->resources());
    engine->scenes().registerScene("Gift", [](eng::Node& root) { PopupMask::build(*root.addChild("Canvas")); });
    engine->scenes().load("Gift");
    engine->step(1.f / 60);
    TemplateStore::registerPopup(GiftPopup::kTemplate, buildGiftPopup);
  }
  static GiftPopup* panel() { return dynamic_cast<GiftPopup*>(Popup::popupNamed(GiftPopup::kTemplate)); }

  std::unique_ptr<StrategyValues> strategy;
};

TEST_F(GiftTest, TheStoredStateDecidesTheOffer) {
  struct Case {
    const char* name;
    std::optional<float> version;    // "lbanben"
    std::optional<std::string> day;  // "giftday"
    bool oldPlayer;
    int coins;  // 0: nothing offered
    bool welcome;
    std::string dayAfter;
  };
  const Case cases[] = {
      {"new install", 7.0f, std::nullopt, false, kWelcomeCoins, true, day(9)},
      {"install of 4.0", 4.0f, std::nullopt, false, kWelcomeCoins, true, day(9)},
      {"install of 3.89", 3.89f, std::nullopt, false, 0, false, "absent"},
      {"install of 3.5", 3.5f, std::nullopt, false, 0, false, "absent"},
      {"no install version", std::nullopt, std::nullopt, false, 0, false, "absent"},
      {"gift day today", 7.0f, day(2), false, 200, false, day(9)},
      {"gift day passed", 3.5f, day(1), false, 200, false, day(9)},
      {"gift day long passed", 7.0f, "10/01/2026", false, 200, false, day(9)},
      {"gift day tomorrow", 7.0f, day(3), false, 0, false, day(3)},
      {"unreadable gift day", 7.0f, "soon", false, 200, false, day(9)},
      {"legacy upgrader", 7.0f, std::nullopt, true, 0, false, day(2)},
      {"legacy upgrader on its day", 7.0f, day(1), true, 0, false, day(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    if (c.version) prefs().SetFloat(keys::kLastVersion, *c.version);
    if (c.day) prefs().SetString(keys::kGiftDay, *c.day);
    if (c.oldPlayer) GiftSchedule::markOldPlayer();
    const auto offer = GiftSchedule::offerNow();
    EXPECT_EQ(offer ? offer->coins : 0, c.coins);
    EXPECT_EQ(offer && offer->welcome, c.welcome);
    EXPECT_EQ(giftDay(), c.dayAfter);
  }
}

TEST_F(GiftTest, TheWelcomeGiftIsFollowedByTheRegularGiftAWeekLater) {
  newInstall();
  const auto welcome = GiftSchedule::offerNow();
  ASSERT_TRUE(welcome && welcome->welcome);
  EXPECT_EQ(GiftSchedule::take(nullptr), kWelcomeCoins);
  for (int d = 2; d <= 8; ++d) {
    setDay(d);
    SCOPED_TRACE(d);
    EXPECT_FALSE(GiftSchedule::offerNow());
  }
  setDay(9);
  const auto next = GiftSchedule::offerNow();
  ASSERT_TRUE(next);
  EXPECT_FALSE(next->welcome);
  EXPECT_EQ(GiftSchedule::take(nullptr), 200);
  EXPECT_EQ(coins(), kWelcomeCoins + 200);
  EXPECT_EQ(giftDay(), day(16));
}

TEST_F(GiftTest, AShorterReminderScheduleBringsTheNextGiftSooner) {
  StrategyValues::state().giftDays = 3;
  prefs().SetString(keys::kGiftDay, day(2));
  ASSERT_TRUE(GiftSchedule::offerNow());
  EXPECT_EQ(giftDay(), day(5));
  // Moving on never pulls a later gift day nearer.
  prefs().SetString(keys::kGiftDay, day(20));
  GiftSchedule::moveOn();
  EXPECT_EQ(giftDay(), day(20));
}

TEST_F(GiftTest, AnOfferPaysOnceAcrossTapsRestartsAndAClockTurnedBack) {
  newInstall();
  ASSERT_TRUE(GiftSchedule::offerNow());
  // The game ended before the tap: the same offer comes back, the schedule stays.
  const auto again = GiftSchedule::offerNow();
  ASSERT_TRUE(again && again->welcome);
  EXPECT_EQ(giftDay(), day(9));
  EXPECT_EQ(GiftSchedule::take(nullptr), kWelcomeCoins);
  EXPECT_EQ(GiftSchedule::take(nullptr), 0);
  EXPECT_FALSE(GiftSchedule::offerNow());
  setDay(9);
  ASSERT_TRUE(GiftSchedule::offerNow());
  EXPECT_EQ(GiftSchedule::take(nullptr), 200);
  for (int d : {5, 9, 15}) {
    setDay(d);  // back before the paid day, the paid day itself, and before the next one
    SCOPED_TRACE(d);
    EXPECT_FALSE(GiftSchedule::offerNow());
    EXPECT_EQ(GiftSchedule::take(nullptr), 0);
  }
  EXPECT_EQ(coins(), kWelcomeCoins + 200);
}

TEST_F(GiftTest, AMalformedOfferIsDroppedWithALogLine) {
  prefs().SetString(keys::kGiftOffer, "12/02/2026|many|0|0");
  EXPECT_EQ(GiftSchedule::take(nullptr), 0);
  EXPECT_FALSE(prefs().HasKey(keys::kGiftOffer));
  EXPECT_EQ(logsWith("gift offer"), 1);
  EXPECT_EQ(coins(), 0);
}

TEST_F(GiftTest, ThePanelPaysOnTheTapShowsTheAmountAndClosesByItself) {
  newInstall();
  openScene();
  ASSERT_TRUE(GiftPopup::offer());
  EXPECT_FALSE(GiftPopup::offer());  // never twice at once
  engine->advance(2.f);
  GiftPopup* p = panel();
  ASSERT_NE(p, nullptr);
  auto content = p->content.lock();
  auto amount = p->amountText.lock();
  ASSERT_TRUE(content && amount);
  EXPECT_EQ(content->text->text, "Welcome! Here is a gift to start with. Tap the gift to open it!");
  EXPECT_FALSE(amount->activeSelf());
  EXPECT_TRUE(p->pulsing());
  p->takeGift();
  p->takeGift();
  EXPECT_FALSE(p->pulsing());
  EXPECT_TRUE(amount->activeSelf());
  EXPECT_EQ(amount->text->text, "You got 350 coins!");
  EXPECT_EQ(coins(), kWelcomeCoins);
  p->onBackKey();  // already taken: closes, pays nothing more
  engine->advance(2.f);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(coins(), kWelcomeCoins);
}

TEST_F(GiftTest, TheBackKeyBeforeTheTapPaysTheGiftOnce) {
  prefs().SetString(keys::kGiftDay, day(1));
  openScene();
  ASSERT_TRUE(GiftPopup::offer());
  engine->advance(2.f);
  GiftPopup* p = panel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->content.lock()->text->text, "Here is a free gift for you. Tap the gift to open it!");
  p->onBackKey();
  p->onBackKey();
  p->takeGift();  // a tap during the shrink
  EXPECT_EQ(coins(), 200);
  engine->advance(1.f);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FALSE(GiftPopup::offer());
  EXPECT_EQ(coins(), 200);
}

}  // namespace
}  // namespace game::test
