// The world's index of colliders answers exactly what testing every collider one by one
// would: whatever the ray's slant, however things moved since the last query, and for
// shapes too large or too odd for the index's arithmetic.

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

class ColliderIndex : public PhysicsTest {
 protected:
  /// A scattered field: 3D boxes at varied depths and 2D boxes, some turned, over 60 x 30.
  void scatter(int n) {
    for (int i = 0; i < n; ++i) {
      const float x = float((i * 37) % 600) * 0.1f - 30.f, y = float((i * 53) % 300) * 0.1f - 15.f;
      Collider* c = nullptr;
      if (i % 2 == 0) c = box("b" + std::to_string(i), {x, y, float(i % 9) - 4.f}, {0.7f, 0.9f, 1.5f});
      else c = box2D("f" + std::to_string(i), {x, y, float(i % 5)}, {1.3f, 0.5f});
      if (i % 3 == 0) c->transform().setEulerAngles({0, 0, float(i * 11 % 90)});
      all.push_back(c);
    }
  }

  /// The nearest hit found by asking every collider alone (ties: the earliest enabled).
  std::optional<RaycastHit> bruteNearest(const Ray& ray, float maxDistance = kInfinity) const {
    std::optional<RaycastHit> best;
    for (Collider* c : all) {
      if (!c->isRegistered()) continue;
      auto h = c->raycast(ray, maxDistance);
      if (!h) continue;
      if (!best || h->distance < best->distance ||
          (h->distance == best->distance && c->registrationOrder() < best->collider->registrationOrder()))
        best = h;
    }
    return best;
  }
  size_t bruteCount(const Ray& ray, float maxDistance = kInfinity) const {
    size_t n = 0;
    for (Collider* c : all)
      if (c->isRegistered() && c->raycast(ray, maxDistance)) ++n;
    return n;
  }
  void expectSameAsBrute(const Ray& ray, const std::string& what, float maxDistance = kInfinity) {
    auto want = bruteNearest(ray, maxDistance);
    auto got = physics().raycast(ray, maxDistance);
    ASSERT_EQ(bool(got), bool(want)) << what;
    if (want) {
      EXPECT_EQ(got->collider, want->collider) << what;
      EXPECT_FLOAT_EQ(got->distance, want->distance) << what;
    }
    EXPECT_EQ(physics().raycastAll(ray, maxDistance).size(), bruteCount(ray, maxDistance)) << what;
  }

  std::vector<Collider*> all;
};

TEST_F(ColliderIndex, RaysOfEverySlantFindWhatTestingEachColliderFinds) {
  scatter(400);
  struct Case {
    const char* what;
    Vec3 direction;
    float maxDistance;
  };
  const Case cases[] = {
      {"straight into the screen", {0, 0, 1}, kInfinity},
      {"slanted, as from a perspective camera", {0.05f, -0.03f, 1}, kInfinity},
      {"steeply slanted across the whole field", {1, 0.4f, 0.05f}, kInfinity},
      {"parallel to the screen", {1, 0.2f, 0}, kInfinity},
      {"backwards, from behind the field", {0, 0, -1}, kInfinity},
      {"short: stops before reaching the field", {0, 0, 1}, 50.f},
      {"a direction that is not normalised", {0, 0, 4}, kInfinity},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 40; ++k) {
      const float x = float((k * 131) % 600) * 0.1f - 30.f, y = float((k * 71) % 300) * 0.1f - 15.f;
      Vec3 origin{x, y, -100};
      if (c.direction.z < 0) origin.z = 100;
      if (c.direction.z == 0) origin = {-40, y, float(k % 9) - 4.f};
      if (c.direction.x == 1 && c.direction.z > 0) origin = {-40, y - 20, -4};
      expectSameAsBrute(Ray{origin, c.direction}, std::string(c.what) + " #" + std::to_string(k), c.maxDistance);
    }
  }
}

TEST_F(ColliderIndex, EveryKindOfMoveSinceTheLastQueryIsSeen) {
  // Each case moves the collider once it has been found, in a way that reaches it only
  // through its transform, its parent or its own shape; the next query must see it there.
  struct Case {
    const char* what;
    void (*move)(GameObject& parent, GameObject& child, BoxCollider2D& c);
    Vec2 nowAt;
  };
  const Case cases[] = {
      {"its own position, a small step", [](GameObject&, GameObject& o, BoxCollider2D&) { o.transform().setPosition({0.03f, 0, 0}); }, {0.52f, 0}},
      {"its own position, a long jump", [](GameObject&, GameObject& o, BoxCollider2D&) { o.transform().setPosition({300, -80, 0}); }, {300, -80}},
      {"its parent's position", [](GameObject& p, GameObject&, BoxCollider2D&) { p.transform().setPosition({0, 9, 0}); }, {0, 9}},
      {"its parent's scale", [](GameObject& p, GameObject&, BoxCollider2D&) { p.transform().setLocalScale({6, 1, 1}); }, {2.9f, 0}},
      {"its parent's turn", [](GameObject& p, GameObject& o, BoxCollider2D&) {
         o.transform().setLocalPosition({4, 0, 0});
         p.transform().setEulerAngles({0, 0, 90});
       }, {0, 4}},
      {"its shape", [](GameObject&, GameObject&, BoxCollider2D& c) { c.setSize({8, 1}); }, {3.9f, 0}},
      {"a new parent", [](GameObject&, GameObject& o, BoxCollider2D&) {
         GameObject* shelf = o.world().createObject("shelf");
         shelf->transform().setPosition({-50, 20, 0});
         o.transform().setParent(&shelf->transform(), false);
       }, {-50, 20}},
  };
  for (const Case& c : cases) {
    GameObject* parent = object(std::string("parent of ") + c.what, {0, 0, 0});
    GameObject* child = object("child", {0, 0, 0}, parent);
    auto* col = child->addComponent<BoxCollider2D>();
    ASSERT_EQ(physics().overlapPoint({0, 0}), col) << c.what;
    EXPECT_TRUE(physics().raycast(cameraRay(0, 0))) << c.what;
    c.move(*parent, *child, *col);
    EXPECT_EQ(physics().overlapPoint(c.nowAt), col) << c.what;
    EXPECT_EQ(physics().raycast2D({c.nowAt.x, c.nowAt.y + 100}, {0, -1}).value_or(RaycastHit2D{}).collider, col) << c.what;
    auto hit = physics().raycast(cameraRay(c.nowAt.x, c.nowAt.y));
    EXPECT_TRUE(hit && hit->collider == col) << c.what;
    world.destroy(parent);
    world.destroy(child);
    world.step(0);
    EXPECT_EQ(physics().colliderCount(), 0u) << c.what;
  }
}

TEST_F(ColliderIndex, CollidersLeavingBeforeTheirMoveIsSeenAreForgotten) {
  // Moved and then disabled or destroyed before any query: the index must not keep them.
  std::vector<BoxCollider2D*> cs;
  for (int i = 0; i < 50; ++i) cs.push_back(box2D("c" + std::to_string(i), {float(i), 0, 0}));
  EXPECT_EQ(physics().overlapPointAll({10, 0}).size(), 1u);
  for (int i = 0; i < 50; ++i) cs[size_t(i)]->transform().setPosition({float(i), 5, 0});
  for (int i = 0; i < 50; i += 2) cs[size_t(i)]->setEnabled(false);
  for (int i = 1; i < 50; i += 4) world.destroy(&cs[size_t(i)]->gameObject());
  world.step(0);  // the destroyed ones leave at the end of the frame
  for (int i = 0; i < 50; ++i) {
    Collider2D* found = physics().overlapPoint({float(i), 5});
    bool there = i % 2 == 1 && i % 4 != 1;
    EXPECT_EQ(found != nullptr, there) << i;
    EXPECT_EQ(physics().overlapPoint({float(i), 0}), nullptr) << i;
  }
  // Enabled again: back in the index where they now are.
  for (int i = 0; i < 50; i += 2) cs[size_t(i)]->setEnabled(true);
  for (int i = 0; i < 50; i += 2) EXPECT_EQ(physics().overlapPoint({float(i), 5}), cs[size_t(i)]) << i;
}

TEST_F(ColliderIndex, ShapesTooLargeForTheIndexAreAnsweredAsTheyAreAlone) {
  // Bounds that are not finite cannot go in the tree; queries must still give what the
  // collider itself says, and nothing else may be lost around it.
  const float inf = std::numeric_limits<float>::infinity();
  auto* endless = box2D("endless", {0, -5, 0}, {inf, 1});
  auto* cup = box2D("cup", {3, 0, 0});
  for (Vec2 p : {Vec2{1e6f, -5}, Vec2{0, -5}, Vec2{3, 0}, Vec2{3, 40}}) {
    Collider2D* want = endless->overlapPoint(p) ? static_cast<Collider2D*>(endless) : nullptr;
    if (cup->overlapPoint(p)) want = want ? want : cup;
    EXPECT_EQ(physics().overlapPoint(p), want) << p.x << "," << p.y;
  }
  auto down = physics().raycast2DAll({3, 10}, {0, -1});
  ASSERT_FALSE(down.empty());
  EXPECT_EQ(down[0].collider, cup);
  EXPECT_EQ(physics().overlapPoint({3, 0}), cup);
  // Back to a finite size: it joins the tree where it now is.
  endless->setSize({2, 1});
  EXPECT_EQ(physics().overlapPoint({1e6f, -5}), nullptr);
  EXPECT_EQ(physics().overlapPoint({0.5f, -5}), endless);
  EXPECT_EQ(names(physics().raycast2DAll({0.5f, 10}, {0, -1})), (Names{"endless"}));
}

}  // namespace
}  // namespace physics_test
