/*
 * Shoots rays through small hand-built scenes and compares the collider, distance, point and
 * normal with values worked out by hand. Most rays come from cameraRay, which starts at z = -100
 * and runs along +z, so a surface at depth z is met at distance 100 + z. Box, flat and mesh
 * colliders are mixed, then turned, scaled or moved, to pin down ordering, filtering and the
 * degenerate cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.hpp"

using namespace physics_test;

namespace {

using Raycast = PhysicsTest;

TEST_F(Raycast, BoxHitHasHandComputedDistancePointAndNormal) {
  box("crate", {2, 3, 5}, {2, 2, 2});
  auto hit = physics().raycast(cameraRay(2.5f, 3.5f));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "crate");
  EXPECT_FLOAT_EQ(hit->distance, 104.f);  // front face at z = 4
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-5f);
  EXPECT_NEAR(hit->point.y, 3.5f, 1e-5f);
  EXPECT_NEAR(hit->point.z, 4.f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-5f);
  // The box spans x 1..3, so 3.2 passes it by 0.2.
  EXPECT_FALSE(physics().raycast(cameraRay(3.2f, 3.5f))) << "just beside the box";
}

TEST_F(Raycast, HitsAreSortedNearestFirstAcrossKinds) {
  box("far", {0, 0, 10}, {4, 4, 2});
  box2D("middle2D", {0, 0, 3}, {4, 4});
  box("near", {0, 0, -5}, {4, 4, 2});
  polygon("nearest2D", {0, 0, -20}, {{-1, -1}, {1, -1}, {0, 1}});
  box("elsewhere", {10, 0, 0});
  // Boxes are met at their front face, half their depth before the centre: "near" at -5 - 1 = -6
  // gives 94 and "far" at 10 - 1 = 9 gives 109. Flat shapes are met at their own z, giving 80 and
  // 103.
  auto hits = physics().raycastAll(cameraRay(0, 0));
  EXPECT_EQ(names(hits), (Names{"nearest2D", "near", "middle2D", "far"}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_FLOAT_EQ(hits[0].distance, 80.f);
  EXPECT_FLOAT_EQ(hits[1].distance, 94.f);
  EXPECT_FLOAT_EQ(hits[2].distance, 103.f);
  EXPECT_FLOAT_EQ(hits[3].distance, 109.f);
  EXPECT_EQ(physics().raycast(cameraRay(0, 0))->collider->gameObject().name(), "nearest2D");
  EXPECT_EQ(names(physics().raycastAll(cameraRay(0, 0), 100.f)), (Names{"nearest2D", "near"})) << "max distance";
}

TEST_F(Raycast, EqualDistancesKeepTheOrderCollidersWereEnabled) {
  // Enabled in an order that is not alphabetical, so a tie broken by name would fail here.
  box2D("b", {0, 0, 0});
  box2D("a", {0, 0, 0});
  box2D("c", {0, 0, 0});
  EXPECT_EQ(names(physics().raycastAll(cameraRay(0, 0))), (Names{"b", "a", "c"}));
  EXPECT_EQ(physics().raycast(cameraRay(0, 0))->collider->gameObject().name(), "b");
}

TEST_F(Raycast, FilterByKindAndLayer) {
  box("box", {0, 0, 5});
  box2D("flat", {0, 0, 0});
  box("onLayer5", {0, 0, -10})->gameObject().setLayer(5);
  // The unit boxes are met half a unit early: "onLayer5" at 89.5 and "box" at 104.5, with "flat"
  // between them at 100. The expected order is therefore by distance, not by creation.
  EXPECT_EQ(names(physics().raycastAll(cameraRay(0, 0), kInfinity, QueryFilter::only3D())), (Names{"onLayer5", "box"}));
  EXPECT_EQ(names(physics().raycastAll(cameraRay(0, 0), kInfinity, QueryFilter::only2D())), (Names{"flat"}));
  QueryFilter notFive;
  // The mask holds one bit per layer; clearing bit 5 alone leaves the other layers visible.
  notFive.layerMask = ~(1u << 5);
  EXPECT_EQ(names(physics().raycastAll(cameraRay(0, 0), kInfinity, notFive)), (Names{"flat", "box"}));
  QueryFilter onlyFive;
  onlyFive.layerMask = 1u << 5;
  EXPECT_EQ(names(physics().raycastAll(cameraRay(0, 0), kInfinity, onlyFive)), (Names{"onLayer5"}));
}

TEST_F(Raycast, RotatedAndScaledBoxes) {
  // A 2x2 box turned 45 degrees about z reaches sqrt(2) along the axes.
  BoxCollider* diamond = box("diamond", {0, 0, 0}, {2, 2, 2});
  diamond->transform().setEulerAngles({0, 0, 45});
  EXPECT_TRUE(physics().raycast(cameraRay(1.4f, 0)));
  // The turned square covers |x| + |y| up to sqrt(2), about 1.414: the point (1.4, 0) is just
  // inside, while (1, 1) sums to 2.
  EXPECT_FALSE(physics().raycast(cameraRay(1.0f, 1.0f))) << "the unturned corner is empty now";
  Bounds b = diamond->bounds();
  EXPECT_NEAR(b.extents.x, std::sqrt(2.f), 1e-5f);
  EXPECT_NEAR(b.extents.z, 1.f, 1e-5f);

  // Scale from a parent: a unit box under a parent scaled 3x in x spans x in [8.5, 11.5].
  GameObject* parent = object("parent", {10, 0, 0});
  parent->transform().setLocalScale({3, 1, 1});
  GameObject* child = object("wide", {10, 0, 0}, parent);
  child->addComponent<BoxCollider>();
  EXPECT_TRUE(physics().raycast(cameraRay(11.4f, 0)));
  EXPECT_FALSE(physics().raycast(cameraRay(11.6f, 0)));
}

TEST_F(Raycast, BoxSquashedFlatByZeroScaleIsStillHit) {
  BoxCollider* b = box("flat", {0, 0, 7}, {2, 2, 20});
  // Zero scale collapses the depth of 20 onto the plane z = 7, hence 107; unscaled, the front face
  // would be at -3 and the distance 97. Dividing by the scale would break down here.
  b->transform().setLocalScale({1, 1, 0});
  auto hit = physics().raycast(cameraRay(0.5f, 0.5f));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 107.f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-5f);
  EXPECT_FALSE(physics().raycast(cameraRay(1.5f, 0)));
}

TEST_F(Raycast, OriginInsideAShapeGivesDistanceZero) {
  box("room", {0, 0, 0}, {10, 10, 10});
  auto hit = physics().raycast(Ray{{1, 1, 1}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  // The far wall at z = 5 lies 4 units ahead, but the shape around the origin counts at once, with
  // the origin itself as the hit point.
  EXPECT_EQ(hit->distance, 0.f);
  EXPECT_EQ(hit->point, (Vec3{1, 1, 1}));
}

TEST_F(Raycast, TwoDShapesAreFlatAtTheirWorldZAndMissedByRaysAlongTheirPlane) {
  box2D("sign", {0, 0, 12}, {2, 1});
  auto hit = physics().raycast(cameraRay(0.9f, 0.4f));
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 112.f);
  EXPECT_EQ(hit->point, (Vec3{0.9f, 0.4f, 12}));
  EXPECT_FALSE(physics().raycast(Ray{{-5, 0, 12}, {1, 0, 0}})) << "a ray in the plane does not cross it";
  // The plane z = 12 would be met at -8 along this ray, and negative distances do not count.
  EXPECT_FALSE(physics().raycast(Ray{{0, 0, 20}, {0, 0, 1}})) << "behind the ray";
}

TEST_F(Raycast, MeshColliderTrianglesBothSidesNearestWins) {
  GameObject* go = object("piece", {0, 0, 0});
  auto* mesh = go->addComponent<MeshCollider>();
  // Two unit squares (two triangles each) at z = 0 and z = 2, only the first half-square
  // of the far one.
  mesh->setMesh(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 2}, {1, 0, 2}, {1, 1, 2}},
                {0, 1, 2, 0, 2, 3, 4, 5, 6});
  // Here y is greater than x, which the far half-square (y up to x) does not cover, so only the
  // square at z = 0 can answer.
  auto front = physics().raycast(cameraRay(0.25f, 0.75f));
  ASSERT_TRUE(front);
  EXPECT_FLOAT_EQ(front->distance, 100.f);
  // This point lies under both layers; coming down from z = 10, the one at z = 2 is nearer, at
  // distance 8.
  auto back = physics().raycast(Ray{{0.75f, 0.25f, 10}, {0, 0, -1}});
  ASSERT_TRUE(back) << "triangles are hit from behind too";
  EXPECT_FLOAT_EQ(back->distance, 8.f);
  EXPECT_NEAR(back->normal.z, 1.f, 1e-5f) << "the normal faces the ray";
  EXPECT_FALSE(physics().raycast(cameraRay(1.5f, 0.5f)));
  // Moving the object after setMesh must carry the triangles and the bounds along.
  mesh->transform().setPosition({10, 0, 0});
  EXPECT_TRUE(physics().raycast(cameraRay(10.25f, 0.75f)));
  EXPECT_EQ(mesh->bounds().min(), (Vec3{10, 0, 0}));
  EXPECT_EQ(mesh->bounds().max(), (Vec3{11, 1, 2}));
}

TEST_F(Raycast, MeshTrianglesNamingMissingVerticesAreDropped) {
  auto* mesh = object("bad", {0, 0, 0})->addComponent<MeshCollider>();
  // The first triple names vertex 7 of only three and is dropped whole, the second is kept, and
  // the trailing 5 has no partners to form a triangle.
  mesh->setMesh(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}, {0, 1, 7, 0, 1, 2, 5});
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(physics().raycast(cameraRay(0.2f, 0.2f)));
}

}  // namespace
