// Mesh-shaped 2D colliders: a point hits the shape only inside one of its triangles, so two
// areas that interlock (a hook and the peg in its mouth) are told apart even where their
// boxes overlap; bounds and hits follow the object wherever it sits, scaled and moved.
#include <gtest/gtest.h>

#include "engine/physics/mesh_collider_2d.hpp"
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

// A "U" three units wide and two high, open at the top: its mouth is x 1..2, y 1..2.
Mesh2D uShape() {
  Mesh2D m;
  m.vertices = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  m.triangles = {0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4, 0, 5, 6, 0, 6, 7};
  return m;
}
// The peg in the U's mouth, reaching above it.
Mesh2D peg() {
  Mesh2D m;
  m.vertices = {{1.2f, 1.1f}, {1.8f, 1.1f}, {1.8f, 3}, {1.2f, 3}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  return m;
}

class MeshCollider2DTest : public PhysicsTest {
 protected:
  MeshCollider2D* mesh(const std::string& name, Vec3 pos, Mesh2D m) {
    auto* c = object(name, pos)->addComponent<MeshCollider2D>();
    c->setMesh(std::move(m));
    return c;
  }
};

TEST_F(MeshCollider2DTest, InterlockingAreasAreHitExactlyWhereTheyLie) {
  mesh("u", {0, 0, 0}, uShape());
  mesh("peg", {0, 0, 0}, peg());
  struct Case {
    Vec2 p;
    const char* want;  // "" = nothing
  } cases[] = {
      {{0.5f, 0.5f}, "u"},    {{2.5f, 1.5f}, "u"},  {{1.5f, 0.5f}, "u"},      // the U's bottom and arms
      {{1.5f, 1.5f}, "peg"},  {{1.5f, 2.5f}, "peg"},                           // the peg, inside the U's box
      {{1.1f, 1.5f}, ""},     {{1.9f, 1.5f}, ""},  {{1.5f, 1.05f}, ""},       // the gaps between them
      {{3.5f, 1}, ""},        {{-0.1f, 1}, ""},
  };
  for (const Case& c : cases) {
    Collider2D* hit = physics().overlapPoint(c.p);
    EXPECT_EQ(hit ? hit->gameObject().name() : std::string(), c.want) << "at " << c.p.x << ", " << c.p.y;
    auto ray = physics().raycast(cameraRay(c.p.x, c.p.y), kInfinity, QueryFilter::only2D());
    EXPECT_EQ(ray ? ray->collider->gameObject().name() : std::string(), c.want) << "camera ray at " << c.p.x << ", " << c.p.y;
  }
}

TEST_F(MeshCollider2DTest, BoundsAndHitsFollowTheObjectIntoNegativeSpace) {
  auto* u = mesh("u", {-10, -7, 2}, uShape());
  u->transform().setLocalScale({0.5f, 0.5f, 1});
  Bounds b = u->bounds();
  EXPECT_NEAR(b.min().x, -10, 1e-5f);
  EXPECT_NEAR(b.min().y, -7, 1e-5f);
  EXPECT_NEAR(b.max().x, -8.5f, 1e-5f);
  EXPECT_NEAR(b.max().y, -6, 1e-5f);
  EXPECT_NEAR(b.center.z, 2, 1e-5f);
  EXPECT_TRUE(u->overlapPoint({-9.75f, -6.75f}));
  EXPECT_FALSE(u->overlapPoint({-9.25f, -6.25f})) << "the mouth, scaled";
  // Moved again: the cached shape follows.
  u->transform().setPosition({5, 5, 0});
  EXPECT_TRUE(u->overlapPoint({5.25f, 5.25f}));
  EXPECT_FALSE(u->overlapPoint({-9.75f, -6.75f}));
  EXPECT_NEAR(u->bounds().max().x, 6.5f, 1e-5f);
}

TEST_F(MeshCollider2DTest, DownwardRayStopsAtTheFirstTriangleEdgeItMeets) {
  mesh("u", {0, 0, 0}, uShape());
  // Straight down through the mouth: enters the U at its inner bottom, y = 1.
  auto hit = physics().raycast2D({1.5f, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1, 1e-5f);
  EXPECT_NEAR(hit->distance, 4, 1e-5f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-5f);
  // Down through an arm: its top, y = 2.
  hit = physics().raycast2D({2.5f, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2, 1e-5f);
  EXPECT_FALSE(physics().raycast2D({4, 5}, {0, -1}, 100)) << "beside it";
}

TEST_F(MeshCollider2DTest, BadIndicesAreSkippedAndAnEmptyMeshIsNeverHit) {
  Mesh2D m = peg();
  m.triangles.insert(m.triangles.end(), {0, 9, 1, -1, 2, 3});
  auto* c = mesh("peg", {0, 0, 0}, m);
  EXPECT_TRUE(c->overlapPoint({1.5f, 2}));
  EXPECT_NEAR(c->bounds().max().y, 3, 1e-5f);
  auto* empty = mesh("empty", {0, 0, 0}, Mesh2D{});
  EXPECT_FALSE(empty->overlapPoint({0, 0}));
  EXPECT_FALSE(empty->raycast2D({0, 5}, {0, -1}, 10));
}

}  // namespace
}  // namespace physics_test
