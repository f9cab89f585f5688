// The injectable random generator. range(min, max) is max-exclusive, like the engine the game
// was designed on. A step that re-seeds uses its own Random so other draws stay independent.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed);
  void seed(std::uint64_t s);
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float rangef(float minInclusive, float maxInclusive);
  float value01();

  // The process-wide generator game code uses; tests replace its seed.
  static Random& shared();

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
