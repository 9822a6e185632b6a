// The draggable toy, driven by fingers through the Input service and the touch frame: what
// picking it up does, and where it goes when it is let go.

#include "game/interaction/Trash.hpp"
#include "hands_fixture.hpp"

namespace handstest {
namespace {

// Builds toys on shelves, then presses, drags and lifts fingers over them and checks parent,
// height, tilt, scale, sorting order and item counts. Some results are there as soon as the finger
// acts, such as the new parent; others are reached by tweens or a fall, so the tests step the time
// these take before looking. A toy must have had its first frame on its shelf before it is
// pressed, because that is when its start place is taken.
class ToyTest : public HandsTest {
 protected:
  void SetUp() override {
    HandsTest::SetUp();
    step();
  }
  /// A toy of 0.5 x 0.5 resting on a shelf at `x` whose top is at y 0 (the shelf's sorting
  /// order lifts nothing: no sorting group).
  game::Toys* toyOnShelf(const std::string& name, float x, float tilt = 15.f) {
    // The centre is at -0.1 and the height 0.2, which puts the top at 0. The width of 1.5 reaches
    // 0.75 to either side, so a shelf at x 2 ends at 2.75.
    game::Vessel* shelf = makeShelf(name + "Shelf", {x, -0.1f, 0}, {1.5f, 0.2f});
    game::Toys* toy = makeToy(name, {x, 0, 0}, {0.5f, 0.5f, 20.f}, &shelf->gameObject());
    toy->DragRotateZ = tilt;
    toy->ThisSortingOrder(7);
    // The toy was created as a child and not put in by a drop, so the count is set by hand;
    // picking it up then takes it from 1 to 0.
    shelf->itemCount = 1;
    step();  // the toy starts: its start place is the shelf
    return toy;
  }
  static Vec3 pos(const game::Toys* t) { return t->transform().position(); }
};

TEST_F(ToyTest, PickedUpItLeavesItsShelfTiltsGrowsAndIsDrawnOnTop) {
  game::Toys* toy = toyOnShelf("ball", 2.f);
  // Fetched before the press, since picking the toy up makes the room its parent.
  game::MyTitle* shelf = toy->transform().parent()->gameObject().getComponent<game::MyTitle>();
  std::vector<Transform*> removed;
  shelf->onChildRemoved.add([&](Transform* t) { removed.push_back(t); });
  auto* cam = toy->gameObject().addComponent<game::DragMoveCam>();
  toy->dragMoveCam = cam;

  press(1, {2.f, 0, 0});
  EXPECT_TRUE(toy->touchOn);
  EXPECT_TRUE(toy->canMove);
  EXPECT_EQ(toy->transform().parent(), roomTf());
  EXPECT_EQ(shelf->itemCount, 0);
  EXPECT_EQ(removed, std::vector<Transform*>{&toy->transform()});
  EXPECT_EQ(toy->ThisSortingOrder(), 500);
  EXPECT_FLOAT_EQ(pos(toy).z, -10.f);
  EXPECT_TRUE(cam->canMove);

  // 0.2 s of dragging is enough for the tilt to reach 15 degrees and the scale 1.2.
  dragAlong(1, {2.f, 0, 0}, {3.f, 1.f, 0}, framesFor(0.2));
  EXPECT_NEAR(signedZ(toy->transform()), 15.f, 1e-3);
  EXPECT_NEAR(toy->transform().localScale().x, 1.2f, 1e-5);
  EXPECT_NEAR(pos(toy).x, 3.f, 1e-3);
  EXPECT_NEAR(pos(toy).y, 1.2f, 1e-3) << "it hangs 0.2 above the finger";

  lift(1, {3.f, 1.f, 0});
  EXPECT_FALSE(toy->touchOn);
  EXPECT_FALSE(toy->canMove);
  EXPECT_FALSE(cam->canMove);
  // The order becomes 0 here, not the 7 the toy had on its shelf.
  EXPECT_EQ(toy->ThisSortingOrder(), 0);
  step(framesFor(0.1));
  EXPECT_NEAR(toy->transform().localScale().x, 1.f, 1e-5);
}

TEST_F(ToyTest, ATitleThatNeverCountedTheToyIsNotCountedBelowZero) {
  game::Toys* toy = toyOnShelf("ball", 2.f);
  game::MyTitle* shelf = toy->transform().parent()->gameObject().getComponent<game::MyTitle>();
  int removed = 0;
  shelf->onChildRemoved.add([&](Transform*) { ++removed; });
  // With the count already at 0, the pick-up must leave it there, yet the removal listeners are
  // still called once.
  shelf->itemCount = 0;  // laid there by the scene, never put in
  press(1, {2.f, 0, 0});
  EXPECT_EQ(shelf->itemCount, 0);
  EXPECT_EQ(removed, 1);
}

TEST_F(ToyTest, LetGoOverTheFloorItFallsAndStandsUpright) {
  game::Toys* toy = toyOnShelf("ball", 2.f);
  press(1, {2.f, 0, 0});
  dragAlong(1, {2.f, 0, 0}, {-3.f, 1.f, 0}, 20);
  // Checked before the lift, because standing upright at the end proves nothing unless the toy was
  // tilted first.
  ASSERT_NEAR(signedZ(toy->transform()), 15.f, 1e-3);
  lift(1, {-3.f, 1.f, 0});
  step(framesFor(1.0));
  EXPECT_NEAR(pos(toy).x, -3.f, 1e-3);
  EXPECT_NEAR(pos(toy).y, kGroundY, 1e-4);
  EXPECT_NEAR(pos(toy).z, kGroundY, 1e-4) << "resting depth follows height";
  EXPECT_NEAR(signedZ(toy->transform()), 0.f, 1e-3);
}

TEST_F(ToyTest, LetGoOverAShelfItLandsThereAndKeepsItsTilt) {
  game::Toys* toy = toyOnShelf("ball", 2.f);
  // The top is at -0.6 + 0.1 = -0.5, the height the toy must come to rest at.
  game::Vessel* other = makeShelf("other", {-3.f, -0.6f, 0}, {2.f, 0.2f});
  press(1, {2.f, 0, 0});
  dragAlong(1, {2.f, 0, 0}, {-3.f, 1.f, 0}, 20);
  lift(1, {-3.f, 1.f, 0});
  // Parent and count have changed by the time the lift is done, while the fall still has to play
  // out in the second stepped below.
  EXPECT_EQ(toy->transform().parent(), &other->transform());
  EXPECT_EQ(other->itemCount, 1);
  step(framesFor(1.0));
  EXPECT_NEAR(pos(toy).y, -0.5f, 1e-4);
  EXPECT_NEAR(signedZ(toy->transform()), 15.f, 1e-3) << "a shelf does not turn what it takes";
}

TEST_F(ToyTest, DraggedOverAHandTheArmRisesAndLetGoTheHandHoldsIt) {
  CharacterParts p = makeCharacter("ren", {-3, -1, -1});
  step();
  game::Toys* toy = toyOnShelf("ball", 2.f);
  const Vec3 arm = p.lArm->transform().position();
  press(1, {2.f, 0, 0});
  // The toy hangs 0.2 above the finger, so aiming 0.2 below the arm brings the toy itself to the
  // arm's position.
  dragAlong(1, {2.f, 0, 0}, arm - Vec3(0, 0.2f, 0), 20);
  EXPECT_EQ(toy->hand_Tf.get(), p.lArm);
  step(framesFor(0.2));  // the finger rests; the drag frames go on
  EXPECT_NEAR(signedZ(p.lArm->transform()), -15.f, 1e-3);

  lift(1, arm - Vec3(0, 0.2f, 0));
  EXPECT_EQ(toy->transform().parent(), &p.lArm->transform());
  EXPECT_TRUE(p.lHand->isHold);
  // The hand shrinks the toy from its dragging size to 0.6 and gives it order 30; the extra frame
  // lets the move finish.
  step(framesFor(0.2) + 1);
  EXPECT_NEAR(toy->transform().localScale().x, 0.6f, 1e-5);
  EXPECT_EQ(toy->ThisSortingOrder(), 30);
  EXPECT_NEAR(signedZ(p.lArm->transform()), -15.f, 1e-3) << "a holding arm stays up";
}

TEST_F(ToyTest, TakenOutOfAHandTheHandIsFreeAndItsArmComesDown) {
  CharacterParts p = makeCharacter("ren", {-3, -1, -1});
  step();
  game::Toys* toy = toyOnShelf("ball", 2.f);
  const Vec3 arm = p.lArm->transform().position() - Vec3(0, 0.2f, 0);
  press(1, {2.f, 0, 0});
  dragAlong(1, {2.f, 0, 0}, arm, 10);
  lift(1, arm);
  step(framesFor(0.3));
  ASSERT_EQ(toy->transform().parent(), &p.lArm->transform());
  ASSERT_NEAR(signedZ(p.lArm->transform()), -15.f, 1e-3);

  // Read again here, because the toy now sits in the raised hand and the press has to land on it
  // there.
  const Vec3 at = pos(toy);
  press(2, at);
  EXPECT_EQ(toy->transform().parent(), roomTf());
  EXPECT_FALSE(p.lHand->isHold);
  EXPECT_EQ(p.lTitle->itemCount, 0);
  EXPECT_EQ(toy->hand_Tf.get(), p.lArm) << "still over the hand it came from";
  // Carried away, the hand is left behind and the free arm goes down while the toy is
  // still dragged.
  // (Clear of the shelf it came from, which ends at 2.75: a body over the shelf's end would
  // land on it.)
  dragAlong(2, at, {3.5f, 1.f, 0}, 10);
  EXPECT_EQ(toy->hand_Tf.get(), nullptr);
  // Finger 2 is still down during these frames, so the arm comes down because the toy left it and
  // not because it was let go.
  step(framesFor(0.2));
  EXPECT_NEAR(signedZ(p.lArm->transform()), 0.f, 1e-3);
  lift(2, {3.5f, 1.f, 0});
  step(framesFor(1.0));
  EXPECT_NEAR(pos(toy).y, kGroundY, 1e-4);
}

TEST_F(ToyTest, LetGoOverAHeadTheCharacterWearsIt) {
  CharacterParts p = makeCharacter("ren", {-3, -1, -1});
  step();
  game::Toys* toy = toyOnShelf("hat", 2.f);
  // 0.3 above the head's own position, so the local y of 0 checked below shows that the toy
  // settled onto it.
  const Vec3 head = p.head->transform().position() + Vec3(0, 0.3f, 0);
  press(1, {2.f, 0, 0});
  dragAlong(1, {2.f, 0, 0}, head - Vec3(0, 0.2f, 0), 20);
  // A head is not a hand: hovering over it leaves this empty, and the head is found when the
  // finger lifts.
  EXPECT_EQ(toy->hand_Tf.get(), nullptr);
  lift(1, head - Vec3(0, 0.2f, 0));
  EXPECT_EQ(toy->transform().parent(), &p.head->transform());
  step(framesFor(0.2) + 1);
  EXPECT_NEAR(toy->transform().localPosition().y, 0.f, 1e-5);
  EXPECT_EQ(toy->ThisSortingOrder(), 30);
}

TEST_F(ToyTest, AToyThatMayNotBeHeldPassesHandsAndHeadsBy) {
  CharacterParts p = makeCharacter("ren", {-3, -1, -1});
  step();
  game::Toys* toy = toyOnShelf("ball", 2.f);
  // The drop point is over the head, as in the wearing test, so this flag is what sends the toy to
  // the floor.
  toy->canHitCharacter = false;
  const Vec3 head = p.head->transform().position();
  press(1, {2.f, 0, 0});
  dragAlong(1, {2.f, 0, 0}, head, 20);
  lift(1, head);
  EXPECT_EQ(toy->transform().parent(), roomTf());
  step(framesFor(1.0));
  EXPECT_NEAR(pos(toy).y, kGroundY, 1e-4);
}

// Adds a trash can with a mouth and a lid to the room, clear of the shelf at x 2 that its tests
// use.
class ToyTrash : public ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    GameObject* can = world().createObject("trash", &roomTf()->gameObject());
    // Kept inactive while it is put together, so its collider, Trash and both named children are
    // in place before it first becomes active.
    can->setActive(false);
    can->transform().setPosition({-4, -1.5f, 0});
    can->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
    trash = can->addComponent<game::Trash>();
    world().createObject("Mouth", can)->transform().setLocalPosition({0, 0.3f, 0});
    lid = world().createObject("Gaizi", can);
    can->setActive(true);
    step();
  }
  game::Trash* trash = nullptr;
  GameObject* lid = nullptr;
};

TEST_F(ToyTrash, OverTheCanTheLidOpensThrownInTheToyComesBackAtItsStartPlace) {
  game::Toys* toy = toyOnShelf("ball", 2.f);
  Transform* start = toy->transform().parent();
  // Parent and local position are noted before the press, as both change once the toy is carried
  // off.
  const Vec3 startLocal = toy->transform().localPosition();
  press(1, {2.f, 0, 0});
  dragAlong(1, {2.f, 0, 0}, {-4.f, 0.5f, 0}, 20);
  step(framesFor(0.2));
  EXPECT_NEAR(lid->transform().localPosition().y, 0.3f, 1e-4) << "the lid is up while the toy hovers";

  lift(1, {-4.f, 0.5f, 0});
  EXPECT_EQ(toy->transform().parent(), &trash->transform());
  EXPECT_FALSE(toy->this_Coll()->enabled());
  step(framesFor(0.8) + 1);
  // Gone into the can, and at once back at its start place, invisible for a second.
  EXPECT_EQ(toy->transform().parent(), start);
  EXPECT_NEAR(toy->transform().localPosition().x, startLocal.x, 1e-4);
  EXPECT_NEAR(toy->transform().localScale().x, 0.f, 1e-5);
  // Coming back restores the order the toy had on its shelf, unlike a drop.
  EXPECT_EQ(toy->ThisSortingOrder(), 7);
  EXPECT_FALSE(toy->this_Coll()->enabled());
  // One second invisible, then 0.8 s more until the toy is back at full size and can be touched;
  // the 2 frames are slack.
  step(framesFor(1.0 + 0.5 + 0.3) + 2);
  EXPECT_NEAR(toy->transform().localScale().x, 1.f, 1e-5);
  EXPECT_NEAR(toy->transform().localPosition().y, startLocal.y, 1e-4);
  EXPECT_TRUE(toy->this_Coll()->enabled());
  step(framesFor(0.7));
  EXPECT_NEAR(lid->transform().localPosition().y, 0.f, 1e-4) << "the lid has closed";
}

TEST_F(ToyTrash, AToyThatDoesNotComeBackGoesToThePool) {
  game::Toys* toy = toyOnShelf("ball", 2.f);
  toy->canRebuild = false;
  press(1, {2.f, 0, 0});
  dragAlong(1, {2.f, 0, 0}, {-4.f, 0.5f, 0}, 20);
  lift(1, {-4.f, 0.5f, 0});
  step(framesFor(0.8) + 1);
  EXPECT_FALSE(toy->gameObject().activeSelf());
  // Going into the can switched the collider off and shrank the toy, so both are put back for its
  // next use.
  EXPECT_TRUE(toy->this_Coll()->enabled());
  EXPECT_NEAR(toy->transform().localScale().x, 1.f, 1e-5);
}

TEST_F(ToyTest, TenFingersCarryTenToysAtOnce) {
  std::vector<game::Toys*> toys;
  // Shelves 1.5 wide stand 1.55 apart, leaving a gap of 0.05, so neighbours do not share a landing
  // place. The row runs from x -7 to 6.95.
  for (int i = 0; i < 10; ++i) toys.push_back(toyOnShelf("toy" + std::to_string(i), -7.f + 1.55f * float(i)));
  // Toy i belongs to finger i + 1, and the ten presses come before the one step, so they arrive in
  // the same frame.
  for (int i = 0; i < 10; ++i) input().press(i + 1, screenOf(pos(toys[size_t(i)]) + Vec3(0, 0, 0)));
  step();
  for (game::Toys* t : toys) EXPECT_TRUE(t->touchOn);
  // The fingers rise 0.1 a frame to y 1, and the 0.2 offset makes that 1.2 for the toys.
  for (int f = 1; f <= 10; ++f) {
    for (int i = 0; i < 10; ++i)
      input().move(i + 1, screenOf(Vec3(-7.f + 1.55f * float(i), 0.1f * float(f), 0)));
    step();
  }
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(pos(toys[size_t(i)]).y, 1.2f, 1e-3) << i;
  for (int i = 0; i < 10; ++i) input().release(i + 1, screenOf(Vec3(-7.f + 1.55f * float(i), 1.f, 0)));
  step(framesFor(1.0));
  // Each lands back on the shelf under it.
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(toys[size_t(i)]->touchOn);
    EXPECT_NEAR(pos(toys[size_t(i)]).y, 0.f, 1e-3) << i;
  }
}

TEST_F(ToyTest, EditorDefaults) {
  GameObject* go = world().createObject("fresh", &roomTf()->gameObject());
  // Inactive for now, so the defaults can be read before the toy starts and adds the trash to its
  // titles.
  go->setActive(false);
  auto* b = box(go, {0.4f, 1.5f, 1.f});
  auto* toy = go->addComponent<game::Toys>();
  toy->EditorDefaults();
  EXPECT_EQ(toy->hitTitles, (std::vector<_MyTitleEnum>{_MyTitleEnum::shelf, _MyTitleEnum::chair, _MyTitleEnum::rock}));
  EXPECT_TRUE(toy->canHitCharacter);
  EXPECT_TRUE(toy->canRebuild);
  EXPECT_TRUE(toy->canInTrash);
  // The width of 0.4 is raised to 0.7, while the height of 1.5 is kept and the depth goes from 1
  // to 20.
  EXPECT_FLOAT_EQ(b->size().x, 0.7f);
  EXPECT_FLOAT_EQ(b->size().y, 1.5f);
  EXPECT_FLOAT_EQ(b->size().z, 20.f);
  EXPECT_FLOAT_EQ(toy->offset.y, 0.2f);
  // Started, a toy that may go into the trash lists it last.
  go->setActive(true);
  step();
  EXPECT_EQ(toy->hitTitles.back(), _MyTitleEnum::trash);

  GameObject* bare = world().createObject("bare", &roomTf()->gameObject());
  // No box is added by hand here, yet one must exist after the call; its width of 1 is above 0.7
  // and stays.
  bare->addComponent<game::Toys>()->EditorDefaults();
  ASSERT_NE(bare->getComponent<engine::BoxCollider>(), nullptr) << "a toy is picked up by its box";
  EXPECT_FLOAT_EQ(bare->getComponent<engine::BoxCollider>()->size().x, 1.f);
}

}  // namespace
}  // namespace handstest
