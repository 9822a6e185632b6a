#include <gtest/gtest.h>

#include "physics_fixture.hpp"

using namespace physics_test;

namespace {

using Queries2D = PhysicsTest;

TEST_F(Queries2D, DownwardRayCollectsEveryHitSortedWithZeroForTheOneAroundTheOrigin) {
  // A shelf the thing is inside, a table below, the floor further down, and a wall beside.
  box2D("shelf", {0, 10, 0}, {4, 2});    // y 9..11, contains the origin
  box2D("floor", {0, -1, 0}, {40, 2});   // top at y 0
  box2D("table", {0.5f, 4, 3}, {2, 2});  // top at y 5; z plays no part in 2D
  box2D("wall", {5, 5, 0}, {1, 20});
  auto hits = physics().raycast2DAll({0, 10}, {0, -1});
  EXPECT_EQ(names(hits), (Names{"shelf", "table", "floor"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].distance, 0.f);
  EXPECT_EQ(hits[0].point, (Vec2{0, 10}));
  EXPECT_FLOAT_EQ(hits[1].distance, 5.f);
  EXPECT_EQ(hits[1].point, (Vec2{0, 5}));
  EXPECT_EQ(hits[1].normal, (Vec2{0, 1})) << "the top face, facing the ray";
  EXPECT_FLOAT_EQ(hits[2].distance, 10.f);

  auto first = physics().raycast2D({0, 10}, {0, -1});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider->gameObject().name(), "shelf");
  auto fromAbove = physics().raycast2D({0, 20}, {0, -3});  // direction is normalised
  ASSERT_TRUE(fromAbove);
  EXPECT_EQ(fromAbove->collider->gameObject().name(), "shelf");
  EXPECT_FLOAT_EQ(fromAbove->distance, 9.f);
  EXPECT_EQ(names(physics().raycast2DAll({0, 10}, {0, -1}, 6.f)), (Names{"shelf", "table"})) << "max distance";
}

TEST_F(Queries2D, SidewaysAndTurnedShapes) {
  BoxCollider2D* b = box2D("turned", {10, 0, 0}, {2, 2});
  b->transform().setEulerAngles({0, 0, 45});
  auto hit = physics().raycast2D({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 10.f - std::sqrt(2.f), 1e-4f) << "meets the diamond's left corner";
  EXPECT_FALSE(physics().raycast2D({0, 1.5f}, {1, 0})) << "above the diamond's top corner";
  EXPECT_FALSE(physics().raycast2D({0, 0}, {-1, 0})) << "pointing away";
}

struct PolygonPointCase {
  Vec2 p;
  bool inside;
  const char* why;
};

TEST_F(Queries2D, ConcavePolygonContainment) {
  // A U: two arms from x 0..1 and 3..4, joined by a base y 0..1; the notch x 1..3, y 1..4.
  PolygonCollider2D* u = polygon("U", {0, 0, 0}, {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}});
  const PolygonPointCase cases[] = {
      {{0.5f, 3}, true, "left arm"},
      {{3.5f, 3}, true, "right arm"},
      {{2, 0.5f}, true, "base"},
      {{2, 2}, false, "in the notch"},
      {{2, 1}, true, "on the notch's floor edge"},
      {{0, 2}, true, "on the outer edge"},
      {{4.01f, 2}, false, "outside right"},
      {{2, 4}, false, "above the notch"},
      {{3, 4}, true, "a corner"},
  };
  for (const auto& c : cases) EXPECT_EQ(u->overlapPoint(c.p), c.inside) << c.why;
  // A ray down the notch enters the polygon at its floor.
  auto hit = physics().raycast2D({2, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 4.f);
  // Moved, scaled and mirrored, the same shape still answers in world space.
  u->transform().setPosition({10, 0, 0});
  u->transform().setLocalScale({-2, 1, 1});  // arms now at x 8..10 and 2..4 of world x 2..10
  EXPECT_TRUE(u->overlapPoint({9, 3}));
  EXPECT_FALSE(u->overlapPoint({6, 3}));
  EXPECT_TRUE(u->overlapPoint({6, 0.5f}));
}

TEST_F(Queries2D, PolygonWithFewerThanThreePointsIsNeverHit) {
  polygon("line", {0, 0, 0}, {{0, 0}, {1, 1}});
  EXPECT_FALSE(physics().overlapPoint({0.5f, 0.5f}));
  EXPECT_FALSE(physics().raycast2D({0.5f, 5}, {0, -1}));
  EXPECT_FALSE(physics().raycast(cameraRay(0.5f, 0.5f)));
}

TEST_F(Queries2D, OverlapPointFirstAndAllInEnableOrder) {
  box2D("big", {0, 0, 5}, {10, 10});
  box2D("small", {1, 1, -5}, {1, 1});
  box("box3D", {1, 1, 0}, {5, 5, 5});  // 3D colliders play no part in 2D queries
  EXPECT_EQ(physics().overlapPoint({1, 1})->gameObject().name(), "big");
  EXPECT_EQ(names(physics().overlapPointAll({1, 1})), (Names{"big", "small"}));
  EXPECT_EQ(names(physics().overlapPointAll({4, -4})), (Names{"big"}));
  EXPECT_EQ(physics().overlapPoint({20, 0}), nullptr);
}

TEST_F(Queries2D, OverlapBoundsFindsIntersectingColliders) {
  box2D("hand", {0, 0, 0}, {1, 1});
  box("mouth", {3, 0, 0}, {1, 1, 1});
  box2D("far", {10, 0, 0});
  auto found = physics().overlapBounds(Bounds({1.5f, 0, 0}, {3, 1, 1}));
  EXPECT_EQ(names(found), (Names{"hand", "mouth"}));
  EXPECT_EQ(names(physics().overlapBounds(Bounds({1.5f, 0, 0}, {3, 1, 1}), QueryFilter::only3D())), (Names{"mouth"}));
}

}  // namespace
