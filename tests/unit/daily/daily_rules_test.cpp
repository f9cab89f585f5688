// The day rules (the offer, the roll-over to a new day, a clock turned back, an unreadable
// stored day), the order of the day's puzzles, and the rewards: month chests reached as the
// total passes them, and every puzzle and chest paying once.
#include "daily_env.h"

#include "core/shared_state.h"
#include "progress/daily_challenge.h"
#include "progress/daily_rewards.h"
#include "progress/month_reward_bar.h"
#include "board/daily_board.h"
#include "shell/daily_calendar_screen.h"

namespace game::test {
namespace {

// The tests put a situation into the preferences and the calendar, call the rule and read both
// back. On the reward side puzzleSolved() leaves a payout open, payPuzzle() or settleLeftover()
// closes it, recordStars() carries the day's count into the calendar and lists the chests reached
// in Getxing, and collectChest() pays one and takes it off the list. Coins are compared with a
// total taken earlier in the same test. The tests of the bar, the grid and the month rows only
// check calculations.
class DailyRules : public DailyEnv {
 protected:
  // The default of 32 is the smallest count that gets the offer; language 0 is the other
  // condition.
  void qualify(int finished = 32) {
    prefs().SetInt(keys::kFinishedLevels[0], finished);
    SharedState::state().language = 0;
  }
  // The result is true on the call that opens the introduction. False does not mean that the daily
  // game is off, which is why tests ask SharedState::dailyGame() for that.
  bool check() {
    return DailyChallenge::check([this] { ++introsOpened; });
  }
  int coins() const { return prefs().GetInt(keys::kTotalCoins); }
  int introsOpened = 0;
};

TEST_F(DailyRules, TheOfferNeedsEnglishAndThirtyTwoLevels) {
  struct Case {
    int language, finished;
    bool offered;
  };
  // 31 is one level short, and 500 levels in languages 1 and 16 show that no count makes up for
  // the language. The offered row must stay last, because the check after the loop goes on from
  // its state.
  for (const Case c : {Case{0, 31, false}, Case{1, 500, false}, Case{16, 500, false}, Case{0, 32, true}}) {
    prefs().DeleteAll();
    // The mode flag lives in the shared state, so deleting the preferences does not reset it
    // between rows.
    SharedState::state().dailyMode = false;
    prefs().SetInt(keys::kFinishedLevels[0], c.finished);
    SharedState::state().language = c.language;
    introsOpened = 0;
    EXPECT_EQ(check(), c.offered) << "language " << c.language << ", " << c.finished << " levels";
    EXPECT_EQ(SharedState::dailyGame(), c.offered);
    EXPECT_EQ(introsOpened, c.offered ? 1 : 0);
    EXPECT_EQ(prefs().HasKey(keys::kDailyDate), c.offered);
  }
  EXPECT_FALSE(check()) << "the introduction opens once";
  EXPECT_EQ(introsOpened, 1);
}

TEST_F(DailyRules, ANewDayAdvancesTheLevelSetOnlyAfterADayThatWasPlayed) {
  struct Case {
    const char* name;
    bool enteredYesterday, solvedYesterday;
    int levelAfter;
  };
  const Case cases[] = {{"entered, none solved", true, false, 6}, {"one solved", false, true, 6}, {"not entered", false, false, 5}};
  for (const auto& c : cases) {
    prefs().DeleteAll();
    qualify();
    prefs().SetString(keys::kDailyDate, "12/23/2026");
    prefs().SetInt(keys::kDailyLevel, 5);
    prefs().SetInt(keys::kDailyButtonTapped, 1);
    // Either key alone marks yesterday as played: saved words for a puzzle that was entered, a day
    // count for one that was solved. With neither, the level stays at 5 and the same set is used
    // again.
    if (c.enteredYesterday) prefs().SetString(keys::kDailyFoundWords, "HIS,;");
    if (c.solvedYesterday) prefs().SetInt(keys::kDailyDateLevel, 1);
    prefs().SetString(keys::kDailyBonusWords, "IT");
    EXPECT_FALSE(check()) << c.name;
    EXPECT_EQ(prefs().GetInt(keys::kDailyLevel), c.levelAfter) << c.name;
    EXPECT_EQ(prefs().GetString(keys::kDailyDate), "12/24/2026") << c.name;
    // These keys must be gone, not merely zero or empty.
    for (const char* k : {keys::kDailyDateLevel, keys::kDailyFoundWords, keys::kDailyBonusWords})
      EXPECT_FALSE(prefs().HasKey(k)) << c.name << ": " << k;
    EXPECT_EQ(prefs().GetInt(keys::kDailyButtonTapped), 0) << c.name;
    EXPECT_TRUE(SharedState::dailyGame());
  }
}

TEST_F(DailyRules, AClockTurnedBackIsNotANewDayAndAnUnreadableDayIs) {
  qualify();
  // One day ahead of the fixed clock, as if the clock had been turned back since.
  prefs().SetString(keys::kDailyDate, "12/25/2026");
  prefs().SetInt(keys::kDailyDateLevel, 2);
  prefs().SetInt(keys::kDailyLevel, 9);
  EXPECT_FALSE(check());
  EXPECT_EQ(prefs().GetString(keys::kDailyDate), "12/25/2026");
  EXPECT_EQ(prefs().GetInt(keys::kDailyDateLevel), 2) << "today's progress stays";
  EXPECT_EQ(prefs().GetInt(keys::kDailyLevel), 9);

  prefs().SetString(keys::kDailyDate, "25.12.2026");
  EXPECT_FALSE(check());
  EXPECT_EQ(prefs().GetString(keys::kDailyDate), "12/24/2026");
  // The count of 2 solved puzzles is still stored from above, so the unreadable day counts as a
  // played one and the level goes from 9 to 10.
  EXPECT_EQ(prefs().GetInt(keys::kDailyLevel), 10);
  EXPECT_EQ(logsWith("cannot be read"), 1);
}

TEST_F(DailyRules, TheDaysPuzzlesComeFromTheThreeTiers) {
  struct Case {
    int level, stars, index;
  };
  // The index is the tier times 100 plus the level wrapped into 0 to 99: level 137 with 2 stars
  // gives 200 + 37 = 237. Level -3 wraps to 97, and 7 stars are held to the last tier, giving 204.
  for (const Case c : {Case{0, 0, 0}, Case{137, 2, 237}, Case{99, 1, 199}, Case{100, 0, 0}, Case{-3, 0, 97}, Case{4, 7, 204}}) {
    prefs().SetInt(keys::kDailyLevel, c.level);
    EXPECT_EQ(DailyChallenge::puzzleIndex(c.stars), c.index) << c.level << " / " << c.stars;
  }
}

TEST_F(DailyRules, ChestsAreReachedWhenTheMonthPassesTheirStars) {
  struct Case {
    int before, stars;  // month total before today, today's new count (from 0)
    std::vector<int> waiting;
  };
  // The chests stand at 6, 15, 25 and 50 stars, and one is listed when its mark lies above the old
  // total and not above the new one. 14 + 1 reaches 15 and lists chest 1; 4 + 3 = 7 steps over 6
  // and lists chest 0; 50 + 1 crosses nothing.
  const Case cases[] = {{14, 1, {1}}, {49, 1, {3}}, {50, 1, {}}, {4, 3, {0}}, {13, 3, {1}}, {3, 1, {}}};
  for (const auto& c : cases) {
    DailyCalendar::unload();
    std::filesystem::remove(calendarFile());
    prefs().DeleteAll();
    DailyCalendar::init();
    // Earlier days of the month hold `before` stars, three a day.
    for (int d = 1, left = c.before; left > 0; ++d, left -= 3) DailyCalendar::dayRecord({2026, 12, d}).xing = std::min(3, left);
    // Today's stars come from this preference. Even 50 earlier stars fill only days 1 to 17, so
    // the 24th has none before recordStars() runs.
    prefs().SetInt(keys::kDailyDateLevel, c.stars);
    // The result is the month's total without today's stars, 14 in the first row.
    EXPECT_EQ(DailyRewards::recordStars(), c.before);
    EXPECT_EQ(DailyCalendar::findMonth({2026, 12})->Getxing, c.waiting) << c.before << " + " << c.stars;
    EXPECT_EQ(DailyCalendar::hasCoinMonth(), !c.waiting.empty());
    DailyRewards::recordStars();
    EXPECT_EQ(DailyCalendar::findMonth({2026, 12})->Getxing, c.waiting) << "recording again changes nothing";
  }
}

TEST_F(DailyRules, APuzzlePaysOnceWhateverAsksAgain) {
  DailyCalendar::init();
  DailyRewards::puzzleSolved(3, 2);
  const int start = coins();
  // The first argument multiplies the whole sum: 1 pays 32 here, and 2 pays 64 for the same puzzle
  // below.
  EXPECT_EQ(DailyRewards::payPuzzle(1, nullptr), 32);
  EXPECT_EQ(DailyRewards::payPuzzle(1, nullptr), 0) << "a second Next";
  EXPECT_EQ(DailyRewards::payPuzzle(2, nullptr), 0) << "a late video reward";
  EXPECT_EQ(DailyRewards::settleLeftover(), 0) << "a restart";
  EXPECT_EQ(coins(), start + 32);

  // Solving again opens a new payout. The final total of 32 + 64 = 96 also shows that solving adds
  // no coins by itself.
  DailyRewards::puzzleSolved(3, 2);
  EXPECT_EQ(DailyRewards::payPuzzle(2, nullptr), 64) << "the video doubles everything";
  EXPECT_EQ(coins(), start + 96);
}

TEST_F(DailyRules, APayoutLeftByARunThatEndedIsPaidOnceWithItsStar) {
  DailyCalendar::init();
  DailyRewards::puzzleSolved(1, 0);
  // Saving keeps the open payout, while unload() drops the calendar without writing it, so only
  // the preferences know of the solved puzzle.
  prefs().Save();
  DailyCalendar::unload();  // the run ended before the star reached the calendar
  const int start = coins();
  EXPECT_EQ(DailyRewards::settleLeftover(), 10);
  EXPECT_EQ(DailyRewards::settleLeftover(), 0);
  EXPECT_EQ(coins(), start + 10);
  EXPECT_EQ(DailyCalendar::dayNow().xing, 1);
  // Looks in the file, because a star held only in memory would be lost if this run ended too.
  EXPECT_NE(readCalendar().find(R"({"Day":24,"xing":1})"), std::string::npos) << "the star is written";
}

TEST_F(DailyRules, AChestPaysOnceEvenWhenTheCalendarForgetsIt) {
  const std::string withChest =
      R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":12,"Days":[{"Day":2,"xing":3},{"Day":3,"xing":3}],"Getxing":[0]}]}],"NewestDate":"12/24/2026"})";
  writeCalendar(withChest);
  DailyCalendar::init();
  const int start = coins();
  EXPECT_EQ(DailyRewards::collectChest({2026, 12}, 0, nullptr), 30);
  EXPECT_EQ(DailyRewards::collectChest({2026, 12}, 0, nullptr), 0) << "a second tap";
  EXPECT_FALSE(DailyCalendar::hasCoinMonth());
  // A run that ended before the calendar was written still lists the chest.
  writeCalendar(withChest);
  // Needed for init() to read the file just written; otherwise the document in memory, where the
  // chest is already gone, would stay.
  DailyCalendar::unload();
  DailyCalendar::init();
  // The record of paid chests is kept apart from the calendar document, so an older document
  // cannot bring a paid chest back.
  DailyRewards::forgetPaidChests();
  EXPECT_TRUE(DailyCalendar::findMonth({2026, 12})->Getxing.empty());
  EXPECT_EQ(DailyRewards::collectChest({2026, 12}, 0, nullptr), 0);
  EXPECT_EQ(coins(), start + 30);
  // Nor is it reached again when the month's stars pass its mark once more.
  std::filesystem::remove(calendarFile());
  DailyCalendar::unload();
  DailyCalendar::init();
  DailyCalendar::dayRecord({2026, 12, 1}).xing = 3;
  // With the 3 stars of the 1st this makes 6, exactly the mark of chest 0, which would be listed
  // had it not been paid.
  prefs().SetInt(keys::kDailyDateLevel, 3);
  DailyRewards::recordStars();
  EXPECT_TRUE(DailyCalendar::findMonth({2026, 12})->Getxing.empty());
}

TEST_F(DailyRules, TheBarFillsAQuarterPerChest) {
  struct Case {
    int stars;
    float fill;
  };
  // Each quarter fills evenly between two marks: 3 is half of 6 and gives 0.125, and 20 is halfway
  // from 15 to 25 and gives 0.5 + 0.125. Past 50 the bar stays full.
  for (const Case c : {Case{0, 0}, Case{3, 0.125f}, Case{6, 0.25f}, Case{15, 0.5f}, Case{20, 0.625f}, Case{25, 0.75f}, Case{50, 1}, Case{90, 1}})
    EXPECT_NEAR(MonthRewardBar::fillFor(c.stars), c.fill, 1e-5f) << c.stars;
  // 5 and 24 are each one star below a mark. The result is a number of chests, while Getxing holds
  // positions counted from 0.
  EXPECT_EQ(DailyRewards::chestsReached(5), 0);
  EXPECT_EQ(DailyRewards::chestsReached(24), 2);
  EXPECT_EQ(DailyRewards::chestsReached(50), 4);
}

TEST_F(DailyRules, TheGridRevealsAlongDiagonalsInsideTheGrid) {
  EXPECT_FLOAT_EQ(DailyBoard::waveDelay(7), 0.025f);
  // About 0.067, so the delay is longer for 4 than for 7.
  EXPECT_NEAR(DailyBoard::waveDelay(4), 0.8f / 7 * 0.5f + 0.01f, 1e-6f);
  struct Case {
    int columns, rows;
    std::size_t waves;
  };
  // A grid has columns + rows - 1 diagonals, 7 + 7 - 1 = 13 for the square one; 4 by 3 and 3 by 4
  // both give 6.
  for (const Case c : {Case{7, 7, 13}, Case{4, 3, 6}, Case{3, 4, 6}}) {
    std::vector<std::pair<int, int>> points;
    for (int col = 0; col < c.columns; ++col)
      for (int row = 0; row < c.rows; ++row) points.push_back({col, row});
    // Each wave holds positions in points, not the cells themselves.
    const auto waves = DailyBoard::diagonals(points);
    ASSERT_EQ(waves.size(), c.waves) << c.columns << " x " << c.rows;
    std::size_t seen = 0;
    for (std::size_t k = 0; k < waves.size(); ++k)
      for (int i : waves[k]) {
        // Wave k holds the cells whose column and row add up to k, so the reveal starts at cell 0,
        // 0.
        EXPECT_EQ(static_cast<std::size_t>(points[static_cast<std::size_t>(i)].first + points[static_cast<std::size_t>(i)].second), k);
        ++seen;
      }
    EXPECT_EQ(seen, points.size()) << "every cell once";
  }
}

TEST_F(DailyRules, AMonthGridHasTheRowsItsFirstWeekdayAsksFor) {
  struct Case {
    int year, month, rows;
  };
  // October 2022 (31 days) starts on a Saturday; February 2026 (28 days) on a Sunday.
  for (const Case c : {Case{2022, 10, 6}, Case{2026, 2, 4}, Case{2026, 12, 5}, Case{2024, 2, 5}}) {
    // The rows hold the empty cells before the 1st plus the days, in sevens rounded up: October
    // 2022 needs 6 + 31 = 37 cells and so 6 rows, February 2026 exactly 28 and so 4.
    const int first = eng::date::weekday({c.year, c.month, 1, 0, 0, 0});
    EXPECT_EQ(DailyCalendarScreen::rowsFor(eng::date::daysInMonth(c.year, c.month), first), c.rows) << c.year << "-" << c.month;
  }
}

}  // namespace
}  // namespace game::test
