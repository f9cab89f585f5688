// The game's calendar day: the platform clock's today, or the day given on the command line
// (`--date YYYY-MM-DD`) so that weekend and daily features can be played on any day. Setting
// a day fixes the clock at noon of that day.
#pragma once
#include <optional>
#include <string>

#include "engine/date.h"

namespace plat::game_clock {

// "YYYY-MM-DD" as a date (time 00:00:00), or nothing when it is not a real calendar day.
std::optional<eng::DateTime> parseDay(const std::string& text);
// Fixes the clock at noon of `day`.
void setDay(const eng::DateTime& day);
// The date part of the clock's now.
eng::DateTime today();

}  // namespace plat::game_clock
