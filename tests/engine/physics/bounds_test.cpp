/*
 * Checks an axis-aligned box, given as a centre and a full size, using plain values with no world
 * or fixture. Edges count as inside throughout: for points, for touching boxes and for rays
 * running along a face. A size of zero on z is a valid flat box and takes part in the same tests.
 */
#include "engine/physics/bounds.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Bounds, MinMaxSizeAndFromCorners) {
  // Half the size goes to each side: x runs from 1 - 2 = -1 to 1 + 2 = 3, and z stays at 3.
  Bounds b({1, 2, 3}, {4, 6, 0});
  EXPECT_EQ(b.min(), (Vec3{-1, -1, 3}));
  EXPECT_EQ(b.max(), (Vec3{3, 5, 3}));
  EXPECT_EQ(b.size(), (Vec3{4, 6, 0}));
  Bounds c = Bounds::fromMinMax({3, 5, 3}, {-1, -1, 3});  // corners in any order
  EXPECT_EQ(c, b);
}

// One point is tested twice, whole and with z dropped, so the two expectations may differ.
struct PointCase {
  Vec3 p;
  bool in3D;
  bool in2D;
};

TEST(Bounds, ContainsIsInclusiveAndFlatBoundsIgnoreZIn2D) {
  Bounds flat({0, 0, 5}, {2, 2, 0});
  const PointCase cases[] = {
      {{0, 0, 5}, true, true},       {{1, 1, 5}, true, true},   // corner counts
      {{1.01f, 0, 5}, false, false}, {{0, 0, 6}, false, true},  // off the plane: 2D only
      {{-1, -1, 5}, true, true},     {{0, -1.5f, 5}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flat.contains(c.p), c.in3D) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_EQ(flat.contains2D(c.p.xy()), c.in2D) << c.p.x << "," << c.p.y;
  }
}

TEST(Bounds, IntersectsTouchingAndSeparate) {
  Bounds a({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(a.intersects(Bounds({2, 0, 0}, {2, 2, 2}))) << "touching faces intersect";
  EXPECT_FALSE(a.intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
  EXPECT_TRUE(a.intersects(Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f}))) << "inside";
  EXPECT_FALSE(a.intersects(Bounds({0, 0, 3}, {2, 2, 2}))) << "apart on z only";
  // Both z ranges are the single value 0, which counts as touching.
  EXPECT_TRUE(Bounds({0, 0, 0}, {2, 2, 0}).intersects(Bounds({0.5f, 0.5f, 0}, {2, 2, 0}))) << "flat, same plane";
}

TEST(Bounds, EncapsulateGrowsOnlyAsNeeded) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  b.encapsulate(Vec3{3, 0, 0});
  EXPECT_EQ(b.min(), (Vec3{-1, -1, -1}));
  EXPECT_EQ(b.max(), (Vec3{3, 1, 1}));
  b.encapsulate(Vec3{0, 0, 0});  // already inside
  EXPECT_EQ(b.max(), (Vec3{3, 1, 1}));
  // This box spans y from -6 to -4 and lies within b on x and z, so only the lower y edge moves.
  b.encapsulate(Bounds({0, -5, 0}, {1, 2, 1}));
  EXPECT_EQ(b.min(), (Vec3{-1, -6, -1}));
  // The amount is added to the whole size, so each face moves out by 1.
  b.expand(2);
  EXPECT_EQ(b.min(), (Vec3{-2, -7, -2}));
  // Each axis is clamped alone: x = 10 drops to the upper edge at 4, while y and z are already in
  // range.
  EXPECT_EQ(b.closestPoint({10, 0, 0}), (Vec3{4, 0, 0}));
}

struct RayCase {
  const char* name;
  Ray ray;
  // Empty means a miss; 0 is a hit, for a ray starting inside.
  std::optional<float> distance;
};

TEST(Bounds, IntersectRayDistances) {
  Bounds box({0, 0, 0}, {2, 2, 2});
  // The diagonal ray enters at corner (-1, -1), 2 away on both x and y, so its distance is 2 *
  // sqrt(2).
  const RayCase cases[] = {
      {"straight on", {{0, 0, -10}, {0, 0, 1}}, 9.f},
      {"from inside", {{0.5f, 0, 0}, {1, 0, 0}}, 0.f},
      {"pointing away", {{0, 0, -10}, {0, 0, -1}}, std::nullopt},
      {"beside", {{1.5f, 0, -10}, {0, 0, 1}}, std::nullopt},
      {"along an edge plane", {{1, 0, -10}, {0, 0, 1}}, 9.f},
      {"diagonal", {{-3, -3, 0}, {0.70710678f, 0.70710678f, 0}}, 2.8284271f},
  };
  for (const auto& c : cases) {
    auto d = box.intersectRay(c.ray);
    ASSERT_EQ(d.has_value(), c.distance.has_value()) << c.name;
    if (d) {
      EXPECT_NEAR(*d, *c.distance, 1e-4f) << c.name;
    }
  }
  Bounds flat({0, 0, 5}, {2, 2, 0});
  auto d = flat.intersectRay({{0, 0, -10}, {0, 0, 1}});
  ASSERT_TRUE(d);
  EXPECT_FLOAT_EQ(*d, 15.f) << "a flat box is hit where the ray crosses its plane";
}

}  // namespace
