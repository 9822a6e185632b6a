// A character carried by a finger: limb swing, the touch and the back button, seats, beds,
// stools and the toilet seat.

#include "character_fixture.hpp"
#include "game/characters/Stool.hpp"
#include "game/characters/ToiletChair.hpp"
#include "engine/core/random.hpp"
#include "game/frame/MyEvent.hpp"

namespace handstest {
namespace {

// Finger 3 does the carrying here. Limb angles follow the distance moved per frame, so the tests
// feed even steps until the limbs settle and then read the signed z rotation.
class Carry : public CharacterTest {};

TEST_F(Carry, LimbsSwingByTheDirectionOfTheDrag) {
  // World units a drag frame moves, and the angles the limbs settle at while it goes on:
  // arms at 200 dy - 100 dx (left, in [-90, 45]) and -200 dy - 100 dx (right, in [-45, 90]);
  // legs at -80 dx +- 130 dy, in [-80, 80].
  struct Case {
    const char* what;
    Vec2 perFrame;
    // Settled angles after clamping. For "up and right" the left arm gets 20 - 10 = 10, the right
    // arm -20 - 10 = -30, the left leg -8 + 13 = 5 and the right leg -8 - 13 = -21. For "fast
    // right" the arms' -100 is cut to -90 and -45.
    float lArm, rArm, lLeg, rLeg;
  } cases[] = {
      {"slowly right", {0.1f, 0}, -10, -10, -8, -8},
      {"fast right", {1.f, 0}, -90, -45, -80, -80},
      {"slowly left", {-0.1f, 0}, 10, 10, 8, 8},
      {"fast left", {-1.f, 0}, 45, 90, 80, 80},
      {"slowly up", {0, 0.1f}, 20, -20, 13, -13},
      {"fast up", {0, 0.8f}, 45, -45, 80, -80},
      {"fast down", {0, -0.8f}, -90, 90, -80, 80},
      {"up and right", {0.1f, 0.1f}, 10, -30, 5, -21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterParts p = walker("ren", 0);
    Vec3 at = p.go->transform().position();
    press(3, at);
    ASSERT_TRUE(p.character->IsHeld());
    // The aim has to go on moving in every frame, since a finger that rests would let the limbs
    // return to zero. Forty frames give them time to settle.
    for (int i = 0; i < 40; ++i) {
      at = at + Vec3(c.perFrame.x, c.perFrame.y, 0);
      drag(3, at);
    }
    // The angles mean something only if the character really kept up with the finger, so a case
    // stops here if it did not.
    ASSERT_NEAR(p.go->transform().position().x, at.x, 0.5f);
    EXPECT_NEAR(signedZ(p.lArm->transform()), c.lArm, 1.f);
    EXPECT_NEAR(signedZ(p.rArm->transform()), c.rArm, 1.f);
    EXPECT_NEAR(signedZ(*leg(p, true)), c.lLeg, 1.f);
    EXPECT_NEAR(signedZ(*leg(p, false)), c.rLeg, 1.f);
    lift(3, at);
    step(framesFor(0.6));
    for (Transform* limb : {&p.lArm->transform(), &p.rArm->transform(), leg(p, true), leg(p, false)})
      EXPECT_NEAR(signedZ(*limb), 0.f, 0.5f) << limb->gameObject().name() << " back at rest";
    // Removed before the next case, which puts a new "ren" at the same spot with its limbs at
    // rest.
    world().destroy(p.go);
    step();
  }
}

TEST_F(Carry, AnArmThatHoldsSomethingKeepsItsAngle) {
  CharacterParts p = walker("ren", 0);
  p.rArm->transform().setLocalRotation(engine::Quat::euler({0, 0, 30}));
  // Marks the right hand as occupied before the pick-up, so the arm's 30 degrees must survive both
  // the swing and the return to rest.
  p.rHand->isHold = true;
  Vec3 at = p.go->transform().position();
  press(3, at);
  // At 0.5 units a frame a free right arm would be driven to -50 and clamped at -45. The free left
  // arm does reach -50, and the legs -80 * 0.5 = -40.
  for (int i = 0; i < 30; ++i) drag(3, at = at + Vec3(0.5f, 0, 0));
  EXPECT_NEAR(signedZ(p.rArm->transform()), 30.f, 0.01f);
  EXPECT_NEAR(signedZ(p.lArm->transform()), -50.f, 1.f);
  EXPECT_NEAR(signedZ(*leg(p, true)), -40.f, 1.f);
  lift(3, at);
  step(framesFor(0.6));
  EXPECT_NEAR(signedZ(p.rArm->transform()), 30.f, 0.01f) << "also when the limbs go back to rest";
  EXPECT_NEAR(signedZ(p.lArm->transform()), 0.f, 0.5f);
}

TEST_F(Carry, APickedUpCharacterSmilesGrowsAndIsDrawnOverAllAndPutDownIsNeutral) {
  CharacterParts p = walker("ren", 0);
  Vec3 at = p.go->transform().position();
  press(3, at);
  // Gives the growth to 1.2 time to finish; the same wait after the lift covers the shrinking.
  step(framesFor(0.2));
  EXPECT_EQ(p.faceShown(), "xiao");
  EXPECT_NEAR(p.go->transform().localScale().x, 1.2f, 1e-3);
  EXPECT_EQ(p.character->ThisSortingOrder(), game::MyConst::DragAddSorting);
  EXPECT_FLOAT_EQ(p.go->transform().position().z, float(global->ondragZPos));
  lift(3, at);
  step(framesFor(0.2));
  EXPECT_EQ(p.faceShown(), "moren");
  EXPECT_NEAR(p.go->transform().localScale().x, 1.f, 1e-3);
  EXPECT_EQ(p.character->ThisSortingOrder(), 0);
  EXPECT_EQ(p.go->transform().parent(), roomTf());
}

TEST_F(Carry, TheBackButtonLetsGoOfAHeldCharacterAsALiftingFingerWould) {
  CharacterParts p = walker("ren", 0);
  game::TouchFrame* frame = game::MonoSingleton<game::TouchFrame>::Instances();
  Vec3 at = p.go->transform().position();
  press(3, at);
  drag(3, at + Vec3(1, 0, 0));
  ASSERT_TRUE(p.character->IsHeld());
  ASSERT_EQ(frame->fingerCount, 1);
  // The release must be complete when this call returns: no frame is stepped before the checks
  // below.
  hub()->_BackScene_Click();
  EXPECT_FALSE(p.character->IsHeld());
  EXPECT_FALSE(p.character->canMove);
  EXPECT_EQ(frame->fingerCount, 0) << "the strip scrolls again only when no finger holds anything";
  EXPECT_EQ(p.go->transform().parent(), roomTf());
  EXPECT_EQ(p.faceShown(), "moren");
  // The finger that still lies on the screen moves nothing and lifts without a second release.
  Vec3 before = p.go->transform().position();
  drag(3, at + Vec3(3, 0, 0));
  lift(3, at + Vec3(3, 0, 0));
  EXPECT_NEAR(p.go->transform().position().x, before.x, 1e-4);
  // Still 0 and not -1: the lift of a finger whose character was already let go must not be
  // counted a second time.
  EXPECT_EQ(frame->fingerCount, 0);
}

TEST_F(Carry, AWobblingFingerStillSwingsTheLimbs) {
  // A child's finger never moves evenly: every frame the aim changes a little. The limbs
  // must follow the drift anyway instead of freezing at rest.
  CharacterParts p = walker("ren", -4);
  Vec3 at = p.go->transform().position();
  press(3, at);
  // A fixed seed, so that the wobble is the same in every run.
  engine::Random wobble(7);
  for (int i = 0; i < 40; ++i) {
    at = at + Vec3(0.15f + wobble.range(-0.06f, 0.06f), wobble.range(-0.04f, 0.04f), 0);
    drag(3, at);
  }
  // An even drift of 0.15 would give -15 for this arm and -12 for the legs. The limits are looser
  // because a single frame's dx can fall to 0.09, and dy adds up to 8 degrees either way to the
  // arm.
  EXPECT_LT(signedZ(p.lArm->transform()), -8.f);
  EXPECT_LT(signedZ(*leg(p, true)), -6.f);
  EXPECT_LT(signedZ(*leg(p, false)), -6.f);
  lift(3, at);
}

TEST_F(Carry, TwoFingersCarryTwoCharactersEachWithItsOwnSwing) {
  CharacterParts a = walker("ren", -4);
  CharacterParts b = walker("mao", 4);
  Vec3 pa = a.go->transform().position(), pb = b.go->transform().position();
  press(3, pa);
  press(4, pb);
  for (int i = 0; i < 30; ++i) {
    pa = pa + Vec3(0.1f, 0, 0);
    pb = pb + Vec3(0, 0.1f, 0);
    // Both fingers are moved before the one step, so the two drags share each frame. A swing state
    // shared between the characters would mix the -10 of the sideways drag with the 20 of the
    // upward one.
    input().move(3, screenOf(pa));
    input().move(4, screenOf(pb));
    step();
  }
  EXPECT_NEAR(signedZ(a.lArm->transform()), -10.f, 1.f) << "the one going right";
  EXPECT_NEAR(signedZ(b.lArm->transform()), 20.f, 1.f) << "the one going up";
  input().release(3, screenOf(pa));
  input().release(4, screenOf(pb));
  step(framesFor(1.0));
  EXPECT_EQ(game::MonoSingleton<game::TouchFrame>::Instances()->fingerCount, 0);
  for (const CharacterParts* c : {&a, &b}) {
    EXPECT_EQ(c->go->transform().parent(), roomTf());
    EXPECT_EQ(c->faceShown(), "moren");
  }
}

// --------------------------------------------------------------------------------- seats

class Seats : public CharacterTest {};

TEST_F(Seats, ACharacterOnAChairBendsItsLegsAndGetsUpFreeAgain) {
  game::Chair* chair = makeChair("Chair_0", 3, kGroundY + 1.f);
  CharacterParts p = walker("ren", -3);
  // The release point lies above the finger by the ground line's lift, so seatDropY aims lower to
  // make it land at the height of the seat's centre.
  carry(p, {3, seatDropY(kGroundY + 1.f), 0});
  step(framesFor(1.0));
  ASSERT_EQ(p.go->transform().parent(), &chair->transform()) << "sits on the chair";
  EXPECT_EQ(chair->itemCount, 1);
  EXPECT_NEAR(signedZ(*leg(p, true)), -20.f, 0.5f);
  EXPECT_NEAR(signedZ(*leg(p, false)), 20.f, 0.5f);

  // Taken off, the legs swing free: back to rest once the finger holds still.
  Vec3 at = p.go->transform().position();
  press(3, at);
  // The place is given up by the press itself, before the finger has moved.
  EXPECT_EQ(chair->itemCount, 0);
  step(framesFor(0.6));
  EXPECT_NEAR(signedZ(*leg(p, true)), 0.f, 0.5f);
  EXPECT_NEAR(signedZ(*leg(p, false)), 0.f, 0.5f);
  lift(3, at + Vec3(-5, 0, 0));
}

// The seat spans x 2..4; the carried body is 1.2 wide, grown to 1.44 while held. A small hand
// aims roughly: a body whose bottom edge still overlaps the seat sits, one clear of it stands
// on the floor.
struct SeatMiss {
  // Where the finger lets go, in world x; the height is that of the seat in both cases.
  float x;
  bool sits;
  const char* what;
};

class SeatsNearMiss : public CharacterTest, public ::testing::WithParamInterface<SeatMiss> {};

TEST_P(SeatsNearMiss, ALetGoBesideTheSeatSitsOnlyWhenTheBodyReachesIt) {
  const SeatMiss& c = GetParam();
  game::Chair* chair = makeChair("Chair_0", 3, kGroundY + 1.f);
  CharacterParts p = walker("ren", -3);
  carry(p, {c.x, seatDropY(kGroundY + 1.f), 0});
  // Also leaves time for a character that missed the seat to come to rest on the floor.
  step(framesFor(1.5));
  EXPECT_EQ(p.go->transform().parent() == &chair->transform(), c.sits) << c.what;
  EXPECT_EQ(chair->itemCount, c.sits ? 1 : 0) << c.what;
  EXPECT_NEAR(signedZ(*leg(p, true)), c.sits ? -20.f : 0.f, 0.5f) << c.what << ": legs bent only on the seat";
}

// Half of the grown body is 0.72 wide. At 4.3 its left edge is at 3.58, inside the seat's end at
// 4, so it sits; at 5.5 the edge is at 4.78 and misses.
INSTANTIATE_TEST_SUITE_P(Seats, SeatsNearMiss,
                         ::testing::Values(SeatMiss{4.3f, true, "a finger's width past the edge, body over it"},
                                           SeatMiss{5.5f, false, "clear beside the seat"}));

TEST_F(Seats, FoodOnAChairIsLeftAsItIs) {
  game::Chair* chair = makeChair("Chair_0", 3, kGroundY + 1.f);
  GameObject* cake = makeFood("cake", FoodEnum::other, {0, 0, 0});
  // Named like a character's leg on purpose: a chair that went by the child's name alone would
  // bend it to -20.
  world().createObject("LLeg", cake);
  step();
  // Raised by hand, so the chair's reaction is tested without carrying the cake there.
  chair->onChildAdded.raise(&cake->transform());
  step(framesFor(0.3));
  EXPECT_NEAR(signedZ(*cake->transform().find("LLeg")), 0.f, 1e-4);
}

class Beds : public CharacterTest {
 protected:
  /// A bed vessel (3 x 1) at (x, y) whose first child gives the lying pose (90 degrees),
  /// with "Z_Particle" and a quilt that opens to scale (1, 0.3, 1).
  game::Bed_Bed* makeBed(float x, float y, bool withQuilt = true) {
    GameObject* go = world().createObject("Bed", &roomTf()->gameObject());
    go->setActive(false);
    go->transform().setPosition({x, y, y});
    // Must be created before the particle and the quilt, because the pose is read from the first
    // child.
    GameObject* pose = world().createObject("p0", go);
    pose->transform().setLocalRotation(engine::Quat::euler({0, 0, 90}));
    auto* b = go->addComponent<engine::BoxCollider2D>();
    b->setSize({3.f, 1.f});
    auto* v = go->addComponent<game::Vessel>();
    // Matches one of the hitTitles that walker() gives a character, which is what lets a carried
    // one be dropped here.
    v->Mytitle = _MyTitleEnum::justCharacter;
    v->maxCount = 1;
    v->XPointCount = 1;
    v->YPointCount = 1;
    v->onlyInclude = true;
    world().createObject("Z_Particle", go)->setActive(false);
    auto* bed = go->addComponent<game::Bed_Bed>();
    if (withQuilt) {
      GameObject* q = world().createObject("Quilt", go);
      bed->quilt = q;
      bed->openScale = {1, 0.3f, 1};
      // The box and the button make the bed itself tappable; without a quilt neither is added.
      box(go, {3.f, 1.f, 1.f});
      go->addComponent<game::MyCollButton>();
    }
    go->setActive(true);
    step();
    return bed;
  }
};

TEST_F(Beds, ACharacterLaidInABedSleepsAndAcceptsNothingUntilTakenOut) {
  game::Bed_Bed* bed = makeBed(3, kGroundY + 0.5f, false);
  CharacterParts p = walker("ren", -3);
  carry(p, {3, seatDropY(kGroundY + 0.5f), 0});
  ASSERT_EQ(p.go->transform().parent(), &bed->transform());
  step(framesFor(0.3));
  EXPECT_NEAR(signedZ(p.go->transform()), 90.f, 0.5f);
  EXPECT_EQ(p.faceShown(), "shuijiao");
  EXPECT_TRUE(bed->z_Particle->activeSelf());
  // With these colliders off, nothing can be put into the sleeper's hands or mouth or onto its
  // head.
  for (GameObject* part : {p.lArm, p.rArm, p.head, p.mouth}) EXPECT_FALSE(p.coll(part)->enabled()) << part->name();

  Vec3 at = p.go->transform().position();
  // The press alone has to wake it and switch the colliders back on; the drag comes after those
  // checks.
  press(3, at);
  EXPECT_EQ(p.faceShown(), "moren") << "woken up";
  for (GameObject* part : {p.lArm, p.rArm, p.head, p.mouth}) EXPECT_TRUE(p.coll(part)->enabled()) << part->name();
  EXPECT_FALSE(bed->z_Particle->activeSelf());
  dragAlong(3, at, at + Vec3(-6, 0, 0), 10);
  // Let go at about x = -3, well clear of the bed, which spans 1.5 to 4.5, so it stands upright
  // again instead of lying down once more.
  lift(3, at + Vec3(-6, 0, 0));
  step(framesFor(0.5));
  EXPECT_NEAR(signedZ(p.go->transform()), 0.f, 0.5f);
  EXPECT_EQ(p.faceShown(), "moren");
}

TEST_F(Beds, ASecondQuiltTapBeforeTheFirstHasFinishedDoesNothing) {
  game::Bed_Bed* bed = makeBed(0, 0);
  Transform& quilt = bed->quilt->transform();
  tapAt({0, 0, 0});
  EXPECT_TRUE(bed->isOpened);
  step(5);
  // Still within the 3-wide box, so the tap does reach the bed. Had it counted, isOpened would
  // have flipped back to false.
  tapAt({0.2f, 0, 0});
  EXPECT_TRUE(bed->isOpened) << "ignored while the quilt moves";
  step(framesFor(0.5));
  EXPECT_NEAR(quilt.localScale().y, 0.3f, 1e-3);
  tapAt({0, 0, 0});
  EXPECT_FALSE(bed->isOpened);
  step(framesFor(0.5) + 1);
  EXPECT_NEAR(quilt.localScale().y, 1.f, 1e-3);
}

TEST_F(Seats, AStoolStandsAtTheDepthOfItsHeightAndReStacksItsChildren) {
  GameObject* go = world().createObject("Stool", &roomTf()->gameObject());
  // The depth of 5 deliberately disagrees with the height, so the first step has to change z to
  // the value of y, -2.
  go->transform().setPosition({1, -2, 5});
  go->addComponent<game::Stool>();
  for (const char* n : {"a", "b", "c"}) world().createObject(n, go)->transform().setLocalPosition({0.5f, 1, 3});
  step();
  EXPECT_FLOAT_EQ(go->transform().position().z, -2.f);
  // Restacking is triggered through the hub and not by adding a child, so the children keep their
  // local z of 3 until this call.
  hub()->_StoolAddChara();
  for (int i = 0; i < 3; ++i) {
    Vec3 w = go->transform().child(i)->position();
    // Depth goes down by 0.01 per sibling index: -2, -2.01, -2.02. World x and y stay at 1 + 0.5 =
    // 1.5 and -2 + 1 = -1.
    EXPECT_FLOAT_EQ(w.z, -2.f - 0.01f * float(i));
    EXPECT_FLOAT_EQ(w.x, 1.5f);
    EXPECT_FLOAT_EQ(w.y, -1.f);
  }
}

TEST_F(Seats, TheFlushCannotBePressedWhileSomebodySits) {
  GameObject* flush = world().createObject("Toilet", &roomTf()->gameObject());
  auto* button = flush->addComponent<game::MyCollButton>();
  GameObject* seat = world().createObject("Seat", flush);
  seat->setActive(false);
  auto* t = title(seat, _MyTitleEnum::chair, 1);
  // Added while the seat is inactive and already has its title, whose child events drive canClick
  // on the button of the parent object.
  seat->addComponent<game::ToiletChair>();
  seat->setActive(true);
  step();
  // The events are raised directly, with no character involved: what counts is that one blocks the
  // flush and the other frees it.
  t->onChildAdded.raise(&seat->transform());
  EXPECT_FALSE(button->canClick);
  t->onChildRemoved.raise(&seat->transform());
  EXPECT_TRUE(button->canClick);
}

}  // namespace
}  // namespace handstest
