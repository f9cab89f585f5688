// A calendar whose newest day cannot be read (kept fuzz input: "02/30/2024" beside wrong
// records): written again it reads back with nothing dropped, and the day the calendar settles
// on is stored, so a clock set back afterwards does not move the calendar's today back.
#include "../daily/daily_env.h"
#include "fuzz_inputs.h"

namespace game::test {
namespace {

class CalendarRegression : public DailyEnv {};

TEST_F(CalendarRegression, DocumentWithoutNewestDayReadsBackWhole) {
  const std::string kept = fuzzreg::keptInput("daily_calendar_bad_newest_date.bytes");
  ASSERT_FALSE(kept.empty());
  struct Case { const char* name; std::string text; };
  const Case cases[] = {
      {"kept input", kept},
      {"no newest day at all", R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":5,"Days":[{"Day":4,"xing":2}]}]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int dropped = 0;
    const auto doc = DailyCalendar::parse(c.text, dropped);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->NewestDate.empty());
    int again = -1;
    const auto reread = DailyCalendar::parse(DailyCalendar::serialize(*doc), again);
    ASSERT_TRUE(reread);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(days(*reread), days(*doc));
  }
}

TEST_F(CalendarRegression, UnreadableNewestDayIsReplacedByTheSettledToday) {
  writeCalendar(fuzzreg::keptInput("daily_calendar_bad_newest_date.bytes"));
  DailyCalendar::init();
  EXPECT_EQ(DailyCalendar::state().document.NewestDate, "12/24/2026");
  ASSERT_TRUE(DailyCalendar::save());
  int dropped = -1;
  ASSERT_TRUE(DailyCalendar::parse(readCalendar(), dropped));
  EXPECT_EQ(dropped, 0);
  // The device clock goes back four days: the calendar's today stays.
  setToday(2026, 12, 20);
  DailyCalendar::unload();
  DailyCalendar::init();
  EXPECT_EQ(DailyCalendar::state().today, (eng::DateTime{2026, 12, 24, 0, 0, 0}));
}

}  // namespace
}  // namespace game::test
