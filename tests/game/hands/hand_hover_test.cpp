// Hover over hands: which arm the dragged thing is over, and which arms rise and fall.

#include "hands_fixture.hpp"

namespace handstest {
namespace {

class HandHover : public HandsTest {
 protected:
  /// One drag frame of `thing` at `pos`: the hover call, then a frame.
  Transform* hover(game::Toys* thing, Vec3 pos) {
    thing->transform().setPosition(pos);
    Transform* target = reinterpret_cast<Transform*>(0x1);  // must be overwritten
    hit()->_HitHand_OnDrag(*thing->this_Coll(), target);
    step();
    return target;
  }
  static Vec3 over(GameObject* part) { return part->transform().position() + Vec3(0, 0, -10); }
  static Vec3 away() { return {-8, 3, -10}; }
};

TEST_F(HandHover, LeftArmRisesToMinus15AndFallsBackWhenTheThingLeaves) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* toy = makeToy("ball", away());

  // Every drag frame asks again; the arm still takes 0.2 s to rise.
  for (int i = 0; i < framesFor(0.2) - 1; ++i) EXPECT_EQ(hover(toy, over(p.lArm)), &p.lArm->transform());
  EXPECT_LT(signedZ(p.lArm->transform()), -0.01f);
  EXPECT_GT(signedZ(p.lArm->transform()), -15.f + 1e-3f);
  hover(toy, over(p.lArm));
  EXPECT_NEAR(signedZ(p.lArm->transform()), -15.f, 1e-3);
  EXPECT_NEAR(signedZ(p.rArm->transform()), 0.f, 1e-3);  // the other arm stays down

  for (int i = 0; i < framesFor(0.2) - 1; ++i) EXPECT_EQ(hover(toy, away()), nullptr);
  EXPECT_LT(signedZ(p.lArm->transform()), -0.01f) << "lowering takes 0.2 s";
  hover(toy, away());
  EXPECT_NEAR(signedZ(p.lArm->transform()), 0.f, 1e-3);
}

TEST_F(HandHover, AThingThatLeavesWhileTheArmRisesBringsItDown) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* toy = makeToy("ball", away());
  for (int i = 0; i < 5; ++i) hover(toy, over(p.lArm));
  for (int i = 0; i < framesFor(0.2) + 2; ++i) hover(toy, away());
  EXPECT_NEAR(signedZ(p.lArm->transform()), 0.f, 1e-3);
}

TEST_F(HandHover, RightArmRisesTo15) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* toy = makeToy("ball", away());
  EXPECT_EQ(hover(toy, over(p.rArm)), &p.rArm->transform());
  step(framesFor(0.2));
  EXPECT_NEAR(signedZ(p.rArm->transform()), 15.f, 1e-3);
  hover(toy, away());
  step(framesFor(0.2));
  EXPECT_NEAR(signedZ(p.rArm->transform()), 0.f, 1e-3);
}

TEST_F(HandHover, AnArmAlreadyUpIsNotTurnedAgain) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* toy = makeToy("ball", away());
  // Swung further out than a raise would take it: a new raise would bring it to -15.
  p.lArm->transform().setLocalEulerAngles({0, 0, -20});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(hover(toy, over(p.lArm)), &p.lArm->transform());
  EXPECT_NEAR(signedZ(p.lArm->transform()), -20.f, 1e-3);
  EXPECT_FALSE(p.character->lArm_Tween.isActive());
}

TEST_F(HandHover, TheLoweringThresholdsOfEachSide) {
  struct Case {
    const char* arm;
    float z;
    float after;
  };
  // Left: down when its angle in [0, 360) is 344.99 or more; right: 14.99 or more. Anything
  // else is left where it is.
  const Case cases[] = {{"LArm", -15.f, 0.f},   {"LArm", -10.f, 0.f},     {"LArm", -15.02f, -15.02f},
                        {"LArm", -20.f, -20.f}, {"LArm", 10.f, 10.f},     {"RArm", 15.f, 0.f},
                        {"RArm", 20.f, 0.f},    {"RArm", 14.98f, 14.98f}, {"RArm", -10.f, 0.f}};
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* toy = makeToy("ball", away());
  for (const Case& c : cases) {
    GameObject* arm = std::string(c.arm) == "LArm" ? p.lArm : p.rArm;
    arm->transform().setLocalEulerAngles({0, 0, c.z});
    hover(toy, away());
    step(framesFor(0.2));
    EXPECT_NEAR(signedZ(arm->transform()), c.after, 1e-3) << c.arm << " at " << c.z;
    arm->transform().setLocalEulerAngles({0, 0, 0});
  }
}

TEST_F(HandHover, AHoldingHandKeepsItsArmUp) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* toy = makeToy("ball", away());
  p.lArm->transform().setLocalEulerAngles({0, 0, -15});
  p.lHand->isHold = true;
  hover(toy, away());
  step(framesFor(0.2));
  EXPECT_NEAR(signedZ(p.lArm->transform()), -15.f, 1e-3);
}

TEST_F(HandHover, AHandThatCannotHoldIsNeverChosenNorRaised) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* toy = makeToy("ball", away());
  p.lHand->canHold = false;
  for (int i = 0; i < 15; ++i) EXPECT_EQ(hover(toy, over(p.lArm)), nullptr);
  EXPECT_NEAR(signedZ(p.lArm->transform()), 0.f, 1e-3);
  // Nor lowered: a fixture that holds the arm decides its pose.
  p.lArm->transform().setLocalEulerAngles({0, 0, -15});
  hover(toy, away());
  step(framesFor(0.2));
  EXPECT_NEAR(signedZ(p.lArm->transform()), -15.f, 1e-3);
}

TEST_F(HandHover, OfSeveralHandsUnderTheThingTheLastRegisteredWins) {
  CharacterParts a = makeCharacter("a", {0, -1, -1});
  CharacterParts b = makeCharacter("b", {1.4f, -1, -1});  // b's left arm overlaps a's right
  game::Toys* toy = makeToy("ball", away(), {0.6f, 0.6f, 20.f});
  EXPECT_EQ(hover(toy, Vec3(0.7f, -0.7f, -10)), &b.lArm->transform());
  step(framesFor(0.2));
  // Both overlapped arms rise; only the chosen one is reported.
  EXPECT_NEAR(signedZ(a.rArm->transform()), 15.f, 1e-3);
  EXPECT_NEAR(signedZ(b.lArm->transform()), -15.f, 1e-3);
}

TEST_F(HandHover, HiddenOrSwitchedOffHandsAreSkipped) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  game::Toys* toy = makeToy("ball", away());
  p.coll(p.lArm)->setEnabled(false);
  EXPECT_EQ(hover(toy, over(p.lArm)), nullptr);
  p.coll(p.lArm)->setEnabled(true);
  EXPECT_EQ(hover(toy, over(p.lArm)), &p.lArm->transform());
}

TEST_F(HandHover, AnotherHandTitleIsChosenWithoutTurning) {
  GameObject* paw = world().createObject("Paw", &roomTf()->gameObject());
  paw->setActive(false);
  box(paw, {0.6f, 0.6f, 1.f});
  title(paw, _MyTitleEnum::characters_hand, 1);
  // Only characters register; a paw inside one (a pet in the character) does.
  CharacterParts p = makeCharacter("ren", {4, -1, -1});
  paw->transform().setParent(&p.go->transform());
  paw->transform().setPosition({-4, 0, -1});
  p.go->setActive(false);
  p.go->setActive(true);
  paw->setActive(true);
  game::Toys* toy = makeToy("ball", away());
  EXPECT_EQ(hover(toy, Vec3(-4, 0, -10)), &paw->transform());
  step(framesFor(0.2));
  EXPECT_NEAR(signedZ(paw->transform()), 0.f, 1e-3);
}

TEST_F(HandHover, NoCharacterEverActiveMeansNoHand) {
  ASSERT_EQ(game::DontDestory::AllTitleColl.count(_MyTitleEnum::characters_hand), 0u);
  game::Toys* toy = makeToy("ball", away());
  EXPECT_EQ(hover(toy, {0, 0, -10}), nullptr);
}

}  // namespace
}  // namespace handstest
