// The daily challenge's calendar: the stars of every day the player took part in, by month and
// year, and the chests of each month that were reached and not yet collected. It is one JSON
// document "CalendarJson" in the data folder, written whole and atomically (a temporary file
// renamed over it) and read tolerantly: a record that is wrong is left out, every valid day is
// kept, one log line says what was dropped, and a document that is not JSON at all is kept
// aside before a new one starts. The keeper also holds the calendar's own today (which never
// goes back when the device clock does), the month the calendar screen shows and the months
// with chests waiting. Its state is a part of the game state.
#pragma once
#include <array>
#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/date.h"

namespace game {

struct CalendarDay {
  int Day = 1;   // day of the month, 1 to 31
  int xing = 0;  // stars earned that day, 0 to 3
};

struct CalendarMonth {
  int MonthNum = 1;               // 1 to 12
  std::vector<CalendarDay> Days;  // ascending
  std::vector<int> Getxing;       // chests (0 to 3) reached and not collected, in the order reached
};

struct CalendarYear {
  int yearNum = 0;
  std::vector<CalendarMonth> Months;  // ascending
};

struct CalendarDocument {
  std::vector<CalendarYear> Years;  // ascending
  std::string NewestDate;           // the newest day the calendar has seen, "MM/dd/yyyy"
};

// A month: x = year, y = month.
struct MonthKey {
  int x = 0, y = 0;
  auto operator<=>(const MonthKey&) const = default;
};

struct DailyCalendarState {
  bool loaded = false;
  CalendarDocument document;
  MonthKey now, viewed, first;          // the calendar's month, the month shown, the earliest one
  std::vector<MonthKey> coinMonths;     // months with chests waiting, ascending
  eng::DateTime today, previousDate;    // the calendar's today; the newest day at the last init
  CalendarMonth transientMonth;         // the record of a viewed month the document has none of
};

class DailyCalendar {
 public:
  DailyCalendar() = delete;
  static constexpr const char* kFileName = "/CalendarJson";
  static const std::array<const char*, 12> kMonthNames;

  static DailyCalendarState& state() { return gameState<DailyCalendarState>(); }

  // Loads the document (from the file the first time in a run, else the one in memory) and
  // sets up the months and today (see the file comment).
  static void init();
  // Forgets the document in memory (the next init() reads the file).
  static void unload() { state() = {}; }
  // Writes the document; false (with a log line) when it could not be written.
  static bool save();

  // Parses document text: every valid record is kept (sorted, duplicates merged); `dropped`
  // counts what was left out. nullopt when the text is not a JSON object at all.
  static std::optional<CalendarDocument> parse(const std::string& text, int& dropped);
  static std::string serialize(const CalendarDocument& document);

  // Today's day record, made (with 0 stars) when missing.
  static CalendarDay& dayNow();
  // The record of any day, made (with its month and year, in order) when missing.
  static CalendarDay& dayRecord(const eng::DateTime& day);
  // The record of the viewed month (an empty transient one when the document has none).
  static CalendarMonth& viewedMonth();
  // The record of a month in the document, or null.
  static CalendarMonth* findMonth(const MonthKey& month);
  // Moves the viewed month by n (-1, 0, +1); with `jump`, a move towards the first month
  // with chests waiting goes straight there. False when the view cannot move further that way.
  static bool moveMonth(int n, bool jump);
  static void viewNow();
  // Where the first month with chests waiting lies from the viewed one: -1 earlier, +1 later,
  // 0 none or the viewed one.
  static int coinMonthDirection();
  static bool hasCoinMonth() { return !state().coinMonths.empty(); }
  static void addCoinMonth(const MonthKey& month);
  static void removeCoinMonth(const MonthKey& month);
  // -1 when the viewed month is not the calendar's month; else day `day` of it against today.
  static int compareWithToday(int day);
  static std::string monthName(const MonthKey& month);
  // The sum of a month's stars.
  static int monthStars(const CalendarMonth& month);

 private:
  static void viewMonthRecord();
  static std::string path();
};

}  // namespace game
