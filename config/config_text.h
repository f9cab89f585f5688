// The small text formats inside the configuration document: comma lists of integers, date
// ranges ("2019/03/01-2019/03/15"), country sets, pack reward entries ("10:100-150") and
// yyyymmdd dates. Each parser answers nothing (or false) for text it cannot read; none throws.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/date.h"

namespace game::configtext {

// "3,10,25" -> {3, 10, 25}; "" -> {}; nothing when an item is not a whole number.
std::optional<std::vector<int>> intList(std::string_view text);

// Two dates "yyyy/MM/dd" joined by "-" (both ends inclusive); nothing when either is invalid.
std::optional<std::pair<eng::DateTime, eng::DateTime>> dateRange(std::string_view text);
// True when the date part of `day` lies within the range text (false for an unreadable one).
bool inDateRange(std::string_view rangeText, const eng::DateTime& day);

// The country set, lower-cased, holds `code` as a substring. An empty code matches only
// when `emptyMatches` (the rules differ between the queries).
bool countrySetHas(std::string_view set, std::string_view code, bool emptyMatches);
// A test's Country: "1" means everyone, otherwise the set holds the (non-empty) code.
bool testCountryMatches(std::string_view set, std::string_view code);

// One pack reward entry: pack bound, then a coin range min (inclusive) to max (exclusive).
struct PackageReward {
  int bound = 0, min = 0, max = 0;
};
// "bound:min-max" with min < max; nothing otherwise.
std::optional<PackageReward> packageReward(std::string_view text);

// A yyyymmdd number as a date; nothing when it is not a real calendar day.
std::optional<eng::DateTime> yyyymmdd(int value);

}  // namespace game::configtext
