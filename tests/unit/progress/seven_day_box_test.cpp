// The seven-day box's rules on the platform clock: seven days in a row and the row again, a
// skipped day breaking the streak, a clock turned back, a repeated tap, the video's second
// payment paid once, unreadable stored days, and the popup opened once and closable after a
// video that never paid.
#include <gtest/gtest.h>

#include "../economy/economy_env.h"
#include "config/player_strategy.h"
#include "config/strategy_groups.h"
#include "config/strategy_values.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "progress/seven_day_box.h"
#include "progress/seven_day_box_popup.h"
#include "ui/popup.h"
#include "ui/popup_mask.h"
#include "ui/template_store.h"

namespace game::test {
namespace {

class SevenDayBoxTest : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    prefs().SetString(keys::kInstallDate, "12/01/2026");
    setDay(1);
  }
  void TearDown() override {
    eng::date::clearFixedNow();
    EconomyEnv::TearDown();
  }
  // Day `d` of December 2026; the start-up's daily step runs as on a real start.
  static void setDay(int d) {
    eng::date::setFixedNow({2026, 12, d, 12, 0, 0});
    StrategyGroups::dailyOfferStep(StrategyValues{});
  }
  static int coins() { return prefs().GetInt(keys::kTotalCoins); }
};

TEST_F(SevenDayBoxTest, SevenDaysInARowPayTheRowAndTheEighthStartsAgain) {
  int before = coins();
  for (int day = 0; day < 8; ++day) {
    setDay(1 + day);
    SCOPED_TRACE(day);
    EXPECT_TRUE(SevenDayBox::due());
    SevenDayBox::markShown();
    EXPECT_TRUE(SevenDayBox::due()) << "shown, but its gift is still closed";
    EXPECT_EQ(SevenDayBox::todayIndex(), day % 7);
    const int expected = SevenDayBox::kCoins[static_cast<std::size_t>(day % 7)];
    EXPECT_EQ(SevenDayBox::openGift(nullptr), expected);
    EXPECT_EQ(coins(), before + expected);
    // A repeated tap the same day pays nothing and today stays where it was.
    EXPECT_EQ(SevenDayBox::openGift(nullptr), 0);
    EXPECT_EQ(SevenDayBox::todayIndex(), day % 7);
    EXPECT_FALSE(SevenDayBox::due());
    before = coins();
  }
  EXPECT_EQ(prefs().GetInt(keys::kSevenDayStreak), 8);
}

TEST_F(SevenDayBoxTest, ASkippedDayStartsTheRowAtDayOne) {
  for (int day = 1; day <= 3; ++day) {
    setDay(day);
    ASSERT_GT(SevenDayBox::openGift(nullptr), 0);
  }
  setDay(5);  // the 4th passed without the game
  EXPECT_EQ(SevenDayBox::todayIndex(), 0);
  EXPECT_EQ(SevenDayBox::openGift(nullptr), 30);
  setDay(6);  // the next day goes on
  EXPECT_EQ(SevenDayBox::openGift(nullptr), 40);
}

TEST_F(SevenDayBoxTest, AClockTurnedBackPaysNothingUntilThePaidDayHasPassed) {
  setDay(10);
  ASSERT_EQ(SevenDayBox::openGift(nullptr), 30);
  const int paid = coins();
  setDay(9);
  EXPECT_FALSE(SevenDayBox::canOpen());
  EXPECT_EQ(SevenDayBox::openGift(nullptr), 0);
  EXPECT_FALSE(SevenDayBox::canDouble());
  EXPECT_EQ(SevenDayBox::payDouble(nullptr), 0);
  EXPECT_EQ(SevenDayBox::daysSinceShown(), 1);  // never shown: due, but pays nothing
  setDay(10);
  EXPECT_EQ(SevenDayBox::openGift(nullptr), 0);
  EXPECT_EQ(coins(), paid);
  setDay(11);
  EXPECT_EQ(SevenDayBox::openGift(nullptr), 40);
}

TEST_F(SevenDayBoxTest, TheVideoPaysTodaysGiftOnceMore) {
  EXPECT_FALSE(SevenDayBox::canDouble());
  EXPECT_EQ(SevenDayBox::payDouble(nullptr), 0);  // nothing opened yet
  ASSERT_EQ(SevenDayBox::openGift(nullptr), 30);
  EXPECT_TRUE(SevenDayBox::canDouble());
  EXPECT_EQ(SevenDayBox::payDouble(nullptr), 30);
  EXPECT_EQ(SevenDayBox::payDouble(nullptr), 0);  // a late second reward callback
  EXPECT_EQ(coins(), 60);
  setDay(2);
  EXPECT_FALSE(SevenDayBox::canDouble());  // yesterday's doubling is gone
}

TEST_F(SevenDayBoxTest, ABoxShownButNeverOpenedIsDueAgainTheSameDay) {
  SevenDayBox::markShown();  // the game ended with the box on screen
  EXPECT_TRUE(SevenDayBox::due());
  EXPECT_EQ(SevenDayBox::openGift(nullptr), 30);
  EXPECT_FALSE(SevenDayBox::due());
  setDay(2);
  EXPECT_TRUE(SevenDayBox::due());
}

TEST_F(SevenDayBoxTest, TodayFollowsTheStoredStreak) {
  struct Case {
    int streak;
    int index;
    int coins;
  };
  for (const Case c : {Case{0, 0, 30}, Case{3, 3, 60}, Case{6, 6, 120}, Case{7, 0, 30}, Case{-4, 0, 30}}) {
    SCOPED_TRACE(c.streak);
    prefs().SetInt(keys::kSevenDayStreak, c.streak);
    EXPECT_EQ(SevenDayBox::todayIndex(), c.index);
    EXPECT_EQ(SevenDayBox::todayCoins(), c.coins);
  }
}

TEST_F(SevenDayBoxTest, UnreadableStoredDaysAreDroppedWithALogLine) {
  prefs().SetString(keys::kSevenDayShown, "yesterday");
  EXPECT_EQ(SevenDayBox::daysSinceShown(), 1);
  prefs().SetString(keys::kSevenDayPaid, "12/01/2026|lots|0");
  EXPECT_TRUE(SevenDayBox::canOpen());
  EXPECT_FALSE(prefs().HasKey(keys::kSevenDayPaid));
  int warnings = 0;
  for (const auto& l : logs) warnings += l.find("box7") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 2);
  prefs().SetString(keys::kSevenDayShown, "11/29/2026");
  EXPECT_EQ(SevenDayBox::daysSinceShown(), 2);
  prefs().SetString(keys::kSevenDayShown, "12/05/2026");
  EXPECT_EQ(SevenDayBox::daysSinceShown(), 0);
}

TEST_F(SevenDayBoxTest, ThePopupPaysOnceAndClosesAfterItsGiftWithoutAVideo) {
  engine->scenes().registerScene("Box", [](eng::Node& root) { PopupMask::build(*root.addChild("Canvas")); });
  engine->scenes().load("Box");
  engine->step(1.f / 60);
  TemplateStore::registerPopup(SevenDayBoxPopup::kTemplate, buildSevenDayBox);
  ASSERT_TRUE(SevenDayBoxPopup::open());
  EXPECT_FALSE(SevenDayBoxPopup::open());  // never twice at once
  engine->advance(1.f);
  auto* box = dynamic_cast<SevenDayBoxPopup*>(Popup::popupNamed(SevenDayBoxPopup::kTemplate));
  ASSERT_NE(box, nullptr);
  auto close = box->closeButton.lock();
  auto open = box->openButton.lock();
  auto video = box->videoButton.lock();
  ASSERT_TRUE(close && open && video);
  EXPECT_FALSE(close->activeSelf());
  EXPECT_TRUE(open->activeSelf());
  box->back();  // cannot be closed before the gift is opened
  EXPECT_FALSE(box->closing());
  box->sign();
  box->sign();
  EXPECT_EQ(coins(), 30);
  EXPECT_FALSE(SevenDayBox::due());
  EXPECT_TRUE(close->activeSelf());
  EXPECT_FALSE(open->activeSelf());
  EXPECT_FALSE(video->activeSelf());  // no video can be shown in this build
  box->watchVideo();
  EXPECT_EQ(coins(), 30);
  box->back();
  EXPECT_TRUE(box->closing());
  engine->advance(1.f);
  EXPECT_EQ(Popup::popupNamed(SevenDayBoxPopup::kTemplate), nullptr);
  EXPECT_FALSE(SevenDayBox::due());  // and not again today
}

}  // namespace
}  // namespace game::test
