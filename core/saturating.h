// Sums of balances and counters that stop at the int limits instead of wrapping around. Every
// change of a coin balance or of a stored count goes through here, so that an absurd value in
// the store (or a huge grant) can never turn a balance or a level count negative.
#pragma once
#include <cstdint>
#include <limits>

namespace game::saturating {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// `wide` held to the int range.
constexpr int clampToInt(std::int64_t wide) {
  if (wide > kMax) return kMax;
  if (wide < kMin) return kMin;
  return static_cast<int>(wide);
}

// a + b, stopping at the int limits.
constexpr int add(int a, int b) { return clampToInt(static_cast<std::int64_t>(a) + b); }
// a - b, stopping at the int limits.
constexpr int sub(int a, int b) { return clampToInt(static_cast<std::int64_t>(a) - b); }

}  // namespace game::saturating
