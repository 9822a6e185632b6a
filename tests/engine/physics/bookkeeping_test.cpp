/*
 * Changes colliders through the fixture's world, then queries physics(), mostly before
 * world.step(0) ends the frame, so answers must already reflect the change. Colliders are
 * disabled, deactivated, destroyed, moved directly or through a parent, resized, copied and added
 * by type name. The expected answers come from positions and sizes worked out by hand.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"

using namespace physics_test;

namespace {

using Bookkeeping = PhysicsTest;

TEST_F(Bookkeeping, DisabledInactiveAndDestroyedCollidersAreIgnored) {
  BoxCollider* a = box("a", {0, 0, 0});
  BoxCollider2D* b = box2D("b", {0, 0, 1});
  BoxCollider* c = box("c", {0, 0, 2});
  EXPECT_EQ(physics().colliderCount(), 3u);
  a->setEnabled(false);
  b->gameObject().setActive(false);
  EXPECT_EQ(names(physics().raycastAll(cameraRay(0, 0))), (Names{"c"}));
  EXPECT_FALSE(physics().raycast2D({0, 5}, {0, -1})) << "an inactive 2D collider is out of 2D queries too";
  EXPECT_FALSE(physics().overlapPoint({0, 0}));
  world.destroy(&c->gameObject());
  EXPECT_TRUE(physics().raycastAll(cameraRay(0, 0)).empty()) << "gone at once, before the end of the frame";
  world.step(0);
  // Zero although a and b still exist: a is disabled and b's object is inactive, and neither state
  // counts.
  EXPECT_EQ(physics().colliderCount(), 0u);

  a->setEnabled(true);
  b->gameObject().setActive(true);
  // No step is needed after switching back on, and the 3D ray hits the 2D box too.
  EXPECT_EQ(names(physics().raycastAll(cameraRay(0, 0))), (Names{"a", "b"}));
  EXPECT_FALSE(a->raycast(cameraRay(5, 5)));
  a->setEnabled(false);
  EXPECT_TRUE(a->raycast(cameraRay(0, 0))) << "a collider alone can be tested while disabled";
}

TEST_F(Bookkeeping, MovedCollidersAreFoundAtTheirNewPlaceWithinTheSameFrame) {
  GameObject* tray = object("tray", {0, 0, 0});
  GameObject* cup = object("cup", {0, 0, 0}, tray);
  cup->addComponent<BoxCollider2D>();
  // Found once at the old place first, so the moves below have an earlier answer to invalidate.
  EXPECT_TRUE(physics().overlapPoint({0, 0}));

  cup->transform().setPosition({5, 0, 0});  // the object itself
  EXPECT_FALSE(physics().overlapPoint({0, 0}));
  EXPECT_TRUE(physics().overlapPoint({5, 0}));

  tray->transform().setPosition({0, 7, 0});  // its parent: the world matrix changes too
  EXPECT_EQ(physics().overlapPoint({5, 7}), cup->getComponent<Collider2D>());
  EXPECT_EQ(cup->getComponent<Collider>()->bounds().center, (Vec3{5, 7, 0}));

  tray->transform().setLocalScale({4, 4, 1});  // parent scale also moves the child
  // The cup's local x of 5 times the tray's scale of 4 gives 20; its local y is 0, so y stays 7.
  EXPECT_TRUE(physics().overlapPoint({20, 7}));
  auto hit = physics().raycast2D({20, 20}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 11.f);  // top edge at 7 + 0.5 * 4

  cup->getComponent<BoxCollider2D>()->setSize({1, 3});  // a shape change without a move
  hit = physics().raycast2D({20, 20}, {0, -1});
  ASSERT_TRUE(hit);
  // Half of height 3 times scale 4 is 6, so the top edge is at 13 and 20 - 13 = 7.
  EXPECT_FLOAT_EQ(hit->distance, 7.f);
}

TEST_F(Bookkeeping, ManyCollidersMovingEveryFrameStayConsistent) {
  std::vector<BoxCollider2D*> cs;
  for (int i = 0; i < 300; ++i) cs.push_back(box2D("c" + std::to_string(i), {float(i) * 2, 0, 0}));
  for (int frame = 0; frame < 5; ++frame) {
    // Moving comes before switching, so in frames 2 and 4 every tenth collider moves while still
    // disabled and must then be found in its new row.
    for (int i = 0; i < 300; ++i) cs[size_t(i)]->transform().setPosition({float(i) * 2, float(frame * 3), 0});
    // Every tenth disabled in odd frames: the index stays right while the set changes.
    for (int i = 0; i < 300; i += 10) cs[size_t(i)]->setEnabled(frame % 2 == 0);
    // Of the nine indices sampled, only 0 is also a multiple of ten, so it alone expects null in
    // frames 1 and 3.
    for (int i = 0; i < 300; i += 37) {
      auto* found = physics().overlapPoint({float(i) * 2, float(frame * 3)});
      if (i % 10 == 0 && frame % 2 == 1)
        EXPECT_EQ(found, nullptr) << i;
      else
        EXPECT_EQ(found, cs[size_t(i)]) << i << " in frame " << frame;
    }
    world.step(0);
  }
}

TEST_F(Bookkeeping, CopiesAndLoadedFieldsGetFreshShapes) {
  GameObject* src = object("src", {0, 0, 0});
  src->addComponent<BoxCollider>()->setSize({2, 2, 2});
  GameObject* copy = world.instantiate(*src);
  copy->transform().setPosition({10, 0, 0});
  auto* c = copy->getComponent<BoxCollider>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->size(), (Vec3{2, 2, 2})) << "the declared field is copied";
  EXPECT_TRUE(c->isRegistered());
  // x = 10.9 is inside the copied half width of 1 but would miss a unit box, which ends at 10.5.
  auto hit = physics().raycast(cameraRay(10.9f, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, c);
  // Exactly one hit shows that the copy left the source's place and the source stayed.
  auto atSource = physics().raycastAll(cameraRay(0.9f, 0));
  ASSERT_EQ(atSource.size(), 1u);
  EXPECT_EQ(atSource[0].collider, src->getComponent<BoxCollider>());
}

TEST_F(Bookkeeping, CollidersAreRegisteredForTheSceneLoader) {
  for (const char* name : {"BoxCollider", "BoxCollider2D", "PolygonCollider2D", "MeshCollider"})
    EXPECT_NE(TypeRegistry::instance().find(name), nullptr) << name;
  const TypeInfo* t = TypeRegistry::instance().find("BoxCollider");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->field("center"), nullptr);
  EXPECT_NE(t->field("size"), nullptr);
  GameObject* go = object("loaded", {3, 0, 0});
  // Adding by type name must register the collider just as the typed call does.
  Component* c = go->addComponent("BoxCollider2D");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(physics().overlapPoint({3, 0}), c);
}

}  // namespace
