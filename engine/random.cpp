#include "engine/random.h"

namespace eng {

Random::Random(std::uint64_t seed) : gen_(seed) {}

void Random::seed(std::uint64_t s) { gen_.seed(s); }

// The mapping from raw draws is written out (not std distributions) so a seed gives the same
// numbers with every standard library.
int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(gen_() % span));
}

float Random::value01() {
  // 24 random bits mapped onto [0, 1], both ends reachable.
  return static_cast<float>(static_cast<double>(gen_() >> 40) / static_cast<double>((1u << 24) - 1));
}

float Random::rangef(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * value01();
}

Random& Random::shared() {
  static Random r;
  return r;
}

}  // namespace eng
