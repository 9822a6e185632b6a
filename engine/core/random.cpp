#include "engine/core/random.hpp"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Our own mapping instead of uniform_int_distribution, so sequences match across
  // standard libraries (the Android build uses a different one).
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return minInclusive + static_cast<int>(gen_() % span);
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  double u = static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
  return static_cast<float>(min + (max - min) * u);
}

}  // namespace engine
