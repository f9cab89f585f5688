// Fixture of the daily-challenge tests: the wallet's test environment, a fresh data folder of
// its own (the calendar document lives there), the platform clock fixed on a chosen day, and
// the daily state at its start values.
#pragma once
#include <filesystem>
#include <string>

#include "../economy/economy_env.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "platform/data_dir.h"
#include "progress/daily_calendar.h"

namespace game::test {

class DailyEnv : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    char pattern[] = "/tmp/wg-daily-XXXXXX";
    dir = mkdtemp(pattern);
    ASSERT_TRUE(plat::DataDir::init(dir));
    DailyCalendar::unload();
    setToday(2026, 12, 24);
  }
  void TearDown() override {
    eng::date::clearFixedNow();
    DailyCalendar::unload();
    std::filesystem::remove_all(dir);
    EconomyEnv::TearDown();
  }
  static void setToday(int y, int m, int d) { eng::date::setFixedNow({y, m, d, 12, 0, 0}); }
  std::string calendarFile() const { return dir + "/CalendarJson"; }
  void writeCalendar(const std::string& text) const { ASSERT_TRUE(plat::DataDir::writeAtomic(calendarFile(), text)); }
  std::string readCalendar() const { return plat::DataDir::read(calendarFile()).value_or(""); }
  // Days of the document as "yyyy-mm-dd:stars" for easy comparison.
  static std::vector<std::string> days(const CalendarDocument& d) {
    std::vector<std::string> out;
    for (auto& y : d.Years)
      for (auto& m : y.Months)
        for (auto& day : m.Days)
          out.push_back(std::to_string(y.yearNum) + "-" + std::to_string(m.MonthNum) + "-" + std::to_string(day.Day) + ":" +
                        std::to_string(day.xing));
    return out;
  }
  std::string dir;
};

}  // namespace game::test
