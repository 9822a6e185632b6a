#pragma once
// Seedable random source. One per world, so a seeded run is reproducible.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  /// Whole number in [minInclusive, maxExclusive); returns min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Real number in [min, max].
  float range(float min, float max);
  /// Real number in [0, 1].
  float value() { return range(0.f, 1.f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
