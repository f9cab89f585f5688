/*
 * Checks a date text and pins the engine's clock to a given day, which today() then reports.
 */
#include "platform/game_clock.h"

#include <cctype>

namespace plat::game_clock {

std::optional<eng::DateTime> parseDay(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  eng::DateTime d;
  d.year = std::stoi(text.substr(0, 4));
  d.month = std::stoi(text.substr(5, 2));
  d.day = std::stoi(text.substr(8, 2));
  // The month is checked before daysInMonth() is asked about it. 2023-02-29 is refused because 29
  // > 28.
  if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > eng::date::daysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

void setDay(const eng::DateTime& day) {
  eng::DateTime noon = day.date();
  noon.hour = 12;
  eng::date::setFixedNow(noon);
}

eng::DateTime today() { return eng::date::today(); }

}  // namespace plat::game_clock
