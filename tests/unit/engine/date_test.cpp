/*
 * Checks the parsing, formatting and arithmetic of dates, mostly with tables that pair an input
 * with its expected result. Parsers report bad input as nullopt, and a failing row prints its
 * input or date to identify itself. The last test replaces the clock, which is state shared by the
 * whole process.
 */
#include "engine/date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using eng::DateTime;
namespace date = eng::date;

TEST(Date, ParseShortDateTable) {
  struct Case { const char* in; std::optional<DateTime> out; };
  // The month comes first, so 13/01/2024 fails as month 13. Single digits, outer blanks and a
  // following time are accepted; a two-digit year, trailing text or a day the month lacks is not.
  const Case cases[] = {
      {"03/07/2024", DateTime{2024, 3, 7}},
      {"12/31/1999", DateTime{1999, 12, 31}},
      {"3/7/2024", DateTime{2024, 3, 7}},
      {" 02/29/2024 ", DateTime{2024, 2, 29}},
      {"02/29/2024 13:05:09", DateTime{2024, 2, 29, 13, 5, 9}},
      {"02/29/2023", std::nullopt},
      {"13/01/2024", std::nullopt},
      {"00/10/2024", std::nullopt},
      {"01/32/2024", std::nullopt},
      {"2024-03-07", std::nullopt},
      {"03/07/24", std::nullopt},
      {"03/07/2024x", std::nullopt},
      {"03/07/2024 25:00:00", std::nullopt},
      {"", std::nullopt},
      {"garbage", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(date::parseShortDate(c.in), c.out) << "'" << c.in << "'";
}

TEST(Date, ParseDateTimeTable) {
  struct Case { const char* in; std::optional<DateTime> out; };
  // This form is stricter: two-digit fields and a time are required, with a blank between date and
  // time. 1900 has no February 29 because it is divisible by 100 but not by 400, while 2000 has
  // one.
  const Case cases[] = {
      {"2024-03-07 08:09:10", DateTime{2024, 3, 7, 8, 9, 10}},
      {"2000-02-29 23:59:59", DateTime{2000, 2, 29, 23, 59, 59}},
      {"1900-02-29 00:00:00", std::nullopt},
      {"2024-03-07", std::nullopt},
      {"2024-3-7 08:09:10", std::nullopt},
      {"2024-03-07 08:60:10", std::nullopt},
      {"2024-03-07T08:09:10", std::nullopt},
      {"03/07/2024 08:09:10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(date::parseDateTime(c.in), c.out) << "'" << c.in << "'";
}

TEST(Date, FormatsRoundTrip) {
  const DateTime t{2024, 1, 5, 7, 3, 9};
  EXPECT_EQ(date::toShortDate(t), "01/05/2024");
  EXPECT_EQ(date::toDateTime(t), "2024-01-05 07:03:09");
  EXPECT_EQ(date::parseDateTime(date::toDateTime(t)), t);
  // The short form drops the time, so 07:03:09 is lost and only the date part can be compared.
  EXPECT_EQ(date::parseShortDate(date::toShortDate(t)), t.date());
}

TEST(Date, CalendarArithmeticTable) {
  struct Case { DateTime d; int weekday; int monthDays; };
  // Weekdays count from Sunday as 0: 2024-04-07 gives 0 and 1970-01-01, a Thursday, gives 4. The
  // 1969 row covers days before 1970.
  const Case cases[] = {
      {{1970, 1, 1}, 4, 31}, {{2024, 2, 29}, 4, 29}, {{2023, 2, 1}, 3, 28}, {{1900, 2, 1}, 4, 28},
      {{2000, 2, 1}, 2, 29}, {{2024, 12, 25}, 3, 31}, {{2024, 4, 7}, 0, 30}, {{1969, 12, 31}, 3, 31},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(date::weekday(c.d), c.weekday) << date::toShortDate(c.d);
    EXPECT_EQ(date::daysInMonth(c.d.year, c.d.month), c.monthDays) << date::toShortDate(c.d);
  }
  // A month out of range yields 0 days.
  EXPECT_EQ(date::daysInMonth(2024, 13), 0);
}

TEST(Date, AddAndBetween) {
  struct Case { DateTime from; int days; DateTime to; };
  // Each row is checked both ways: from plus days gives to, and the distance between them gives
  // days again. 2024 is a leap year, hence 366 days to the next January 1.
  const Case cases[] = {
      {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2023, 2, 28}, 1, {2023, 3, 1}}, {{2024, 12, 31}, 1, {2025, 1, 1}},
      {{2024, 3, 1}, -1, {2024, 2, 29}}, {{2024, 1, 1}, 366, {2025, 1, 1}}, {{2024, 5, 5, 10, 0, 0}, 0, {2024, 5, 5, 10, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(date::addDays(c.from, c.days), c.to) << date::toDateTime(c.from);
    EXPECT_EQ(date::daysBetween(c.from, c.to), c.days) << date::toDateTime(c.from);
  }
  // Whole days of the date parts: late evening to early morning is one day.
  EXPECT_EQ(date::daysBetween({2024, 1, 1, 23, 59, 0}, {2024, 1, 2, 0, 1, 0}), 1);
  // 60 seconds up to midnight and 60 after it.
  EXPECT_EQ(date::secondsBetween({2024, 1, 1, 23, 59, 0}, {2024, 1, 2, 0, 1, 0}), 120);
  EXPECT_EQ(date::addSeconds({2024, 1, 1, 23, 59, 30}, 45), (DateTime{2024, 1, 2, 0, 0, 15}));
  // 10 seconds minus 20 lands 10 seconds before 1970 began, which must borrow from the previous
  // day.
  EXPECT_EQ(date::addSeconds({1970, 1, 1, 0, 0, 10}, -20), (DateTime{1969, 12, 31, 23, 59, 50}));
}

TEST(Date, FixedClock) {
  date::setFixedNow({2024, 6, 1, 12, 30, 0});
  EXPECT_EQ(date::now(), (DateTime{2024, 6, 1, 12, 30, 0}));
  EXPECT_EQ(date::today(), (DateTime{2024, 6, 1}));
  // Without this, later tests in the same process would keep seeing the fixed date.
  date::clearFixedNow();
  EXPECT_TRUE(date::valid(date::now()));
  EXPECT_GE(date::now().year, 2024);
}

}  // namespace
