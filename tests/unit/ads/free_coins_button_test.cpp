// When the free-coins ad button may offer a video and how long it counts down.
#include <gtest/gtest.h>

#include "config/player_strategy.h"
#include "core/rewarded_video.h"
#include "core/stored_keys.h"
#include "economy/free_coins_button.h"
#include "engine/date.h"
#include "platform/prefs.h"

namespace game {
namespace {

// Tests how many seconds the free-coins button reports until its next free video, where 0 means
// now and -1 means no countdown is offered. The fixture fixes the clock at kNow, sets the wait to
// 60 minutes and installs a video provider whose answer follows videoLoaded. Tests store a time
// through nextVideoIn() and read the result back. Preferences, clock and provider are shared by
// the whole process, so TearDown() resets them.
class FreeCoinsButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs().DeleteAll();
    eng::date::setFixedNow(kNow);
    PlayerStrategy::state().freeVideoMinutes = 60;
    RewardedVideo::install({[this](VideoPlacement) { return videoLoaded; }, [](VideoPlacement, auto) { return false; }});
  }
  void TearDown() override {
    RewardedVideo::uninstall();
    eng::date::clearFixedNow();
    prefs().DeleteAll();
  }
  static plat::Prefs& prefs() { return plat::Prefs::shared(); }
  static void nextVideoIn(std::int64_t seconds) {
    prefs().SetString(keys::kFreeVideoTime, eng::date::toDateTime(eng::date::addSeconds(kNow, seconds)));
  }
  static constexpr eng::DateTime kNow{2026, 5, 4, 10, 0, 0};
  bool videoLoaded = true;
};

TEST_F(FreeCoinsButtonTest, CountsDownToTheNextFreeVideo) {
  struct Case {
    std::int64_t storedAhead;  // seconds; nothing stored when below -100000
    int expected;
  };
  // With a 60-minute wait, 3600 s ahead is the longest countdown accepted; 5400 s exceeds it and
  // gives -1. A time already past gives 0.
  const Case cases[] = {{-200000, 0}, {-60, 0}, {1800, 1800}, {3600, 3600}, {5400, -1}};
  for (const Case& c : cases) {
    prefs().DeleteKey(keys::kFreeVideoTime);
    if (c.storedAhead > -100000) nextVideoIn(c.storedAhead);
    EXPECT_EQ(FreeCoinsButton::secondsUntilFreeVideo(), c.expected) << c.storedAhead;
  }
  // 90 minutes ahead (less than four hours): hidden, and the stored time stays.
  EXPECT_EQ(prefs().GetString(keys::kFreeVideoTime), eng::date::toDateTime(eng::date::addSeconds(kNow, 5400)));
}

TEST_F(FreeCoinsButtonTest, AClockTurnedBackFarRestartsTheWaitFromNow) {
  nextVideoIn(5 * 3600);
  EXPECT_EQ(FreeCoinsButton::secondsUntilFreeVideo(), -1);
  // Five hours ahead is too far, so the first call stores kNow + 3600 s, and the second call
  // counts that down.
  EXPECT_EQ(prefs().GetString(keys::kFreeVideoTime), eng::date::toDateTime(eng::date::addSeconds(kNow, 3600)));
  EXPECT_EQ(FreeCoinsButton::secondsUntilFreeVideo(), 3600);
}

TEST_F(FreeCoinsButtonTest, NoVideoOrAnUnreadableTime) {
  videoLoaded = false;
  EXPECT_EQ(FreeCoinsButton::secondsUntilFreeVideo(), -1);
  videoLoaded = true;
  // Text that does not parse as a time counts as no wait.
  prefs().SetString(keys::kFreeVideoTime, "tomorrow");
  EXPECT_EQ(FreeCoinsButton::secondsUntilFreeVideo(), 0);
}

}  // namespace
}  // namespace game
