// Dates on the platform clock, which tests can set. Game code never reads the wall clock
// except through this. Stored forms: short date "MM/dd/yyyy", date-time "yyyy-MM-dd HH:mm:ss".
// Text that cannot be parsed counts as absent (nullopt).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  auto operator<=>(const DateTime&) const = default;
  DateTime date() const { return {year, month, day, 0, 0, 0}; }
};

namespace date {
// Current local date-time: the real clock unless a fixed or offset time was set.
DateTime now();
void setFixedNow(const DateTime& t);       // tests
void clearFixedNow();
// Moves the clock so that today is `day` from now on (the time of day and its flow stay the
// real clock's); the --date option of a run. A fixed time set by a test still wins.
void setStartDay(const DateTime& day);
void clearStartDay();
DateTime today();                          // date part of now()
DateTime addDays(const DateTime& d, int days);
DateTime addSeconds(const DateTime& d, std::int64_t seconds);
int weekday(const DateTime& d);            // 0 = Sunday
int daysInMonth(int year, int month);
int daysBetween(const DateTime& from, const DateTime& to);   // whole days of the date parts
std::int64_t secondsBetween(const DateTime& from, const DateTime& to);
std::string toShortDate(const DateTime& d);                  // "MM/dd/yyyy"
std::string toDateTime(const DateTime& d);                   // "yyyy-MM-dd HH:mm:ss"
std::optional<DateTime> parseShortDate(const std::string& s);
std::optional<DateTime> parseDateTime(const std::string& s);
bool valid(const DateTime& d);
}  // namespace date

}  // namespace eng
