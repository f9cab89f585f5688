// The seven-day box's rules on the platform clock: seven days in a row and the row again, a
// skipped day breaking the streak, a clock turned back, a repeated tap, the video's second
// payment paid once, unreadable stored days, the popup opened once and closable after a
// video that never paid, its preview of the other days over a week, and the slot that may
// follow it with the special offer.
#include <gtest/gtest.h>

#include "../economy/economy_env.h"
#include "config/player_strategy.h"
#include "config/strategy_groups.h"
#include "config/strategy_values.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "progress/seven_day_box.h"
#include "progress/seven_day_box_popup.h"
#include "progress/seven_day_box_hooks.h"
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
  void openScene() {
    engine->strings().select("English", engine->resources());
    engine->scenes().registerScene("Box", [](eng::Node& root) { PopupMask::build(*root.addChild("Canvas")); });
    engine->scenes().load("Box");
    engine->step(1.f / 60);
    TemplateStore::registerPopup(SevenDayBoxPopup::kTemplate, buildSevenDayBox);
  }
  static SevenDayBoxPopup* shownBox() {
    return dynamic_cast<SevenDayBoxPopup*>(Popup::popupNamed(SevenDayBoxPopup::kTemplate));
  }
  static std::string textOf(const eng::NodeRef& ref, const char* childName = nullptr) {
    auto n = ref.lock();
    eng::Node* t = n && childName ? n->find(childName) : n.get();
    return t && t->text ? t->text->text : "<none>";
  }
  static bool shown(const eng::NodeRef& ref) {
    auto n = ref.lock();
    return n && n->activeSelf();
  }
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

TEST_F(SevenDayBoxTest, AWeekOfBoxesPreviewsTomorrowAndLetsEveryDayBeLookedAt) {
  openScene();
  int offers = 0;
  sevenDayBoxHooks().openSpecialOffer = [&] { ++offers; };
  for (int d = 0; d < 7; ++d) {
    SCOPED_TRACE(d);
    setDay(1 + d);
    ASSERT_TRUE(SevenDayBoxPopup::open());
    engine->advance(0.5f);
    SevenDayBoxPopup* box = shownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->selectedDay(), d);
    EXPECT_TRUE(box->giftBoxPulsing());
    box->selectDay((d + 1) % 7);  // the row cannot be browsed before today's gift is open
    EXPECT_EQ(box->selectedDay(), d);
    box->sign();
    EXPECT_FALSE(box->giftBoxPulsing());
    EXPECT_EQ(textOf(box->coinsText), "+ " + std::to_string(SevenDayBox::kCoins[static_cast<std::size_t>(d)]));
    engine->advance(SevenDayBoxPopup::kPreviewAfter + 0.5f);
    if (d < 6) {
      // Tomorrow's gift comes into view by itself, with its coins and a button that says when.
      EXPECT_EQ(box->selectedDay(), d + 1);
      EXPECT_EQ(textOf(box->dayTitle), "Tomorrow's gift");
      EXPECT_EQ(textOf(box->coinsText), "+ " + std::to_string(SevenDayBox::kCoins[static_cast<std::size_t>(d + 1)]));
      EXPECT_TRUE(shown(box->openButton));
      EXPECT_EQ(textOf(box->openButton, "caption"), "TOMORROW");
      EXPECT_FALSE(box->openButton.lock()->button->interactable);
      EXPECT_FALSE(shown(box->hintText));
    } else {
      EXPECT_EQ(box->selectedDay(), 6) << "day 7 has no tomorrow in its row";
    }
    // Any other day: a later one says when to come back, an earlier one that it is opened.
    for (int other = 0; other < 7; ++other) {
      if (other == d + 1) continue;
      box->selectDay(other);
      EXPECT_EQ(box->selectedDay(), other);
      EXPECT_FALSE(shown(box->openButton));
      EXPECT_TRUE(shown(box->hintText));
      EXPECT_EQ(textOf(box->hintText), other > d ? "Come back on day " + std::to_string(other + 1) + " to open this gift!"
                                                 : "You have already opened this gift.");
    }
    EXPECT_EQ(offers, d);
    box->back();
    engine->advance(1.f);
    EXPECT_EQ(shownBox(), nullptr);
    EXPECT_EQ(offers, d + 1) << "the special offer may follow each closed box once";
  }
  EXPECT_EQ(coins(), 30 + 40 + 50 + 60 + 70 + 90 + 120);
}

TEST_F(SevenDayBoxTest, ADayHintWithTooFewEntriesFallsBackToTheDayNumber) {
  struct Case {
    const char* table;  // "DayBoxcontent1"
    int day;
    std::string hint;
  };
  const Case cases[] = {
      {"Open it on day {0}!,one,two,three,four,five,six,seven", 6, "Open it on day seven!"},
      {"Open it on day {0}!,one,two,three,four,five,six,seven", 3, "Open it on day four!"},
      {"Open it on day {0}!,one,two", 3, "Open it on day 4!"},
      {"Open it on day {0}!", 6, "Open it on day 7!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    engine->strings().setTable("English", {{"DayBoxcontent1", c.table}, {"DayBoxcontent2", "Opened."}});
    EXPECT_EQ(SevenDayBoxPopup::dayHint(c.day, 2), c.hint);
    EXPECT_EQ(SevenDayBoxPopup::dayHint(2, 2), "Opened.");
  }
}

}  // namespace
}  // namespace game::test
