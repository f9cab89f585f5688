/*
 * Splits text with the platform helpers, reads the pieces as integers and accepts a date only
 * after the engine's calendar check. One bad piece discards the whole value, so callers get a
 * complete result or none. The functions keep no state, and the yes-or-no queries build on the
 * same parsers or on a case-insensitive search.
 */
#include "config/config_text.h"

#include "platform/text.h"

namespace game::configtext {

std::optional<std::vector<int>> intList(std::string_view text) {
  std::vector<int> out;
  for (const auto& item : plat::text::split(text, ',')) {
    int v = 0;
    if (!plat::text::parseInt(item, v)) return std::nullopt;
    out.push_back(v);
  }
  return out;
}

namespace {
std::optional<eng::DateTime> slashDate(std::string_view s) {
  const auto parts = plat::text::split(s, '/');
  if (parts.size() != 3) return std::nullopt;
  int y = 0, m = 0, d = 0;
  if (!plat::text::parseInt(parts[0], y) || !plat::text::parseInt(parts[1], m) ||
      !plat::text::parseInt(parts[2], d))
    return std::nullopt;
  eng::DateTime t{y, m, d, 0, 0, 0};
  if (!eng::date::valid(t)) return std::nullopt;
  return t;
}
}  // namespace

std::optional<std::pair<eng::DateTime, eng::DateTime>> dateRange(std::string_view text) {
  const auto parts = plat::text::split(text, '-');
  if (parts.size() != 2) return std::nullopt;
  auto from = slashDate(parts[0]);
  auto to = slashDate(parts[1]);
  if (!from || !to) return std::nullopt;
  return std::make_pair(*from, *to);
}

bool inDateRange(std::string_view rangeText, const eng::DateTime& day) {
  auto r = dateRange(rangeText);
  if (!r) return false;
  // The range ends carry 00:00:00, so the time of day is dropped first; otherwise any moment after
  // midnight on the last day would fall outside.
  const auto d = day.date();
  return r->first <= d && d <= r->second;
}

bool countrySetHas(std::string_view set, std::string_view code, bool emptyMatches) {
  if (code.empty()) return emptyMatches;
  return plat::text::toLower(set).find(plat::text::toLower(code)) != std::string::npos;
}

bool testCountryMatches(std::string_view set, std::string_view code) {
  // Tested before the set, so that even "1" does not admit a player whose country is unknown.
  if (code.empty()) return false;
  return plat::text::toLower(set) == "1" || countrySetHas(set, code, false);
}

std::optional<PackageReward> packageReward(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto range = text.substr(colon + 1);
  const auto dash = range.find('-', 1);   // a leading '-' would be a sign, not the separator
  if (dash == std::string_view::npos) return std::nullopt;
  PackageReward r;
  if (!plat::text::parseInt(text.substr(0, colon), r.bound) ||
      !plat::text::parseInt(range.substr(0, dash), r.min) ||
      !plat::text::parseInt(range.substr(dash + 1), r.max))
    return std::nullopt;
  // The upper end is exclusive, so equal ends would leave no number to draw.
  if (r.min >= r.max) return std::nullopt;
  return r;
}

std::optional<eng::DateTime> yyyymmdd(int value) {
  if (value <= 0) return std::nullopt;
  // 20190315 gives 20190315 / 10000 = 2019, then 315 / 100 = 3 and 20190315 % 100 = 15.
  eng::DateTime t{value / 10000, (value % 10000) / 100, value % 100, 0, 0, 0};
  if (!eng::date::valid(t)) return std::nullopt;
  return t;
}

}  // namespace game::configtext
