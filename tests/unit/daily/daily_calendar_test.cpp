// The calendar document: tolerant reading (every valid day kept, one log line), atomic
// writing in the document's field order, the calendar's months and today across new months,
// new years and a clock turned back, and moving the viewed month.
#include "daily_env.h"

namespace game::test {
namespace {

// Each case drives the one shared DailyCalendar: it writes a document or leaves the folder empty,
// sets the day, calls init() and reads the outcome through state(), dayNow() or findMonth(). The
// loaded document outlives a call to init(), so a test that plays a second run in one body calls
// unload() first. DailyEnv starts every test unloaded, on 12/24/2026, which is where dates
// expected without a setToday() come from.
class Calendar : public DailyEnv {};

TEST_F(Calendar, ReadingKeepsEveryValidDayAndCountsWhatItDrops) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> days;
    int dropped;
  };
  // In the third row the text year, month 13 and the string day count one each, so a dropped month
  // is one entry whatever days it holds. The last row drops nothing, because order and repetition
  // are not errors: December's day 1 appears with 1 star and then 3, and one record with 3
  // remains.
  const Case cases[] = {
      {"whole", R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":11,"Days":[{"Day":3,"xing":2}],"Getxing":[0]}]}],"NewestDate":"11/03/2026"})",
       {"2026-11-3:2"}, 0},
      {"a day with 7 stars and one past the month's end",
       R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":11,"Days":[{"Day":1,"xing":7},{"Day":2,"xing":1},{"Day":31,"xing":1}]}]}]})",
       {"2026-11-2:1"}, 2},
      {"month 13, a year that is text, a string day",
       R"({"Years":[{"yearNum":"x","Months":[]},{"yearNum":2025,"Months":[{"MonthNum":13,"Days":[{"Day":1,"xing":1}]},{"MonthNum":5,"Days":["a",{"Day":4,"xing":3}]}]}]})",
       {"2025-5-4:3"}, 3},
      {"years out of order and a month twice are merged in order",
       R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":2,"Days":[{"Day":9,"xing":1}]}]},{"yearNum":2025,"Months":[{"MonthNum":12,"Days":[{"Day":1,"xing":1}]},{"MonthNum":12,"Days":[{"Day":1,"xing":3}]}]}]})",
       {"2025-12-1:3", "2026-2-9:1"}, 0},
  };
  for (const auto& c : cases) {
    // Starts at -1 so that the rows expecting 0 also prove that parse() sets the count.
    int dropped = -1;
    auto doc = DailyCalendar::parse(c.text, dropped);
    ASSERT_TRUE(doc.has_value()) << c.name;
    EXPECT_EQ(days(*doc), c.days) << c.name;
    EXPECT_EQ(dropped, c.dropped) << c.name;
  }
  // Damage to the text as a whole gives no document, unlike a wrong entry inside a readable one,
  // which costs only itself.
  int dropped = 0;
  EXPECT_FALSE(DailyCalendar::parse(R"({"Years":[{"yearNum":2026,"Mon)", dropped).has_value()) << "cut off";
  EXPECT_FALSE(DailyCalendar::parse("[1,2]", dropped).has_value()) << "not an object";
}

TEST_F(Calendar, WrittenInFieldOrderAndReadBackTheSame) {
  DailyCalendar::init();
  DailyCalendar::dayNow().xing = 2;
  // The pointer is used unchecked because init() has already created the month of today.
  DailyCalendar::findMonth({2026, 12})->Getxing = {0};
  ASSERT_TRUE(DailyCalendar::save());
  const std::string text = readCalendar();
  // An exact text match, so it also fixes the field order and the absence of spaces.
  EXPECT_EQ(text,
            R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":12,"Days":[{"Day":24,"xing":2}],"Getxing":[0]}]}],"NewestDate":"12/24/2026"})");
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << "no temporary file is left";
  // Without unload() the next init() would keep the document in memory, and the checks below would
  // pass without the file being read.
  DailyCalendar::unload();
  DailyCalendar::init();
  EXPECT_EQ(DailyCalendar::dayNow().xing, 2);
  EXPECT_TRUE(DailyCalendar::hasCoinMonth());
}

TEST_F(Calendar, APartlyWrongDocumentKeepsItsValidDaysWithOneLogLine) {
  writeCalendar(R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":12,"Days":[{"Day":1,"xing":3},{"Day":2,"xing":-1},{"Day":3,"xing":2}]}]}],"NewestDate":"yesterday"})");
  DailyCalendar::init();
  EXPECT_EQ(days(DailyCalendar::state().document), (std::vector<std::string>{"2026-12-1:3", "2026-12-3:2"}));
  // Two things are wrong here, day 2 with -1 stars and the newest date, yet they share one log
  // line.
  EXPECT_EQ(logsWith("wrong entries"), 1);
  // The fixture fixes the clock at noon, while today is kept as a date with its time at zero.
  EXPECT_EQ(DailyCalendar::state().today, (eng::DateTime{2026, 12, 24, 0, 0, 0})) << "an unreadable newest day reads as today";
}

TEST_F(Calendar, ADocumentThatIsNotJsonIsKeptAsideAndANewOneStarts) {
  writeCalendar("{\"Years\":[{\"yearNum\":2026,\"Months\":[{\"Mon");
  DailyCalendar::init();
  EXPECT_EQ(logsWith("is not a calendar document"), 1);
  // The copy must hold the damaged text unchanged; a file that was not made reads as empty and
  // fails here too.
  EXPECT_EQ(plat::DataDir::read(calendarFile() + ".unreadable").value_or(""), "{\"Years\":[{\"yearNum\":2026,\"Months\":[{\"Mon");
  const auto& s = DailyCalendar::state();
  ASSERT_EQ(s.document.Years.size(), 1u);
  EXPECT_EQ(s.document.Years[0].Months.size(), 1u);
  EXPECT_TRUE(s.document.Years[0].Months[0].Days.empty());
}

TEST_F(Calendar, FirstUseHasOneMonthAndNoDays) {
  DailyCalendar::init();
  const auto& s = DailyCalendar::state();
  ASSERT_EQ(s.document.Years.size(), 1u);
  EXPECT_EQ(s.document.Years[0].yearNum, 2026);
  ASSERT_EQ(s.document.Years[0].Months.size(), 1u);
  EXPECT_TRUE(s.document.Years[0].Months[0].Days.empty());
  // With no history the first, viewed and current month are the same, so there is nowhere to move
  // the view.
  EXPECT_EQ(s.first, (MonthKey{2026, 12}));
  EXPECT_EQ(s.viewed, s.first);
  EXPECT_EQ(s.now, s.first);
  EXPECT_EQ(s.document.NewestDate, "12/24/2026");
}

TEST_F(Calendar, ANewYearAppendsItsFirstMonth) {
  writeCalendar(R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":12,"Days":[{"Day":31,"xing":3}],"Getxing":[]}]}],"NewestDate":"12/31/2026"})");
  setToday(2027, 1, 1);
  DailyCalendar::init();
  const auto& s = DailyCalendar::state();
  ASSERT_EQ(s.document.Years.size(), 2u);
  EXPECT_EQ(s.document.Years[0].yearNum, 2026);
  EXPECT_EQ(s.document.Years[1].yearNum, 2027);
  EXPECT_EQ(s.now, (MonthKey{2027, 1}));
  EXPECT_EQ(s.first, (MonthKey{2026, 12}));
  // dayNow() adds the record of today when there is none, which is why the list below holds
  // 2027-1-1 with 0 stars.
  EXPECT_EQ(DailyCalendar::dayNow().Day, 1);
  EXPECT_EQ(days(s.document), (std::vector<std::string>{"2026-12-31:3", "2027-1-1:0"}));
}

TEST_F(Calendar, AClockTurnedBackKeepsTheNewestMonthAndDay) {
  writeCalendar(R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":12,"Days":[{"Day":24,"xing":2}],"Getxing":[]}]}],"NewestDate":"12/24/2026"})");
  // One date lies earlier in the same month and the other in the month before, so neither the day
  // nor the month may follow the clock back.
  for (auto back : {eng::DateTime{2026, 12, 23}, eng::DateTime{2026, 11, 20}}) {
    DailyCalendar::unload();
    setToday(back.year, back.month, back.day);
    DailyCalendar::init();
    const auto& s = DailyCalendar::state();
    EXPECT_EQ(s.now, (MonthKey{2026, 12}));
    EXPECT_EQ(s.today, (eng::DateTime{2026, 12, 24, 0, 0, 0}));
    EXPECT_EQ(DailyCalendar::dayNow().xing, 2) << "the stars of the newest day stay";
    EXPECT_EQ(days(s.document), (std::vector<std::string>{"2026-12-24:2"}));
  }
}

TEST_F(Calendar, MovingTheViewStopsAtTheFirstMonthAndAtNow) {
  // The first month comes from the oldest entry, November 2025, and the last from the clock,
  // January 2026, so the view has three months to move through.
  writeCalendar(R"({"Years":[{"yearNum":2025,"Months":[{"MonthNum":11,"Days":[{"Day":2,"xing":1}]}]}],"NewestDate":"11/02/2025"})");
  setToday(2026, 1, 10);
  DailyCalendar::init();
  auto& s = DailyCalendar::state();
  EXPECT_EQ(s.viewed, (MonthKey{2026, 1}));
  // The result tells whether a further step the same way is possible: true on December, false on
  // reaching November, and false again when the view cannot move.
  EXPECT_TRUE(DailyCalendar::moveMonth(-1, true));
  EXPECT_EQ(s.viewed, (MonthKey{2025, 12})) << "January back to December of the year before";
  EXPECT_TRUE(DailyCalendar::viewedMonth().Days.empty()) << "a month without play is shown empty";
  EXPECT_EQ(DailyCalendar::findMonth({2025, 12}), nullptr) << "and is not kept";
  EXPECT_FALSE(DailyCalendar::moveMonth(-1, true)) << "the first month";
  EXPECT_EQ(s.viewed, (MonthKey{2025, 11}));
  EXPECT_FALSE(DailyCalendar::moveMonth(-1, true));
  EXPECT_EQ(s.viewed, (MonthKey{2025, 11})) << "never before the first month";
  EXPECT_TRUE(DailyCalendar::moveMonth(1, true));
  EXPECT_FALSE(DailyCalendar::moveMonth(1, true));
  EXPECT_EQ(s.viewed, (MonthKey{2026, 1}));
  // The argument is a day of the viewed month, which is January again here, compared with today,
  // the 10th.
  EXPECT_EQ(DailyCalendar::compareWithToday(9), -1);
  EXPECT_EQ(DailyCalendar::compareWithToday(10), 0);
  EXPECT_EQ(DailyCalendar::compareWithToday(11), 1);
}

TEST_F(Calendar, MovingBackJumpsStraightToAMonthWithAChestWaiting) {
  writeCalendar(R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":8,"Days":[],"Getxing":[1]},{"MonthNum":9,"Days":[]},{"MonthNum":12,"Days":[]}]}],"NewestDate":"12/24/2026"})");
  DailyCalendar::init();
  // The sign matches the step moveMonth() takes: -1 means that the waiting chest lies in an
  // earlier month.
  EXPECT_EQ(DailyCalendar::coinMonthDirection(), -1);
  DailyCalendar::moveMonth(-1, true);
  // The view passes over November, October and September, since none of them has a chest.
  EXPECT_EQ(DailyCalendar::state().viewed, (MonthKey{2026, 8}));
  EXPECT_EQ(DailyCalendar::coinMonthDirection(), 0);
  // Back to December, so that the next move starts from the same month as the first one.
  DailyCalendar::viewNow();
  DailyCalendar::moveMonth(-1, false);
  EXPECT_EQ(DailyCalendar::state().viewed, (MonthKey{2026, 11})) << "without the flag it moves one month";
}

TEST_F(Calendar, ANewDayInTheSameRunKeepsWhatCouldNotBeWritten) {
  DailyCalendar::init();
  DailyCalendar::dayNow().xing = 3;  // not written (as if the disk were full)
  setToday(2026, 12, 25);
  // No unload() before this init(): the 3 stars exist only in memory, and reading the folder again
  // would lose them.
  DailyCalendar::init();
  // Checked before dayNow(), which would add the 25th with 0 stars to the list.
  EXPECT_EQ(days(DailyCalendar::state().document), (std::vector<std::string>{"2026-12-24:3"}));
  EXPECT_EQ(DailyCalendar::dayNow().Day, 25);
}

}  // namespace
}  // namespace game::test
