/*
 * Keeps the daily challenge's stars and waiting chests in one in-memory document and moves it to
 * and from JSON. init() must run first: it loads or starts the document, then settles the
 * calendar's month, the month viewed and today, on which the navigation and comparison methods
 * rely. Changes are made in memory through the returned references and reach the file only when
 * save() is called. Years, months and days stay ascending throughout, because the code takes the
 * first and last entries as the earliest and newest. References to records point into vectors, so
 * a later insertion can invalidate them.
 */
#include "progress/daily_calendar.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/data_dir.h"

namespace game {

const std::array<const char*, 12> DailyCalendar::kMonthNames{
    "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"};

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

std::optional<int> wholeNumber(const Json& j, const char* field) {
  auto it = j.find(field);
  // Only JSON integers pass: 3 is accepted, while 3.0 and "3" are not.
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  const auto v = it->get<long long>();
  // The range is checked on the wide type, so the narrowing to int below cannot change the value.
  if (v < -1000000 || v > 1000000) return std::nullopt;
  return static_cast<int>(v);
}

// The pointer refers into j and is valid only as long as that JSON value lives. A missing field
// and a field of another type both give null; callers that must tell them apart check contains().
const Json* list(const Json& j, const char* field) {
  auto it = j.find(field);
  return it != j.end() && it->is_array() ? &*it : nullptr;
}

MonthKey monthOf(const eng::DateTime& d) { return {d.year, d.month}; }

}  // namespace

std::optional<CalendarDocument> DailyCalendar::parse(const std::string& text, int& dropped) {
  dropped = 0;
  // With exceptions turned off, broken text yields a discarded value, which is tested next.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  struct MonthData {
    std::map<int, int> days;  // day -> stars
    std::vector<int> chests;
  };
  // Ordered maps do the sorting and merging: a year or month listed twice ends up in one entry,
  // whatever order the text has.
  std::map<int, std::map<int, MonthData>> years;
  if (const Json* ys = list(root, "Years")) {
    for (const Json& y : *ys) {
      const auto yearNum = y.is_object() ? wholeNumber(y, "yearNum") : std::nullopt;
      const Json* ms = y.is_object() ? list(y, "Months") : nullptr;
      // A year that fails here counts as one dropped entry, however many months it holds.
      if (!yearNum || *yearNum < 1 || *yearNum > 9999 || !ms) {
        ++dropped;
        continue;
      }
      for (const Json& m : *ms) {
        const auto monthNum = m.is_object() ? wholeNumber(m, "MonthNum") : std::nullopt;
        if (!monthNum || *monthNum < 1 || *monthNum > 12) {
          ++dropped;
          continue;
        }
        // Years and months come into being only here, after a valid month number. So each year in
        // the result has at least one month, which init() relies on when it takes the first and
        // last month. A month without valid days is still kept.
        MonthData& data = years[*yearNum][*monthNum];
        // Uses the real length of the month, so February 29 is kept for 2024 and dropped for 2023.
        const int length = eng::date::daysInMonth(*yearNum, *monthNum);
        if (const Json* ds = list(m, "Days")) {
          for (const Json& d : *ds) {
            const auto day = d.is_object() ? wholeNumber(d, "Day") : std::nullopt;
            const auto stars = d.is_object() ? wholeNumber(d, "xing") : std::nullopt;
            if (!day || !stars || *day < 1 || *day > length || *stars < 0 || *stars > 3) {
              ++dropped;
              continue;
            }
            // A new day starts at 0 stars. The same day listed with 2, 3 and 1 stars ends with 3.
            int& kept = data.days[*day];
            kept = std::max(kept, *stars);  // a day listed twice keeps its best count
          }
        } else if (m.contains("Days")) {
          ++dropped;
        }
        if (const Json* cs = list(m, "Getxing")) {
          for (const Json& c : *cs) {
            if (!c.is_number_integer() || c.get<long long>() < 0 || c.get<long long>() > 3) {
              ++dropped;
              continue;
            }
            const int chest = static_cast<int>(c.get<long long>());
            // A repeated chest is skipped without counting as dropped, and the order of first
            // appearance is kept.
            if (std::find(data.chests.begin(), data.chests.end(), chest) == data.chests.end()) data.chests.push_back(chest);
          }
        } else if (m.contains("Getxing")) {
          ++dropped;
        }
      }
    }
  } else if (root.contains("Years")) {
    ++dropped;
  }
  CalendarDocument doc;
  for (auto& [yearNum, months] : years) {
    CalendarYear year{yearNum, {}};
    for (auto& [monthNum, data] : months) {
      CalendarMonth month{monthNum, {}, data.chests};
      for (auto [day, stars] : data.days) month.Days.push_back({day, stars});
      year.Months.push_back(std::move(month));
    }
    doc.Years.push_back(std::move(year));
  }
  if (auto it = root.find("NewestDate"); it != root.end() && it->is_string()) doc.NewestDate = it->get<std::string>();
  if (!eng::date::parseShortDate(doc.NewestDate)) {
    // A missing date is no error; only one that is present but unusable counts as dropped.
    if (root.contains("NewestDate")) ++dropped;
    doc.NewestDate.clear();
  }
  return doc;
}

// The ordered JSON type writes fields in the order they are set here, instead of sorting them by
// name.
std::string DailyCalendar::serialize(const CalendarDocument& document) {
  OrderedJson root;
  root["Years"] = OrderedJson::array();
  for (const auto& y : document.Years) {
    OrderedJson year;
    year["yearNum"] = y.yearNum;
    year["Months"] = OrderedJson::array();
    for (const auto& m : y.Months) {
      OrderedJson month;
      month["MonthNum"] = m.MonthNum;
      month["Days"] = OrderedJson::array();
      for (const auto& d : m.Days) {
        OrderedJson day;
        day["Day"] = d.Day;
        day["xing"] = d.xing;
        month["Days"].push_back(day);
      }
      month["Getxing"] = m.Getxing;
      year["Months"].push_back(month);
    }
    root["Years"].push_back(year);
  }
  // No newest day is written as none: an empty date would read back as a wrong entry.
  if (!document.NewestDate.empty()) root["NewestDate"] = document.NewestDate;
  return root.dump();
}

// An empty path means no place in the data folder could be had; init() then reads nothing and
// save() fails.
std::string DailyCalendar::path() { return plat::DataDir::file(kFileName).value_or(std::string{}); }

void DailyCalendar::init() {
  auto& s = state();
  const eng::DateTime today = eng::date::today();
  const std::string file = path();
  std::optional<CalendarDocument> doc;
  if (s.loaded) {
    // Again in the same run (a new day): the document in memory is the newest one, also
    // when the last write of it failed.
    doc = s.document;
  } else if (auto text = file.empty() ? std::nullopt : plat::DataDir::read(file); text && !text->empty()) {
    int dropped = 0;
    doc = parse(*text, dropped);
    if (!doc) {
      // Nothing in it can be read: it is kept beside, so a fix by hand can still bring it back.
      const std::string aside = file + ".unreadable";
      plat::DataDir::writeAtomic(aside, *text);
      eng::log::warn("daily", "the calendar " + file + " is not a calendar document; kept as " + aside +
                                  ", a new calendar starts");
    } else if (dropped > 0) {
      eng::log::warn("daily", "the calendar " + file + " had " + std::to_string(dropped) +
                                  " wrong entries; they were left out, every valid day is kept");
    }
    // A document without any valid month is treated like none, since the code below takes the
    // first and last year without checking.
    if (doc && doc->Years.empty()) doc.reset();
  }

  // The list is rebuilt from the document each time, as init() can run again in the same run.
  s.coinMonths.clear();
  s.transientMonth = {};
  const MonthKey thisMonth = monthOf(today);
  if (!doc) {
    s.document = {};
    s.first = s.viewed = s.now = thisMonth;
    s.document.Years.push_back({thisMonth.x, {}});
    s.document.Years.back().Months.push_back({thisMonth.y, {}, {}});
    s.document.NewestDate = eng::date::toShortDate(today);
  } else {
    s.document = std::move(*doc);
    for (const auto& y : s.document.Years)
      for (const auto& m : y.Months)
        if (!m.Getxing.empty()) s.coinMonths.push_back({y.yearNum, m.MonthNum});
    // Safe to index only because a document without years was turned away above and each year
    // holds a month.
    s.first = {s.document.Years.front().yearNum, s.document.Years.front().Months.front().MonthNum};
    const MonthKey newest{s.document.Years.back().yearNum, s.document.Years.back().Months.back().MonthNum};
    // A device clock set back keeps the newest stored month as the calendar's month.
    s.now = std::max(newest, thisMonth);
    s.viewed = s.now;
    // The calendar's month may have no record yet, for example on the first day of a new month. As
    // it is the viewed month at this point, the call adds it to the document.
    viewMonthRecord();
  }
  s.loaded = true;

  // A clock set back leaves the calendar's today at the newest day it has seen.
  const auto newest = eng::date::parseShortDate(s.document.NewestDate);
  s.today = s.previousDate = newest ? newest->date() : today;
  // A document without a readable newest day keeps the one settled on now, so a clock set back
  // later still finds it.
  if (!newest) s.document.NewestDate = eng::date::toShortDate(s.today);
  // Today only moves forward: a device date later than the newest day seen replaces it, an earlier
  // one does not.
  if (s.today < today) {
    s.today = today;
    s.document.NewestDate = eng::date::toShortDate(today);
  }
  if (monthOf(s.today) < s.now) {
    // The newest day lies before the newest month on record (a document edited by hand).
    s.today = {s.now.x, s.now.y, 1, 0, 0, 0};
    s.document.NewestDate = eng::date::toShortDate(s.today);
  }
}

bool DailyCalendar::save() {
  auto& s = state();
  // Before init() the document in memory is empty, and writing it would replace the player's
  // stored calendar.
  if (!s.loaded) return false;
  const std::string file = path();
  if (file.empty() || !plat::DataDir::writeAtomic(file, serialize(s.document))) {
    eng::log::warn("daily", "the calendar could not be written to " + (file.empty() ? std::string("the data folder") : file) +
                                "; it stays in memory and is written again at the next change");
    return false;
  }
  return true;
}

CalendarMonth* DailyCalendar::findMonth(const MonthKey& month) {
  for (auto& y : state().document.Years)
    if (y.yearNum == month.x)
      for (auto& m : y.Months)
        if (m.MonthNum == month.y) return &m;
  return nullptr;
}

// Makes sure the viewed month has something to show. A month missing from the document gets an
// empty transient record, and only the calendar's month or today's month is also inserted, so
// leafing through old months adds nothing to the file.
void DailyCalendar::viewMonthRecord() {
  auto& s = state();
  if (findMonth(s.viewed)) return;
  if (s.viewed < s.first) s.first = s.viewed;
  s.transientMonth = {s.viewed.y, {}, {}};
  if (s.viewed != s.now && s.viewed != monthOf(s.today)) return;  // a month without play is only shown
  auto& years = s.document.Years;
  auto y = std::find_if(years.begin(), years.end(), [&](const CalendarYear& r) { return r.yearNum == s.viewed.x; });
  if (y == years.end()) {
    // Inserting before the first later year keeps the order: 2024 goes between 2023 and 2025, or
    // to the end when no later year exists.
    y = std::find_if(years.begin(), years.end(), [&](const CalendarYear& r) { return r.yearNum > s.viewed.x; });
    y = years.insert(y, CalendarYear{s.viewed.x, {}});
  }
  auto m = std::find_if(y->Months.begin(), y->Months.end(), [&](const CalendarMonth& r) { return r.MonthNum > s.viewed.y; });
  y->Months.insert(m, CalendarMonth{s.viewed.y, {}, {}});
}

CalendarMonth& DailyCalendar::viewedMonth() {
  if (CalendarMonth* m = findMonth(state().viewed)) return *m;
  // The transient record may have been made for another month or reset by init(), so its number is
  // set again before it is returned.
  state().transientMonth.MonthNum = state().viewed.y;
  return state().transientMonth;
}

// Loads the calendar if needed, so callers may use it first. A record made here exists only in
// memory until save().
CalendarDay& DailyCalendar::dayNow() {
  if (!state().loaded) init();
  return dayRecord(state().today);
}

CalendarDay& DailyCalendar::dayRecord(const eng::DateTime& date) {
  auto& years = state().document.Years;
  // Searching for the first entry not before the wanted one serves both cases: it is either the
  // match itself or the place to insert so the order holds. The same pattern follows for months
  // and days.
  auto y = std::find_if(years.begin(), years.end(), [&](const CalendarYear& r) { return r.yearNum >= date.year; });
  if (y == years.end() || y->yearNum != date.year) y = years.insert(y, CalendarYear{date.year, {}});
  auto& months = y->Months;
  auto m = std::find_if(months.begin(), months.end(), [&](const CalendarMonth& r) { return r.MonthNum >= date.month; });
  if (m == months.end() || m->MonthNum != date.month) m = months.insert(m, CalendarMonth{date.month, {}, {}});
  auto& days = m->Days;
  auto it = std::find_if(days.begin(), days.end(), [&](const CalendarDay& d) { return d.Day >= date.day; });
  if (it != days.end() && it->Day == date.day) return *it;
  return *days.insert(it, CalendarDay{date.day, 0});
}

bool DailyCalendar::moveMonth(int n, bool jump) {
  auto& s = state();
  const int c = coinMonthDirection();
  // The jump happens only when the step points towards the earliest waiting month; a step the
  // other way, or n = 0, is handled as a plain move.
  if (c == n && c != 0 && jump) {
    s.viewed = s.coinMonths.front();
  } else {
    // One correction is enough because n is at most one month: going back from {2025, 1} gives
    // {2025, 0}, which becomes {2024, 12}.
    s.viewed.y += n;
    if (s.viewed.y < 1) {
      s.viewed.y = 12;
      s.viewed.x -= 1;
    } else if (s.viewed.y > 12) {
      s.viewed.y = 1;
      s.viewed.x += 1;
    }
    // The view stays between the first month and the calendar's month.
    s.viewed = std::clamp(s.viewed, s.first, s.now);
  }
  viewMonthRecord();
  // False once either end is reached. With first {2025, 3} and now {2025, 6}, a step from April to
  // May returns true and one from May to June false.
  return s.viewed != s.first && s.viewed != s.now;
}

void DailyCalendar::viewNow() {
  auto& s = state();
  if (s.viewed == s.now) return;
  s.viewed = s.now;
  viewMonthRecord();
}

int DailyCalendar::coinMonthDirection() {
  auto& s = state();
  if (s.coinMonths.empty()) return 0;
  // The list is ascending, so the front is the earliest waiting month. When that month is the one
  // viewed, the result is 0 even if later months wait too.
  const MonthKey& m = s.coinMonths.front();
  if (m == s.viewed) return 0;
  return m < s.viewed ? -1 : 1;
}

void DailyCalendar::addCoinMonth(const MonthKey& month) {
  auto& months = state().coinMonths;
  if (std::find(months.begin(), months.end(), month) == months.end()) {
    months.push_back(month);
    // Sorting after each insertion keeps the earliest month at the front, where moveMonth() and
    // coinMonthDirection() look for it.
    std::sort(months.begin(), months.end());
  }
}

void DailyCalendar::removeCoinMonth(const MonthKey& month) {
  auto& months = state().coinMonths;
  // Removing a month that is not listed changes nothing, and the order of the rest is kept.
  months.erase(std::remove(months.begin(), months.end(), month), months.end());
}

int DailyCalendar::compareWithToday(int day) {
  auto& s = state();
  // The view cannot go past the calendar's month, so any other viewed month is an earlier one and
  // all its days count as past.
  if (s.viewed != s.now) return -1;
  if (day < s.today.day) return -1;
  return day == s.today.day ? 0 : 1;
}

std::string DailyCalendar::monthName(const MonthKey& month) {
  // Months count from 1 and the table from 0; a number outside 1 to 12 gives an empty name instead
  // of reading beyond the table.
  return month.y >= 1 && month.y <= 12 ? kMonthNames[static_cast<std::size_t>(month.y - 1)] : "";
}

int DailyCalendar::monthStars(const CalendarMonth& month) {
  int n = 0;
  for (const auto& d : month.Days) n += d.xing;
  return n;
}

}  // namespace game
