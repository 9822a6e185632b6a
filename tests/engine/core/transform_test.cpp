/*
 * Checks poses composed through parents, euler angles brought into range, sibling order, lookups
 * by path and by component, and reparenting, all on objects in a live World. Each test builds its
 * own World, so no state passes between tests. Within a test the steps build on each other: later
 * expectations depend on the order, parents and active flags left by earlier calls.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"

using namespace engine;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPoseThroughParentsAndSetParentKeepsWorldPose) {
  World w;
  GameObject* a = w.createObject("a");
  a->transform().setLocalPosition({10, 0, 0});
  a->transform().setLocalEulerAngles({0, 0, 90});
  a->transform().setLocalScale({2, 2, 1});
  GameObject* b = w.createObject("b", a);
  b->transform().setLocalPosition({1, 0, 0});
  // b's local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
  // moved by a's (10, 0, 0).
  expectNear(b->transform().position(), {10, 2, 0});
  expectNear(b->transform().lossyScale(), {2, 2, 1});

  GameObject* c = w.createObject("c");
  c->transform().setPosition({3, 4, 5});
  // By default setParent keeps the world pose, so c's local scale must become (0.5, 0.5, 1) to
  // cancel a's (2, 2, 1).
  c->transform().setParent(&a->transform());
  expectNear(c->transform().position(), {3, 4, 5});
  expectNear(c->transform().lossyScale(), {1, 1, 1});
  // With false the local values stay as they are and the world pose may jump.
  c->transform().setParent(nullptr, false);
  expectNear(c->transform().position(), c->transform().localPosition());
  a->transform().setLocalPosition({0, 0, 0});
  expectNear(b->transform().position(), {0, 2, 0});  // children follow a moved parent
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 in;
    Vec3 out;
  } cases[] = {
      {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 450}, {0, 0, 90}}, {{0, 0, 0}, {0, 0, 0}},
      {{30, 0, 0}, {30, 0, 0}},   {{0, -45, 0}, {0, 315, 0}}, {{10, 20, 30}, {10, 20, 30}},
  };
  World w;
  GameObject* g = w.createObject("g");
  for (const auto& c : cases) {
    g->transform().setLocalEulerAngles(c.in);
    Vec3 e = g->transform().localEulerAngles();
    expectNear(e, c.out, 0.01f);
    // Zero is allowed and 360 is not: a tiny negative rounding error with 360 added would round to
    // 360 as a float and fail here.
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.f);
      EXPECT_LT(v, 360.f);
    }
  }
}

TEST(Transform, ChildrenOrderSiblingIndexAndFinds) {
  World w;
  GameObject* root = w.createObject("root");
  GameObject* first = w.createObject("first", root);
  GameObject* second = w.createObject("second", root);
  GameObject* deepUnderFirst = w.createObject("target", first);
  GameObject* grandUnderSecond = w.createObject("x", second);
  GameObject* directUnderSecondsChild = w.createObject("target", grandUnderSecond);
  (void)directUnderSecondsChild;

  EXPECT_EQ(root->transform().child(0), &first->transform());
  EXPECT_EQ(second->transform().siblingIndex(), 1);
  second->transform().setAsFirstSibling();
  EXPECT_EQ(root->transform().child(0), &second->transform());
  EXPECT_EQ(first->transform().siblingIndex(), 1);
  // Puts first back in front; otherwise findDeep below would meet second's subtree, and the target
  // in it, first.
  second->transform().setSiblingIndex(1);
  EXPECT_EQ(root->transform().child(1), &second->transform());

  EXPECT_EQ(root->transform().find("first/target"), &deepUnderFirst->transform());
  EXPECT_EQ(root->transform().find("target"), nullptr) << "find looks at direct children only";
  EXPECT_EQ(root->transform().findDeep("target"), &deepUnderFirst->transform())
      << "depth first: the earlier child's subtree wins";
  EXPECT_EQ(w.find("root/second/x"), grandUnderSecond);

  // Takes deepUnderFirst with it, so the only target left is the one under x.
  w.destroy(first);
  EXPECT_EQ(root->transform().childCount(), 1) << "destroyed children are gone at once";
  EXPECT_EQ(root->transform().findDeep("target"), &directUnderSecondsChild->transform());
}

TEST(Transform, ComponentsUpAndDownIncludingInactive) {
  struct Marker : Component {};
  World w;
  GameObject* top = w.createObject("top");
  Marker* mTop = top->addComponent<Marker>();
  GameObject* mid = w.createObject("mid", top);
  GameObject* low = w.createObject("low", mid);
  Marker* mLow = low->addComponent<Marker>();
  EXPECT_EQ(low->getComponentInParent<Marker>(), mLow) << "self counts";
  EXPECT_EQ(mid->getComponentInParent<Marker>(), mTop);
  EXPECT_EQ(top->getComponentsInChildren<Marker>().size(), 2u);
  // low keeps its own active flag but counts as inactive below mid, so a search from low passes
  // over low and mid up to top.
  mid->setActive(false);
  EXPECT_EQ(top->getComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(top->getComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(low->getComponentInParent<Marker>(), mTop) << "inactive objects on the way are skipped";
  EXPECT_EQ(low->getComponentInParent<Marker>(true), mLow);
}

TEST(Transform, SettingParentToOwnChildIsRefused) {
  World w;
  GameObject* a = w.createObject("a");
  GameObject* b = w.createObject("b", a);
  // Frees b so that a can go under it; the last request would then close a loop and must leave
  // both links as they were.
  b->transform().setParent(nullptr);
  a->transform().setParent(&b->transform());
  b->transform().setParent(&a->transform());  // would make a cycle
  EXPECT_EQ(b->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().parent(), &b->transform());
}
