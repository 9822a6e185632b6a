// Holders that react to what they are given: the stack holder that takes one thing at a
// time, and the turning holder.
#include "engine/physics/box_collider_2d.hpp"
#include "game/drop/drop_fixture.hpp"
#include "game/interaction/RotateInVessel.hpp"
#include "game/interaction/StackGoods.hpp"

namespace droptest {
namespace {

using Holders = DropTest;

TEST_F(Holders, AStackHolderThatHoldsAThingTakesNoSecondUntilTheFirstIsTaken) {
  // The stand's vessel is a child of the object that carries the behaviour.
  GameObject* stand = world().createObject("Stand", &roomTf()->gameObject());
  game::Vessel* peg = vessel("Peg", _MyTitleEnum::shelf, {0, 0.5f, 0}, {1.4f, 0.6f}, {{-0.7f, 0.5f, 0}, {0.7f, 0.5f, 0}, {0, 0.5f, 0}},
                             &stand->transform());
  peg->XPointCount = 2;
  peg->YPointCount = 1;
  auto* stack = stand->addComponent<game::StackGoods>();
  TestGoods* first = thing("First", {4, 2, 0});
  TestGoods* second = thing("Second", {6, 2, 0});
  step();
  EXPECT_EQ(stack->vessel.get(), peg);
  auto* shape = peg->gameObject().getComponent<engine::BoxCollider2D>();

  // Let go just beside the middle, as a child would.
  EXPECT_EQ(first->DropVessel({0.3f, 1.1f}), peg);
  first->transform().setPosition({0.3f, 1.1f, 0});
  first->HitVessel({0.3f, 1.1f});
  stepSeconds(1);
  ASSERT_EQ(parentOf(first), &peg->transform());
  EXPECT_FALSE(shape->enabled());
  EXPECT_NE(second->DropVessel({-0.2f, 1.3f}), peg) << "full: a second thing lets go over it in vain";
  second->transform().setPosition({-0.2f, 1.3f, 0});
  second->HitVessel({-0.2f, 1.3f});
  stepSeconds(1.5);
  EXPECT_NE(parentOf(second), &peg->transform());
  EXPECT_EQ(peg->itemCount, 1);

  // The first is taken away (as a pick-up does it): the holder is free again.
  peg->itemCount = 0;
  first->transform().setParent(roomTf(), true);
  peg->onChildRemoved.raise(&first->transform());
  EXPECT_TRUE(shape->enabled());
  EXPECT_EQ(second->DropVessel({0.1f, 1.1f}), peg);
}

TEST_F(Holders, ATurningHolderTurnsWhatItIsGivenToItsFirstChildInAThirdOfASecond) {
  game::Vessel* hook = vessel("Hook", _MyTitleEnum::shelf, {0, 1, 0}, {1, 1}, {{0, 1, 0}});
  hook->YPointCount = 1;
  hook->transform().child(0)->setLocalRotation(engine::Quat::euler(0, 0, 30));
  hook->gameObject().addComponent<game::RotateInVessel>();
  TestGoods* cap = thing("Cap", {3, 2, 0});
  step();
  cap->transform().setParent(&hook->transform(), true);
  hook->onChildAdded.raise(&cap->transform());
  stepSeconds(0.15);
  const float half = cap->transform().localEulerAngles().z;
  EXPECT_GT(half, 1.f);
  EXPECT_LT(half, 29.f);
  stepSeconds(0.2);
  EXPECT_NEAR(cap->transform().localEulerAngles().z, 30.f, 0.01f);
  EXPECT_FALSE(cap->rotateTween.isActive());

  // Taken away mid-turn: the turn stops where it is.
  cap->transform().setLocalRotation(engine::Quat::identity());
  hook->onChildAdded.raise(&cap->transform());
  stepSeconds(0.125);
  hook->onChildRemoved.raise(&cap->transform());
  const float stopped = cap->transform().localEulerAngles().z;
  stepSeconds(0.5);
  EXPECT_FLOAT_EQ(cap->transform().localEulerAngles().z, stopped);
  EXPECT_LT(stopped, 29.f);
}

}  // namespace
}  // namespace droptest
