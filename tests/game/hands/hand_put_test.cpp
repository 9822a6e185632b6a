// Release over a hand: the hand takes the thing, hangs it by its height, and pushes an older
// thing out to the outside.

#include "hands_fixture.hpp"

namespace handstest {
namespace {

// These tests release things over a character's hands and check where each thing ends up. The put
// helper moves a toy in front of an arm and calls _HitHand directly, so no finger or hover takes
// part. A taken toy becomes a child of the arm, and the arm's title count and the hand's isHold
// must agree with that. Shrinking, falling and growing back take time, so those results are read
// after stepping, while parent, hanging place and count are read at once.
class HandPut : public HandsTest {
 protected:
  // The character is built anew for each test, and the extra frame lets its hands start before
  // anything is put into them.
  void SetUp() override {
    HandsTest::SetUp();
    p = makeCharacter("ren", {0, -1, -1});
    step();  // the character and the hands start
  }
  /// Puts `toy` into `arm` the way a release over it does (at its drag scale).
  void put(game::Toys* toy, GameObject* arm, float scale = 0.6f) {
    toy->transform().setPosition(arm->transform().position() + Vec3(0, 0, -10));
    hit()->_HitHand(arm->transform(), toy->gameObject(), scale);
  }
  // Shared by the tests of this fixture; what one puts into the hands is not seen by the next, as
  // each test gets its own fixture.
  CharacterParts p;
};

TEST_F(HandPut, TheHandTakesTheThingAtItsSideShrinksItAndDrawsItOverTheCharacter) {
  game::Toys* left = makeToy("ball", {5, 0, 0});
  game::Toys* right = makeToy("car", {6, 0, 0});
  put(left, p.lArm);
  put(right, p.rArm);
  EXPECT_EQ(left->transform().parent(), &p.lArm->transform());
  EXPECT_EQ(right->transform().parent(), &p.rArm->transform());
  const Vec3 l = left->transform().localPosition(), r = right->transform().localPosition();
  // The two sides mirror each other in x only; height and depth follow the same rule for both
  // arms.
  EXPECT_FLOAT_EQ(l.x, -0.21f);
  EXPECT_FLOAT_EQ(r.x, 0.21f);
  EXPECT_FLOAT_EQ(l.y, -0.5f);
  EXPECT_FLOAT_EQ(l.z, -0.01f);
  EXPECT_EQ(left->ThisSortingOrder(), 30);
  EXPECT_EQ(p.lTitle->itemCount, 1);
  EXPECT_TRUE(p.lHand->isHold);
  EXPECT_TRUE(p.rHand->isHold);
  // The shrink takes 0.2 s, and the extra frame lets it finish. Only x and y reach 0.6, while z
  // stays 1.
  step(framesFor(0.2) + 1);
  EXPECT_NEAR(left->transform().localScale().x, 0.6f, 1e-5);
  EXPECT_NEAR(left->transform().localScale().y, 0.6f, 1e-5);
  EXPECT_NEAR(left->transform().localScale().z, 1.f, 1e-5);
}

TEST_F(HandPut, ATallThingHangsLowerThanAShortOne) {
  struct Case {
    float height, scale, hang;
  };
  // Measured at the drag scale: taller than 0.8 there (0.96 at scale 1) hangs at -0.71.
  const Case cases[] = {{0.9f, 1.2f, -0.71f}, {0.75f, 1.2f, -0.5f}, {0.97f, 1.f, -0.71f}, {0.95f, 1.f, -0.5f}};
  // Height times scale is what counts against 0.96: 0.9 x 1.2 = 1.08 hangs low, 0.75 x 1.2 = 0.9
  // hangs high, and 0.97 and 0.95 at scale 1 lie just on either side. From the second case on, the
  // arm still holds the toy before.
  for (const Case& c : cases) {
    game::Toys* toy = makeToy("t", {5, 0, 0}, {0.4f, c.height, 20.f});
    toy->transform().setLocalScale({c.scale, c.scale, 1});
    put(toy, p.rArm);
    EXPECT_FLOAT_EQ(toy->transform().localPosition().y, c.hang) << "height " << c.height << " at " << c.scale;
  }
}

TEST_F(HandPut, TheCharacterSmilesForASecond) {
  put(makeToy("ball", {5, 0, 0}), p.lArm);
  EXPECT_EQ(p.faceShown(), "xiao");
  // One frame before the second is up the smile must still show; the next frame brings the neutral
  // face back.
  step(framesFor(1.0) - 1);
  EXPECT_EQ(p.faceShown(), "xiao");
  step(1);
  EXPECT_EQ(p.faceShown(), "moren");
}

TEST_F(HandPut, AThingThatMayNotBeHeldIsLeftAlone) {
  game::Toys* toy = makeToy("ball", {5, 0, 0});
  toy->canHitCharacter = false;
  // The parent is kept to prove that a refused toy is not moved to another one, besides not being
  // counted or smiled at.
  Transform* before = toy->transform().parent();
  put(toy, p.lArm);
  EXPECT_EQ(toy->transform().parent(), before);
  EXPECT_EQ(p.lTitle->itemCount, 0);
  EXPECT_EQ(p.faceShown(), "moren");
}

TEST_F(HandPut, ASecondThingPushesTheFirstOutToTheOutsideAtTheCharactersHeight) {
  struct Case {
    bool left;
    // Expected shift in world x: outside is -1 for the left arm and +1 for the right.
    float dx;
  };
  for (Case c : {Case{true, -1.f}, Case{false, 1.f}}) {
    GameObject* arm = c.left ? p.lArm : p.rArm;
    game::Toys* first = makeToy("first", {5, 0, 0});
    game::Toys* second = makeToy("second", {6, 0, 0});
    put(first, arm);
    step(framesFor(0.2) + 1);
    // Read while the first toy still hangs in the hand, since the shift is measured from there and
    // not from the character.
    const float firstX = first->transform().position().x;
    put(second, arm);
    EXPECT_EQ(second->transform().parent(), &arm->transform());
    EXPECT_EQ(first->transform().parent(), roomTf());
    // One toy leaves as the other enters, so the count stays 1 and the hand goes on holding.
    EXPECT_EQ(arm->getComponent<game::MyTitle>()->itemCount, 1);
    EXPECT_TRUE(arm->getComponent<game::CharacterHand>()->isHold);
    step(framesFor(1.0));
    // Dropped from the character's height (y -1) at 1 to the outside, down onto the floor,
    // full size again.
    EXPECT_NEAR(first->transform().position().x, firstX + c.dx, 1e-4) << (c.left ? "left" : "right");
    EXPECT_NEAR(first->transform().position().y, kGroundY, 1e-4);
    EXPECT_NEAR(first->transform().localScale().x, 1.f, 1e-5);
    EXPECT_EQ(first->ThisSortingOrder(), 0);
    world().destroy(&second->gameObject());
    // The second toy is destroyed, not picked up, so the test sets the arm's count back itself.
    arm->getComponent<game::MyTitle>()->itemCount = 0;
    step();
  }
}

TEST_F(HandPut, APushedOutThingLandsOnAShelfBelowIt) {
  game::Toys* first = makeToy("first", {5, 0, 0});
  game::Toys* second = makeToy("second", {6, 0, 0});
  put(first, p.lArm);
  step(framesFor(0.2) + 1);
  const float x = first->transform().position().x - 1.f;
  // The shelf stands where the toy will come out, 1 unit further left. Its centre is at -1.6 and
  // it is 0.2 high, so its top is at -1.5, the height expected at the end.
  game::Vessel* shelf = makeShelf("shelf", {x, -1.6f, 0}, {1.5f, 0.2f});
  put(second, p.lArm);
  // The shelf is already the parent right after the put, before the fall has been played.
  EXPECT_EQ(first->transform().parent(), &shelf->transform());
  step(framesFor(1.0));
  EXPECT_NEAR(first->transform().position().y, -1.5f, 1e-4);
}

TEST_F(HandPut, MakeUpInTheHandSoundsOnceAndTheHandKnowsWhenItIsTakenAway) {
  game::Toys* makeUp = makeToy("huazhuang", {5, 0, 0});
  put(makeUp, p.lArm);
  step();
  EXPECT_EQ(playing("huaZhuang"), 1);
  EXPECT_TRUE(p.lHand->isHold);
  // Anything else in the other hand is silent.
  put(makeToy("ball", {6, 0, 0}), p.rArm);
  step();
  EXPECT_EQ(playing("huaZhuang"), 1);
  // Picked up out of the hand: its title tells the hand.
  --p.lTitle->itemCount;
  // The count is lowered before the event is raised, so a listener that reads it finds the hand
  // empty.
  p.lTitle->onChildRemoved.raise(&makeUp->transform());
  EXPECT_FALSE(p.lHand->isHold);
  EXPECT_TRUE(p.rHand->isHold);
}

TEST_F(HandPut, AnArmOfAnotherNameTakesTheThingWhereItIs) {
  GameObject* paw = world().createObject("Paw", p.go);
  title(paw, _MyTitleEnum::characters_hand, 1);
  game::Toys* toy = makeToy("ball", {5, 0, 0});
  const Vec3 before = toy->transform().position();
  // Called without the put helper, which would first move the toy to the arm and hide whether it
  // stays in place.
  hit()->_HitHand(paw->transform(), toy->gameObject(), 0.6f);
  EXPECT_EQ(toy->transform().parent(), &paw->transform());
  EXPECT_NEAR((toy->transform().position() - before).x, 0, 1e-5);
  EXPECT_EQ(paw->getComponent<game::MyTitle>()->itemCount, 0) << "only arms count what they hold";
  EXPECT_EQ(toy->ThisSortingOrder(), 30);
}

}  // namespace
}  // namespace handstest
