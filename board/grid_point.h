// A pair of ints with equality and ordering (by x, then y): a grid address (letter column,
// word row) for the hint search, and the calendar's month key.
#pragma once
#include <compare>

namespace game {

struct GridPoint {
  int x = 0;
  int y = 0;
  constexpr GridPoint() = default;
  constexpr GridPoint(int x_, int y_) : x(x_), y(y_) {}
  constexpr bool operator==(const GridPoint&) const = default;
  constexpr auto operator<=>(const GridPoint&) const = default;
};

}  // namespace game
