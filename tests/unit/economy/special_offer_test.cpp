// The special offers' rules on the game clock: the timed and low-coins offer windows (install
// day, gaps of 1, 2 and 4 days, one low-coins window a day, a clock turned back, unreadable
// stored times), the countdown text, today's popup and pack, the level-start offer counts,
// the new-levels notice and the hint-discount day in India.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/player_strategy.h"
#include "config/strategy_values.h"
#include "core/device_info.h"
#include "core/stored_keys.h"
#include "economy_env.h"
#include "economy/special_offer.h"
#include "engine/date.h"

namespace game::test {
namespace {

// Wednesday 6 January 2027, noon.
const eng::DateTime kNow{2027, 1, 6, 12, 0, 0};

// Runs the offer rules without any screens. A test writes stored values, fixes the date, asks a
// SpecialOffer function and often reads the store back, because several of these questions also
// write: they start windows, raise counts or mark a notice as handled.
class SpecialOfferTest : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    eng::date::setFixedNow(kNow);
    StrategyValues::state().specialOfferTotalSeconds = 3600;
  }
  // The date and the country live outside the engine and the store, so the base part does not
  // clear them.
  void TearDown() override {
    eng::date::clearFixedNow();
    DeviceInfo::overrides().countryCode.reset();
    EconomyEnv::TearDown();
  }
  // Moments relative to kNow in the stored form. at(-600) is 11:50 today, while at(-86400) is noon
  // yesterday and so belongs to another calendar day.
  static std::string at(int seconds) { return eng::date::toDateTime(eng::date::addSeconds(kNow, seconds)); }
  static std::string day(int days) { return eng::date::toShortDate(eng::date::addDays(kNow, days)); }
  // Eight days ago, for example, stores 29 December 2026.
  static void installedDaysAgo(int days) { prefs().SetString(keys::kInstallDate, day(-days)); }
};

// The gap to the next timed window is written when a window starts: one day for a new player, four
// days by day 8, and two days at that age for a paying player.
TEST_F(SpecialOfferTest, OfferWindowsFollowTheirSchedule) {
  struct Case {
    const char* name;
    // A function rather than a list of values, as each case writes different keys and must do so
    // after the store has been emptied.
    std::function<void()> given;
    int left;
    std::string start, next, lowEnd;  // stored afterwards ("" = absent)
  };
  const std::string now = at(0);
  // A timed window ran two days ago and the next may not start before tomorrow.
  auto waiting = [](int coins) {
    installedDaysAgo(8);
    // The start lies two days back because a timed window that began today would rule out a
    // low-coins window.
    prefs().SetString(keys::kOfferWindowStart, at(-2 * 86400));
    prefs().SetString(keys::kNextOfferDay, day(1));
    prefs().SetInt(keys::kTotalCoins, coins);
  };
  // A running window's rest is its length less its age: 3600 - 10 = 3590. Low coins give 1500
  // seconds below 200 coins, and a payer with 400 coins gets 1200. The end of a low-coins window
  // is stored while the timed keys stay as they were. A start in the future gives 0 and is kept;
  // an unreadable one counts as absent.
  const std::vector<Case> cases = {
      {"install day, 3 levels", [] { installedDaysAgo(0); prefs().SetInt("finishnum", 3); }, 0, "", "", ""},
      {"install day, 4 levels", [] { installedDaysAgo(0); prefs().SetInt("finishnum", 4); }, 3600, now, day(1), ""},
      {"day 2, no level yet", [] { installedDaysAgo(2); }, 3600, now, day(1), ""},
      {"window 10 s old", [] { installedDaysAgo(3); prefs().SetString(keys::kOfferWindowStart, at(-10)); }, 3590, at(-10), "", ""},
      {"clock turned back", [] { installedDaysAgo(3); prefs().SetString(keys::kOfferWindowStart, at(60)); }, 0, at(60), "", ""},
      {"day 8, window over", [] { installedDaysAgo(8); prefs().SetString(keys::kOfferWindowStart, at(-86400 * 4)); prefs().SetString(keys::kNextOfferDay, day(0)); },
       3600, now, day(4), ""},
      {"day 8, paying", [] { installedDaysAgo(8); prefs().SetInt(keys::kHighSales, 3); prefs().SetString(keys::kOfferWindowStart, at(-86400 * 2)); prefs().SetString(keys::kNextOfferDay, day(-1)); },
       3600, now, day(2), ""},
      {"day 6, window over", [] { installedDaysAgo(6); prefs().SetString(keys::kOfferWindowStart, at(-86400)); prefs().SetString(keys::kNextOfferDay, day(0)); },
       3600, now, day(1), ""},
      {"low coins", [&] { waiting(150); prefs().SetString(keys::kLowCoinsOfferEnd, at(-86400)); }, 1500, at(-2 * 86400), day(1), at(1500)},
      {"low coins, paying", [&] { waiting(400); prefs().SetInt(keys::kHighSales, 1); prefs().SetString(keys::kLowCoinsOfferEnd, at(-86400)); },
       1200, at(-2 * 86400), day(1), at(1200)},
      {"exactly 200 coins", [&] { waiting(200); prefs().SetString(keys::kLowCoinsOfferEnd, at(-86400)); }, 0, at(-2 * 86400), day(1), at(-86400)},
      {"low-coins window already today", [&] { waiting(10); prefs().SetString(keys::kLowCoinsOfferEnd, at(-600)); }, 0, at(-2 * 86400), day(1), at(-600)},
      {"low-coins window running", [&] { waiting(10); prefs().SetString(keys::kLowCoinsOfferEnd, at(100)); }, 100, at(-2 * 86400), day(1), at(100)},
      // A clock turned back leaves an end far ahead: no more than one window is shown.
      {"low-coins end far ahead", [&] { waiting(10); prefs().SetString(keys::kLowCoinsOfferEnd, at(20000)); }, 1500, at(-2 * 86400), day(1), at(20000)},
      {"timed window earlier today", [] { installedDaysAgo(8); prefs().SetString(keys::kOfferWindowStart, at(-4 * 3600)); prefs().SetString(keys::kNextOfferDay, day(4)); prefs().SetInt(keys::kTotalCoins, 0); },
       0, at(-4 * 3600), day(4), ""},
      {"unreadable start", [] { installedDaysAgo(3); prefs().SetString(keys::kOfferWindowStart, "someday"); }, 3600, now, day(1), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes what secondsLeft itself stored in the previous case.
    prefs().DeleteAll();
    c.given();
    // Has to come before the three reads below, since this call is what starts a window and writes
    // its keys.
    EXPECT_EQ(SpecialOffer::secondsLeft(), c.left);
    EXPECT_EQ(prefs().GetString(keys::kOfferWindowStart), c.start);
    EXPECT_EQ(prefs().GetString(keys::kNextOfferDay), c.next);
    EXPECT_EQ(prefs().GetString(keys::kLowCoinsOfferEnd), c.lowEnd);
  }
}

TEST_F(SpecialOfferTest, AWindowRunsOutAndTheNextComesAfterItsGap) {
  installedDaysAgo(10);
  // Enough coins that no low-coins window fills the days between the two timed ones.
  prefs().SetInt(keys::kTotalCoins, 1000);
  // This first call starts the window at kNow and sets the next day to four days on; the later
  // calls depend on both.
  ASSERT_EQ(SpecialOffer::secondsLeft(), 3600);
  eng::date::setFixedNow(eng::date::addSeconds(kNow, 3599));
  EXPECT_EQ(SpecialOffer::secondsLeft(), 1);
  eng::date::setFixedNow(eng::date::addSeconds(kNow, 3601));
  EXPECT_EQ(SpecialOffer::secondsLeft(), 0);
  // Three days on, with plenty of coins: no window; on the fourth a new one starts.
  for (int d = 1; d <= 3; ++d) {
    eng::date::setFixedNow(eng::date::addDays(kNow, d));
    EXPECT_EQ(SpecialOffer::secondsLeft(), 0) << d;
  }
  // The stored next day has been reached, so the new window starts with its full 3600 seconds.
  eng::date::setFixedNow(eng::date::addDays(kNow, 4));
  EXPECT_EQ(SpecialOffer::secondsLeft(), 3600);
}

// Follows one player over three days, with each call building on what the earlier ones stored.
TEST_F(SpecialOfferTest, OneLowCoinsWindowADay) {
  installedDaysAgo(10);
  ASSERT_EQ(SpecialOffer::secondsLeft(), 3600);  // the timed window of today
  prefs().SetInt(keys::kTotalCoins, 50);
  // At 14:00 the timed window has been over for an hour, and 50 coins would be few enough, but its
  // start is still on today's date.
  eng::date::setFixedNow(eng::date::addSeconds(kNow, 7200));
  EXPECT_EQ(SpecialOffer::secondsLeft(), 0) << "not on the day a timed window started";
  const eng::DateTime tomorrow = eng::date::addDays(kNow, 1);
  eng::date::setFixedNow(tomorrow);
  EXPECT_EQ(SpecialOffer::secondsLeft(), 1500);
  // The low-coins window began at noon with 1500 seconds, so 500 remain.
  eng::date::setFixedNow(eng::date::addSeconds(tomorrow, 1000));
  EXPECT_EQ(SpecialOffer::secondsLeft(), 500);
  // 1500 seconds after its end it is still the same date, which blocks another.
  eng::date::setFixedNow(eng::date::addSeconds(tomorrow, 3000));
  EXPECT_EQ(SpecialOffer::secondsLeft(), 0) << "a second one the same day";
  // The last low-coins end now lies on the day before, and the next timed window is still two days
  // off.
  eng::date::setFixedNow(eng::date::addDays(kNow, 2));
  EXPECT_EQ(SpecialOffer::secondsLeft(), 1500);
}

// A length of 0 lifts the time limit but not the install-day rule: with two levels finished there
// is no offer, and no start is stored.
TEST_F(SpecialOfferTest, WithoutATimeLimitTheInstallDayStillWaitsForFourLevels) {
  StrategyValues::state().specialOfferTotalSeconds = 0;
  installedDaysAgo(0);
  prefs().SetInt("finishnum", 2);
  EXPECT_EQ(SpecialOffer::secondsLeft(), 0);
  EXPECT_FALSE(prefs().HasKey(keys::kOfferWindowStart));
}

// Hours appear from 3601 seconds on; exactly one hour is still written as 60 minutes. Negative
// input gives 00:00, so a countdown that has overrun shows no minus sign.
TEST_F(SpecialOfferTest, CountdownText) {
  const std::vector<std::pair<int, std::string>> cases = {
      {3601, "01:00:01"}, {3600, "60:00"}, {59, "00:59"}, {86399, "23:59:59"}, {0, "00:00"}, {-5, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(SpecialOffer::countdownText(seconds), text) << seconds;
}

// The index is the pack number less one. The numbers 0 and 25 fall back to index 9 in the common
// popup.
TEST_F(SpecialOfferTest, TodaysPopupAndPack) {
  const std::vector<std::tuple<int, std::string, int>> cases = {
      {19, "SpesaleTwenty", 18}, {9, "Spesale", 8}, {18, "Spesale", 17}, {0, "Spesale", 9}, {25, "Spesale", 9}};
  for (const auto& [pack, popup, index] : cases) {
    PlayerStrategy::state().offerPack = pack;
    EXPECT_EQ(SpecialOffer::todayPopup(), popup) << pack;
    EXPECT_EQ(SpecialOffer::todayPackIndex(), index) << pack;
  }
  EXPECT_EQ(SpecialOffer::priceText(1.99f), "$ 1.99");
  EXPECT_EQ(SpecialOffer::priceText(49.99f), "$ 49.99");
}

// Sixty level starts in a row for a player who pays nothing. Eleven days since install are just
// enough for the twenty offer on the third start.
TEST_F(SpecialOfferTest, TheLevelStartOffersOpenOnTheirCounts) {
  SharedState::state().level = 5;
  installedDaysAgo(11);
  std::vector<int> levelOffer, twentyOffer;
  for (int n = 1; n <= 60; ++n) {
    // levelOfferDue raises the count by one and twentyOfferDue reads it without raising it, so the
    // order matters, and sixty rounds end at exactly 60.
    if (SpecialOffer::levelOfferDue())
      levelOffer.push_back(n);
    else if (SpecialOffer::twentyOfferDue())
      twentyOffer.push_back(n);
  }
  EXPECT_EQ(levelOffer, (std::vector<int>{10, 25, 50}));
  EXPECT_EQ(twentyOffer, (std::vector<int>{3, 20}));
  EXPECT_EQ(prefs().GetInt(keys::kLevelOfferCount), 60);
}

TEST_F(SpecialOfferTest, TheLevelStartOffersSkipPayersTheFirstLevelAndNewPlayers) {
  struct Case {
    const char* name;
    // count is the stored value before the call, so 9 stands for the tenth start. A runsToday of 1
    // marks the second run of the day, which brings the offer without raising the count: 4 stays
    // 4. Payers and the first level are not counted either.
    int level, paying, installedDays, count, runsToday;
    bool levelDue;
    int countAfter;
    bool twentyDue;
  };
  const std::vector<Case> cases = {
      {"10th", 5, 0, 3, 9, 0, true, 10, false},
      {"9th", 5, 0, 3, 8, 0, false, 9, false},
      {"second run today", 5, 0, 3, 4, 1, true, 4, false},
      {"payer", 5, 1, 30, 9, 1, false, 9, false},
      {"first level", 0, 0, 30, 9, 1, false, 9, false},
      {"3rd on day 10", 5, 0, 10, 2, 0, false, 3, false},
      {"3rd on day 11", 5, 0, 11, 2, 0, false, 3, true},
      {"20th on day 40", 5, 0, 40, 19, 0, false, 20, true},
      {"payer's 3rd", 5, 1, 40, 3, 0, false, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    // The second-run offer is remembered in this state and not in the store, so emptying the store
    // alone would let one case affect the next.
    SpecialOffer::state() = {};
    SharedState::state().level = c.level;
    prefs().SetInt(keys::kHighSales, c.paying);
    installedDaysAgo(c.installedDays);
    prefs().SetInt(keys::kLevelOfferCount, c.count);
    prefs().SetInt(keys::kOfferRunsToday, c.runsToday);
    const bool levelDue = SpecialOffer::levelOfferDue();
    EXPECT_EQ(levelDue, c.levelDue);
    EXPECT_EQ(prefs().GetInt(keys::kLevelOfferCount), c.countAfter);
    // The twenty offer is asked for only after the level offer has declined, so twentyDue has no
    // meaning in rows where levelDue is true.
    if (!levelDue) {
      EXPECT_EQ(SpecialOffer::twentyOfferDue(), c.twentyDue);
    }
  }
  // The second-run offer opens once a process.
  prefs().DeleteAll();
  SpecialOffer::state() = {};
  SharedState::state().level = 5;
  prefs().SetInt(keys::kOfferRunsToday, 1);
  EXPECT_TRUE(SpecialOffer::levelOfferDue());
  // The second-run offer is used up, so this call counts as an ordinary start: the count goes from
  // 0 to 1, and nothing is due at 1.
  EXPECT_FALSE(SpecialOffer::levelOfferDue());
  EXPECT_EQ(prefs().GetInt(keys::kLevelOfferCount), 1);
}

// The notice is for players in language 0 who have finished as many levels as there were before
// the extension: 1915 of 1915 is due, 1914 is not.
TEST_F(SpecialOfferTest, TheNewLevelsNoticeComesOnce) {
  struct Case {
    const char* name;
    int language, finished, before;
    bool noticed, due;
  };
  const std::vector<Case> cases = {
      {"every old level finished", 0, 1915, 1915, false, true},
      {"one short", 0, 1914, 1915, false, false},
      {"German player", 1, 1915, 1915, false, false},
      {"already handled", 0, 1915, 1915, true, false},
      {"no extension", 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    SharedState::state().language = c.language;
    // Finished levels are stored per language, so the German player's 1915 go under the German
    // key.
    prefs().SetInt(keys::kFinishedLevels[static_cast<std::size_t>(c.language)], c.finished);
    // The row without an extension leaves this key absent instead of storing 0.
    if (c.before > 0) prefs().SetInt(keys::kMaxEnglishLevelsBeforeExtension, c.before);
    if (c.noticed) prefs().SetInt(keys::kNewLevelsNoticed, 1);
    EXPECT_EQ(SpecialOffer::newLevelsNoticeDue(), c.due);
    // The mark is set whatever the answer was. A player who is one level short is thus marked too
    // and gets no notice from a later call.
    EXPECT_EQ(prefs().GetInt(keys::kNewLevelsNoticed), 1);
    EXPECT_FALSE(SpecialOffer::newLevelsNoticeDue()) << "a second time";
  }
  // The language is shared state outside the store, so it is put back for the tests that follow.
  SharedState::state().language = 0;
}

TEST_F(SpecialOfferTest, TheHintDiscountDayInIndia) {
  // The discount ends on 15 March 2019.
  StrategyValues values;
  auto doc = ConfigDocument{};
  doc.Strategies.emplace();
  // Year, month and day in one number.
  doc.Strategies->Test_India_HintDiscount_V4_6 = 20190315;
  ASSERT_TRUE(values.install(doc));
  // storedAfter is the value left by discountNoticeDue, not by luckyDay, since the store is set up
  // afresh between the two.
  struct Case {
    const char* name;
    std::string country;
    eng::DateTime today;
    std::string stored;  // "" = absent
    bool lucky;
    std::string storedAfter;
    bool noticeDue;
  };
  const eng::DateTime end{2019, 3, 15, 10, 0, 0};
  const eng::DateTime before{2019, 3, 14, 10, 0, 0};
  // An absent or unreadable date on the discount day makes the notice due and stores that day. If
  // the 15th is stored and the date is the 14th, the stored value becomes the 14th. A stored 14th
  // on the 15th gives neither discount nor notice, and stays.
  const std::vector<Case> cases = {
      {"absent on the day", "in", end, "", true, "03/15/2019", true},
      {"absent on another day", "in", before, "", false, "", false},
      {"handled on another day", "in", before, "03/15/2019", false, "03/14/2019", false},
      {"handled on the day", "in", end, "03/15/2019", true, "03/15/2019", false},
      {"the day before stored", "in", end, "03/14/2019", false, "03/14/2019", false},
      {"unreadable on the day", "in", end, "soon", true, "03/15/2019", true},
      {"elsewhere", "us", end, "", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().DeleteAll();
    DeviceInfo::overrides().countryCode = c.country;
    // Set anew for each case, because the rows lie on two different days.
    eng::date::setFixedNow(c.today);
    if (!c.stored.empty()) prefs().SetString(keys::kDiscountHintTime, c.stored);
    EXPECT_EQ(SpecialOffer::luckyDay(), c.lucky);
    // Starts again from the case's own stored value, so the notice check does not depend on
    // anything luckyDay may have written.
    prefs().DeleteAll();
    if (!c.stored.empty()) prefs().SetString(keys::kDiscountHintTime, c.stored);
    EXPECT_EQ(SpecialOffer::discountNoticeDue(), c.noticeDue);
    EXPECT_EQ(prefs().GetString(keys::kDiscountHintTime), c.storedAfter);
    if (c.noticeDue) {
      // The first call stored today's date, which now marks the notice as handled.
      EXPECT_FALSE(SpecialOffer::discountNoticeDue()) << "opens once";
    }
  }
}

}  // namespace
}  // namespace game::test
