// The reminder service: the strategy's reminders handed to the desktop notifier when the game
// goes to the background, not at all near the language's last level, never piling up over
// repeated background switches, and delays handed on in whole milliseconds.
#include <gtest/gtest.h>

#include "../config/config_env.h"
#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "shell/reminder_service.h"

namespace game::test {
namespace {

class ReminderServiceTest : public ConfigEnv {
 protected:
  void SetUp() override {
    ConfigEnv::SetUp();
    eng::date::setFixedNow({2024, 3, 20, 10, 0, 0});
    nlohmann::json doc = packagedJson();
    auto& n = doc["Strategies"]["Notification"];
    n["BarDays"] = "1,3";
    n["BannerDays"] = "1,3,7";
    auto r = ConfigParser::parse(doc.dump());
    ASSERT_TRUE(r.config) << r.error;
    strategy = std::make_unique<StrategyValues>();
    strategy->install(std::move(*r.config));
    ReminderService::wiring().notifier = &notifier;
    ReminderService::wiring().updateGiftDay = [this] { ++giftDayUpdates; };
    SharedState::setLanguage(1);  // German: 1475 levels
  }
  void TearDown() override {
    ReminderService::wiring() = {};
    strategy.reset();
    eng::date::clearFixedNow();
    ConfigEnv::TearDown();
  }
  std::unique_ptr<StrategyValues> strategy;
  plat::DesktopNotifier notifier{"Word Wheel"};
  int giftDayUpdates = 0;
};

TEST_F(ReminderServiceTest, FiveLevelsBeforeTheEndTheRemindersStillComeAndOneLaterNothingIsTouched) {
  prefs().SetInt(keys::kFinishedLevels[1], 1470);
  EXPECT_TRUE(ReminderService::scheduleReminders());
  EXPECT_EQ(notifier.pending(), 5u);  // two status-bar reminders and three banners
  EXPECT_EQ(giftDayUpdates, 1);
  prefs().SetInt(keys::kFinishedLevels[1], 1471);
  EXPECT_FALSE(ReminderService::scheduleReminders());
  EXPECT_EQ(notifier.pending(), 5u) << "what was scheduled stays";
  EXPECT_EQ(giftDayUpdates, 1);
}

TEST_F(ReminderServiceTest, RepeatedBackgroundSwitchesReplaceTheReminders) {
  for (int i = 0; i < 3; ++i) ReminderService::scheduleReminders();
  EXPECT_EQ(notifier.pending(), 5u);
}

TEST(ReminderDelays, AreHandedOnInWholeMilliseconds) {
  EXPECT_EQ(ReminderService::milliseconds(1.5), 1500);
  EXPECT_EQ(ReminderService::milliseconds(3 * 24 * 3600), 259200000);
  EXPECT_EQ(ReminderService::milliseconds(0.0019), 1);
}

}  // namespace
}  // namespace game::test
