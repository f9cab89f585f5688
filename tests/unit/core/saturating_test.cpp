// Sums that stop at the int limits instead of wrapping.
#include "core/saturating.h"

#include <gtest/gtest.h>

#include <limits>

namespace game::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Both results are checked at and next to the limits. Some pairs look extreme but still fit: kMax
// + kMin is -1, and -1 - kMin is exactly kMax. By contrast 0 - kMin is one more than kMax, so it
// is held there.
TEST(Saturating, SumsStopAtTheLimits) {
  struct Case {
    int a, b, sum, difference;
  };
  const Case cases[] = {
      {1, 2, 3, -1},
      {kMax - 3, 10, kMax, kMax - 13},
      {kMax, 1, kMax, kMax - 1},
      {kMax, kMax, kMax, 0},
      {kMin, -1, kMin, kMin + 1},
      {kMin, 1, kMin + 1, kMin},
      {kMin, kMin, kMin, 0},
      {kMin, kMax, -1, kMin},
      {0, kMin, kMin, kMax},
      {-1, kMin, kMin, kMax},
      {kMax, kMin, -1, kMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
    EXPECT_EQ(saturating::add(c.a, c.b), c.sum);
    // Swapping the operands must not change a sum; a difference has no such check because its
    // order matters.
    EXPECT_EQ(saturating::add(c.b, c.a), c.sum);
    EXPECT_EQ(saturating::sub(c.a, c.b), c.difference);
  }
}

// The limits themselves must pass unchanged, while the values one step outside must land on them.
TEST(Saturating, WideValuesAreHeldToTheIntRange) {
  struct Case {
    std::int64_t wide;
    int narrow;
  };
  const Case cases[] = {{0, 0},
                        {kMax, kMax},
                        {static_cast<std::int64_t>(kMax) + 1, kMax},
                        {std::numeric_limits<std::int64_t>::max(), kMax},
                        {kMin, kMin},
                        {static_cast<std::int64_t>(kMin) - 1, kMin},
                        {std::numeric_limits<std::int64_t>::min(), kMin}};
  for (const auto& c : cases) EXPECT_EQ(saturating::clampToInt(c.wide), c.narrow) << c.wide;
}

}  // namespace
}  // namespace game::test
