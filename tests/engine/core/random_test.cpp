/*
 * Checks that equal seeds give equal sequences and that drawn values stay in range. Generators a
 * and b must make the same calls in the same order to stay in step.
 */
#include <gtest/gtest.h>

#include "engine/core/random.hpp"

using engine::Random;

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 200; ++i) {
    int x = a.range(1, 5);
    EXPECT_EQ(x, b.range(1, 5));
    if (x != c.range(1, 5)) differs = true;
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 5);
    float f = a.range(-2.f, 3.f);
    EXPECT_EQ(f, b.range(-2.f, 3.f));
    EXPECT_GE(f, -2.f);
    EXPECT_LE(f, 3.f);
  }
  EXPECT_TRUE(differs) << "another seed gives another sequence";
  EXPECT_EQ(a.range(7, 7), 7) << "an empty range gives its minimum";
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 4000; ++i) ++seen[static_cast<size_t>(a.range(0, 4))];
  // An even spread would give 4000 / 4 = 1000 draws per value, so 800 leaves room for chance.
  for (int n : seen) EXPECT_GT(n, 800) << "every value comes up";
}
