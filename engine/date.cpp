/*
 * Converts between calendar fields and seconds counted from 1970-01-01, and does date arithmetic
 * on that count: addDays goes through addSeconds, which goes through toSeconds and fromSeconds.
 * now() returns the fixed time if one is set, otherwise the local clock plus a shift of whole
 * days, and one mutex guards both settings. The fields are plain calendar values, so no time zone
 * or daylight saving rule enters the arithmetic. The parsers read digits strictly from left to
 * right and accept a result only if valid() does.
 */
#include "engine/date.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace eng::date {
namespace {

std::mutex clockMutex;
std::optional<DateTime> fixedNow;
std::int64_t dayShiftSeconds = 0;  // setStartDay(): added to the real clock

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last, where it shifts no other month.
  y -= m <= 2;
  // Division truncates toward zero, so y - 399 makes negative years round down to their 400-year
  // era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // (153 * months + 2) / 5 gives the days before a month counted from March: 0 for March, 31 for
  // April, 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 4 * 146097 + 135080
  // - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil, with the same March-based years. Day 0 gives era 4, doe 135080, yoe
// 369, doy 306 and mp 10, which is January 1; the final m <= 2 moves the year from 1969 to 1970.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The leap days are taken out before dividing by 365; otherwise the last days of a year late in
  // the era would count as the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

std::int64_t toSeconds(const DateTime& t) {
  return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime fromSeconds(std::int64_t s) {
  // Rounds down for times before 1970, so that rest stays within 0 to 86399: s = -1 gives day -1
  // and rest 86399, which is 1969-12-31 23:59:59.
  std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  std::int64_t rest = s - days * 86400;
  DateTime t;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

// Reads between minDigits and maxDigits decimal digits at s[pos].
bool readNumber(const std::string& s, std::size_t& pos, int minDigits, int maxDigits, int& out) {
  int n = 0, v = 0;
  // Stops at maxDigits, at most 4 in the callers here, so v cannot overflow. pos moves even when
  // too few digits are found; callers then give up on the whole text.
  while (pos < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[pos]))) {
    v = v * 10 + (s[pos] - '0');
    ++pos;
    ++n;
  }
  out = v;
  return n >= minDigits;
}

bool expect(const std::string& s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) { ++pos; return true; }
  return false;
}

std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

}  // namespace

namespace {
DateTime realNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
}  // namespace

DateTime now() {
  std::int64_t shift = 0;
  {
    std::lock_guard lock(clockMutex);
    if (fixedNow) return *fixedNow;
    shift = dayShiftSeconds;
  }
  // The clock is read after the lock is released; only the two settings need it.
  const DateTime real = realNow();
  return shift == 0 ? real : fromSeconds(toSeconds(real) + shift);
}

void setStartDay(const DateTime& day) {
  const DateTime real = realNow();
  // Only the date parts count, so the shift is a whole number of days and the time of day is kept.
  // It is worked out once, so the shifted date still rolls over at midnight.
  const std::int64_t shift = static_cast<std::int64_t>(daysBetween(real, day)) * 86400;
  std::lock_guard lock(clockMutex);
  dayShiftSeconds = shift;
}

void clearStartDay() {
  std::lock_guard lock(clockMutex);
  dayShiftSeconds = 0;
}

void setFixedNow(const DateTime& t) {
  std::lock_guard lock(clockMutex);
  fixedNow = t;
}

void clearFixedNow() {
  std::lock_guard lock(clockMutex);
  fixedNow.reset();
}

DateTime today() { return now().date(); }

DateTime addDays(const DateTime& d, int days) { return addSeconds(d, static_cast<std::int64_t>(days) * 86400); }

DateTime addSeconds(const DateTime& d, std::int64_t seconds) { return fromSeconds(toSeconds(d) + seconds); }

int weekday(const DateTime& d) {
  // z is negative before 1970, and so may be the first remainder; adding 7 and reducing again
  // keeps the result in 0 to 6. Day -5 gives -1, then 6, a Saturday.
  std::int64_t z = daysFromCivil(d.year, d.month, d.day);
  // 1970-01-01 was a Thursday (4).
  return static_cast<int>(((z + 4) % 7 + 7) % 7);
}

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // Century years are leap only when divisible by 400: February has 29 days in 2000 but 28 in
  // 1900.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

int daysBetween(const DateTime& from, const DateTime& to) {
  return static_cast<int>(daysFromCivil(to.year, to.month, to.day) - daysFromCivil(from.year, from.month, from.day));
}

std::int64_t secondsBetween(const DateTime& from, const DateTime& to) { return toSeconds(to) - toSeconds(from); }

std::string toShortDate(const DateTime& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year);
  return buf;
}

std::string toDateTime(const DateTime& d) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return buf;
}

bool valid(const DateTime& d) {
  // The month is checked before daysInMonth() is asked, and a day such as February 30 fails there.
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 &&
         d.minute <= 59 && d.second >= 0 && d.second <= 59;
}

// "MM/dd/yyyy", optionally followed by " HH:mm:ss" (the invariant date-time form).
// One-digit month, day and hour are accepted.
std::optional<DateTime> parseShortDate(const std::string& text) {
  std::string s = trim(text);
  std::size_t p = 0;
  DateTime d;
  if (!readNumber(s, p, 1, 2, d.month) || !expect(s, p, '/') || !readNumber(s, p, 1, 2, d.day) ||
      !expect(s, p, '/') || !readNumber(s, p, 4, 4, d.year))
    return std::nullopt;
  // Anything after the year must be a complete time: "3/7/2024 9:05:00" passes, while "3/7/2024
  // 9:05" and "3/7/20245" do not.
  if (p < s.size()) {
    if (!expect(s, p, ' ') || !readNumber(s, p, 1, 2, d.hour) || !expect(s, p, ':') ||
        !readNumber(s, p, 2, 2, d.minute) || !expect(s, p, ':') || !readNumber(s, p, 2, 2, d.second) ||
        p != s.size())
      return std::nullopt;
  }
  if (!valid(d)) return std::nullopt;
  return d;
}

// "yyyy-MM-dd HH:mm:ss" exactly (surrounding blanks ignored).
std::optional<DateTime> parseDateTime(const std::string& text) {
  std::string s = trim(text);
  std::size_t p = 0;
  DateTime d;
  // The fixed digit counts refuse unpadded fields such as "2024-3-07", and the final position
  // check refuses trailing text.
  if (!readNumber(s, p, 4, 4, d.year) || !expect(s, p, '-') || !readNumber(s, p, 2, 2, d.month) ||
      !expect(s, p, '-') || !readNumber(s, p, 2, 2, d.day) || !expect(s, p, ' ') ||
      !readNumber(s, p, 2, 2, d.hour) || !expect(s, p, ':') || !readNumber(s, p, 2, 2, d.minute) ||
      !expect(s, p, ':') || !readNumber(s, p, 2, 2, d.second) || p != s.size())
    return std::nullopt;
  if (!valid(d)) return std::nullopt;
  return d;
}

}  // namespace eng::date
