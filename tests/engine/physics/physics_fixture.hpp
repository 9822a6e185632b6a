/*
 * Gives every physics test its own World and one-line calls that create a named object, place it,
 * attach one collider and hand that collider back for further changes. The queries run against the
 * same world, so they meet what the test has put there. Hits are then turned into object names in
 * their original order, which lets a test compare both content and order at once.
 */
#pragma once
// A world with helpers to place colliders, for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider_2d.hpp"

namespace physics_test {

using namespace engine;

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { world.setFixedDelta(1.f / 60); }

  GameObject* object(const std::string& name, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* go = world.createObject(name, parent);
    // Set after parenting, and in world space: a child placed at x 10 under a parent at x 10 ends
    // up at 10, not 20.
    go->transform().setPosition(pos);
    return go;
  }
  BoxCollider* box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}) {
    auto* c = object(name, pos)->addComponent<BoxCollider>();
    c->setSize(size);
    return c;
  }
  BoxCollider2D* box2D(const std::string& name, Vec3 pos, Vec2 size = {1, 1}) {
    auto* c = object(name, pos)->addComponent<BoxCollider2D>();
    c->setSize(size);
    return c;
  }
  PolygonCollider2D* polygon(const std::string& name, Vec3 pos, std::vector<Vec2> pts) {
    auto* c = object(name, pos)->addComponent<PolygonCollider2D>();
    c->setPoints(std::move(pts));
    return c;
  }
  PhysicsWorld& physics() { return world.service<PhysicsWorld>(); }

  /// The default camera of the game: orthographic, from z = -100 looking along +z.
  static Ray cameraRay(float x, float y) { return Ray{{x, y, -100}, {0, 0, 1}}; }

  template <class Hit>
  static std::vector<std::string> names(const std::vector<Hit>& hits) {
    std::vector<std::string> out;
    for (const Hit& h : hits) out.push_back(h.collider->gameObject().name());
    return out;
  }
  // Partial ordering picks this more specialised overload for lists of collider pointers, which
  // have no hit record around them.
  template <class C>
  static std::vector<std::string> names(const std::vector<C*>& cs) {
    std::vector<std::string> out;
    for (C* c : cs) out.push_back(c->gameObject().name());
    return out;
  }

  World world;
};

using Names = std::vector<std::string>;

}  // namespace physics_test
