// The daily challenge's calendar document, as read from the data folder. Whatever is kept holds
// only real days (of the month they are in), 0 to 3 stars, months 1 to 12 and chests 0 to 3, in
// order and without repeats; written again it reads back the same with nothing dropped. The
// calendar set up from the file has its months in the document and never views a month past
// its own.
#include <cstdint>
#include <fstream>
#include <string>

#include "core/game_state.h"
#include "engine/date.h"
#include "fuzz_support.h"
#include "platform/data_dir.h"
#include "progress/daily_calendar.h"
#include "work_folder.h"

namespace {

void checkDocument(const game::CalendarDocument& doc) {
  for (std::size_t y = 0; y < doc.Years.size(); ++y) {
    const auto& year = doc.Years[y];
    FUZZ_CHECK(year.yearNum >= 1 && year.yearNum <= 9999);
    FUZZ_CHECK(y == 0 || doc.Years[y - 1].yearNum < year.yearNum);
    FUZZ_CHECK(!year.Months.empty());
    for (std::size_t m = 0; m < year.Months.size(); ++m) {
      const auto& month = year.Months[m];
      FUZZ_CHECK(month.MonthNum >= 1 && month.MonthNum <= 12);
      FUZZ_CHECK(m == 0 || year.Months[m - 1].MonthNum < month.MonthNum);
      const int length = eng::date::daysInMonth(year.yearNum, month.MonthNum);
      for (std::size_t d = 0; d < month.Days.size(); ++d) {
        FUZZ_CHECK(month.Days[d].Day >= 1 && month.Days[d].Day <= length);
        FUZZ_CHECK(month.Days[d].xing >= 0 && month.Days[d].xing <= 3);
        FUZZ_CHECK(d == 0 || month.Days[d - 1].Day < month.Days[d].Day);
      }
      for (std::size_t c = 0; c < month.Getxing.size(); ++c) {
        FUZZ_CHECK(month.Getxing[c] >= 0 && month.Getxing[c] <= 3);
        for (std::size_t k = 0; k < c; ++k) FUZZ_CHECK(month.Getxing[k] != month.Getxing[c]);
      }
    }
  }
  FUZZ_CHECK(doc.NewestDate.empty() || eng::date::parseShortDate(doc.NewestDate));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wgfuzz::quietLogs();
  wgfuzz::WorkFolder::setUp("wg_fuzz_calendar_");
  plat::DataDir::init(wgfuzz::WorkFolder::path().string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  const std::string text(wgfuzz::asText(data, size));
  int dropped = 0;
  const auto doc = game::DailyCalendar::parse(text, dropped);
  FUZZ_CHECK(dropped >= 0);
  if (doc) {
    checkDocument(*doc);
    const std::string written = game::DailyCalendar::serialize(*doc);
    int again = -1;
    const auto reread = game::DailyCalendar::parse(written, again);
    FUZZ_CHECK(reread && again == 0);
    FUZZ_CHECK(game::DailyCalendar::serialize(*reread) == written);
  }

  // The same text as the file at start-up.
  wgfuzz::WorkFolder::empty();
  const std::string file = plat::DataDir::file(game::DailyCalendar::kFileName).value_or(std::string{});
  FUZZ_CHECK(!file.empty());
  {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  game::DailyCalendar::unload();
  game::DailyCalendar::init();
  const auto& s = game::DailyCalendar::state();
  FUZZ_CHECK(s.loaded && !s.document.Years.empty());
  checkDocument(s.document);
  FUZZ_CHECK(s.first <= s.now && s.viewed == s.now);
  FUZZ_CHECK(eng::date::parseShortDate(s.document.NewestDate));
  FUZZ_CHECK(game::MonthKey({s.today.year, s.today.month}) >= s.now);
  for (const auto& m : s.coinMonths) FUZZ_CHECK(game::DailyCalendar::findMonth(m) != nullptr);
  (void)game::DailyCalendar::dayNow();
  checkDocument(s.document);
  while (game::DailyCalendar::moveMonth(-1, true)) FUZZ_CHECK(s.viewed >= s.first);
  FUZZ_CHECK(!game::DailyCalendar::moveMonth(+1, false) || s.viewed <= s.now);
  FUZZ_CHECK(game::DailyCalendar::save());
  int afterSave = -1;
  FUZZ_CHECK(game::DailyCalendar::parse(plat::DataDir::read(file).value_or(""), afterSave) && afterSave == 0);
  return 0;
}
