// Dressing: a suit lifted off a rack, taken out of a wardrobe or picked up from the floor and
// dropped on a doll dresses it and its old suit falls off; dropped elsewhere it lies as floor
// clothes (in a hand, on a shelf, on the floor). No suit is ever lost on the way.

#include <gtest/gtest.h>

#include "clothes_fixture.hpp"
#include "game/characters/Chair.hpp"

namespace clothestest {
namespace {

using game::CharacterFace;
using handstest::framesFor;

// Follows suits from racks, wardrobes and the floor onto dolls and back, checking that none
// vanishes or doubles. A press on a holder hands its suit to a dragged object that owns the finger
// from then on, and the lift decides where the suit goes: onto a doll's body, into a hand, back
// into a wardrobe or onto the floor. A doll that is dressed drops its old suit as a pile. The
// tests therefore compare what is worn with pileSuits() and everySuit(), after stepping long
// enough for piles to fall.
TEST_F(ClothesTest, ADollWearsTheSuitItsBodyShowsAndDressingItDrawsEveryPieceAtItsPlace) {
  CharacterParts p = doll("Mao", 0, "red");
  game::SetClothes* w = wearer(p);
  ASSERT_NE(w, nullptr) << "every doll has a suit holder";
  EXPECT_EQ(w->clothesName, "red");
  // Only the body collider counts as the area for dressing, which is why a drop on an arm leaves
  // the suit unchanged in a later test.
  EXPECT_EQ(w->forHitColl.get(), p.go->transform().find("Body")->gameObject().getComponent<engine::Collider>());

  // The vest is the fourth suit, index 3, so each piece belongs at x 0.04 and at y 0.1 times its
  // part number plus one. It has no legs, so the red leg pictures must be cleared, not left
  // showing.
  w->ChangeClothes("vest");
  EXPECT_EQ(w->clothesName, "vest");
  for (BodyEnum part : engine::enumValues<BodyEnum>()) {
    SCOPED_TRACE(engine::enumName(part));
    const bool leg = part == BodyEnum::CLLeg || part == BodyEnum::CRLeg;
    EXPECT_EQ(shown(p, part), leg ? "" : "vest_" + std::string(engine::enumName(part)));
    const Vec3 at = p.go->transform().findDeep(engine::enumName(part))->localPosition();
    if (!leg) {
      EXPECT_EQ((Vec2{at.x, at.y}), piecePos(3, part));
    }
  }
  w->UndressClothes();
  EXPECT_FALSE(w->Wears());
  for (BodyEnum part : engine::enumValues<BodyEnum>()) EXPECT_EQ(shown(p, part), "") << engine::enumName(part);
}

TEST_F(ClothesTest, ASuitFromARackDressesTheDollSmilingAndTheOldSuitFallsTowardTheMiddle) {
  CharacterParts p = doll("Mao", 2.f, "red");
  game::YijiaClothes* r = rack("Rack", {-3, 0, 0}, "blue");
  // The rack was never given a suit name. It takes it from the picture on its CBody child,
  // blue_CBody.
  ASSERT_EQ(wearer(&r->gameObject())->clothesName, "blue");

  press(1, {-3, 0, 0});
  ASSERT_TRUE(r->dragClothes_Obj);
  auto* dragged = r->dragClothes_Obj->getComponent<game::DragedClothes>();
  EXPECT_EQ(dragged->clothesName, "blue");
  EXPECT_FALSE(wearer(&r->gameObject())->Wears()) << "the rack is empty at once";
  EXPECT_EQ(dragged->FingerID, 1) << "the lifted suit has the finger";
  // The finger has passed to the dragged suit. If the rack kept it too, one finger would hold two
  // things.
  EXPECT_FALSE(r->IsHeld());
  const Vec3 to = bodyAt(p);
  dragAlong(1, {-3, 0, 0}, to, 20);
  EXPECT_NEAR(dragged->transform().position().x, to.x, 0.05f) << "it follows the finger";
  lift(1, to);

  EXPECT_EQ(wearer(p)->clothesName, "blue");
  EXPECT_EQ(shown(p, BodyEnum::CBody), "blue_CBody");
  EXPECT_EQ(p.faceShown(), "xiao");
  EXPECT_FALSE(dragged->gameObject().activeSelf()) << "the dragged suit is given back";
  // The dragged object is switched off and parked away from the play area, not left at the drop
  // point.
  EXPECT_EQ(dragged->transform().position(), (Vec3{0, 15, 0}));
  ASSERT_EQ(pileSuits(), std::vector<std::string>{"red"});
  game::UndressedClothes* old = piles()[0];
  // The doll stands at x 2, right of the middle, so its old suit lands at x 1.
  EXPECT_EQ(old->transform().position().x, p.go->transform().position().x - 1) << "1 unit toward the middle";
  step(framesFor(1.2));
  EXPECT_EQ(p.faceShown(), "moren") << "the smile lasts a second";
  // One suit worn and one on the floor: nothing was lost or copied in the exchange.
  EXPECT_EQ(everySuit(), (std::vector<std::string>{"blue", "red"}));
}

TEST_F(ClothesTest, ASuitDroppedOnNothingLiesOnTheFloorAndOneDroppedOnAnArmIsHeldAtItsOwnSize) {
  CharacterParts p = doll("Mao", 3.f, "red");
  game::YijiaClothes* r1 = rack("Rack1", {-3, 0, 0}, "blue");
  game::YijiaClothes* r2 = rack("Rack2", {-1, 0, 0}, "green");
  (void)r1;
  (void)r2;
  // The drop point is clear of the doll and the racks, so the suit can only fall.
  dragFromTo(1, {-3, 0, 0}, {-4, 1, 0});
  step(framesFor(2));
  ASSERT_EQ(pileSuits(), std::vector<std::string>{"blue"});
  game::UndressedClothes* floor = piles()[0];
  EXPECT_NEAR(floor->transform().position().y, kGroundY, 0.05f) << "it falls to the ground line";
  EXPECT_EQ(wearer(p)->clothesName, "red");

  // On the outer side of the paw: a suit let go over the body as well dresses the doll, as
  // the body is asked first.
  const Vec3 arm = p.lArm->transform().position() + Vec3{-0.3f, 0, 0};
  dragFromTo(2, {-1, 0, 0}, arm);
  game::UndressedClothes* held = nullptr;
  for (auto* u : piles())
    if (u->clothesName == "green") held = u;
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->transform().parent(), &p.lArm->transform()) << "the hand took it";
  // Becoming a child of the arm must not change the suit's size.
  EXPECT_FLOAT_EQ(held->transform().localScale().x, 1.f);
  EXPECT_EQ(wearer(p)->clothesName, "red") << "an arm is not the body";
}

TEST_F(ClothesTest, AWardrobeGivesItsSuitToTheFingerAndTakesAPileBack) {
  game::WardrobeClothes* w = wardrobe("Wardrobe", {-3, 0, 0}, "green");
  std::vector<std::string> told;
  // Records each change the wardrobe reports: an empty name when the suit leaves, the suit's name
  // when one comes back.
  w->onChangeClose = [&](const std::string& s) { told.push_back(s); };
  auto* sr = w->gameObject().getComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sr->getSprite());
  EXPECT_EQ(sr->getSprite()->name(), "green_Wardrobe") << "it shows the suit's wardrobe picture";

  press(1, {-3, 0, 0});
  EXPECT_FALSE(w->setclothes->Wears());
  EXPECT_EQ(sr->getSprite(), nullptr);
  EXPECT_EQ(told, std::vector<std::string>{""});
  ASSERT_TRUE(w->undressClothes);
  auto* pile = w->undressClothes->getComponent<game::UndressedClothes>();
  EXPECT_EQ(pile->FingerID, 1);
  // The wardrobe gives up the finger as the pile takes it, so the later lift concerns the pile
  // alone.
  EXPECT_EQ(w->FingerID, -1);
  // While it is dragged the pile is drawn at the raised sorting order.
  EXPECT_EQ(pile->ThisSortingOrder(), game::MyConst::DragAddSorting);
  dragAlong(1, {-3, 0, 0}, {0, 1, 0}, 15);
  EXPECT_NEAR(pile->transform().position().x, 0.f, 0.05f);
  lift(1, {0, 1, 0});
  step(framesFor(2));
  EXPECT_EQ(pileSuits(), std::vector<std::string>{"green"});

  // Back into the wardrobe.
  dragFromTo(2, pile->transform().position(), {-3, 0, 0});
  EXPECT_EQ(w->setclothes->clothesName, "green");
  EXPECT_EQ(sr->getSprite()->name(), "green_Wardrobe");
  EXPECT_EQ(told, (std::vector<std::string>{"", "green"}));
  EXPECT_TRUE(piles().empty());

  // Emptied again, and then tapped while empty: nothing comes out and no finger stays held.
  dragFromTo(1, {-3, 0, 0}, {0, 1, 0});
  // The tap on the empty wardrobe must not make a second pile, and its finger must be let go as
  // well.
  tapAt({-3, 0, 0});
  EXPECT_EQ(pileSuits(), std::vector<std::string>{"green"});
  EXPECT_EQ(game::MonoSingleton<game::TouchFrame>::Instances()->fingerCount, 0);
}

TEST_F(ClothesTest, FloorClothesDressTheFrontMostOfTwoOverlappingDolls) {
  // The bodies are 1 unit wide and only 0.2 apart, so the drop point lies over both. The doll with
  // the lower z, -3 against -1, is in front and must get the suit.
  CharacterParts back = doll("Back", 0.2f, "red", -1.f);
  CharacterParts front = doll("Front", 0.f, "blue", -3.f);
  game::WardrobeClothes* w = wardrobe("Wardrobe", {-4, 0, 0}, "green");
  (void)w;
  dragFromTo(1, {-4, 0, 0}, bodyAt(front));
  EXPECT_EQ(wearer(front)->clothesName, "green");
  EXPECT_EQ(wearer(back)->clothesName, "red");
  EXPECT_EQ(everySuit(), (std::vector<std::string>{"blue", "green", "red"}));
}

TEST_F(ClothesTest, TheOldSuitOfADollOnAChairDoesNotLandBackOnThatChair) {
  game::Chair* chair = makeChair("Chair", 1.f, kGroundY + 1.f);
  chair->howDoWenSetFull = game::SetFull::useEndPos;
  CharacterParts p = doll("Mao", 1.f, "red");
  // The doll sits on the chair as its child, so the old suit falls off right beside a place that
  // could take it.
  p.go->transform().setParent(&chair->transform(), true);
  step();
  game::WardrobeClothes* w = wardrobe("Wardrobe", {-4, 0, 0}, "green");
  (void)w;
  dragFromTo(1, {-4, 0, 0}, bodyAt(p));
  ASSERT_EQ(wearer(p)->clothesName, "green");
  step(framesFor(2));
  ASSERT_EQ(pileSuits(), std::vector<std::string>{"red"});
  EXPECT_NE(piles()[0]->transform().parent(), &chair->transform());
}

// ---------------------------------------------------------------------------- holders that cannot wear

TEST_F(ClothesTest, AHolderWithoutABodyIsNoMatchForALiftedSuit) {
  // A second rack under the drop: it has a suit holder but no body, so the suit is not
  // swallowed by it and lies on the floor instead.
  rack("Rack", {-3, 0, 0}, "blue");
  game::YijiaClothes* other = rack("Other", {2, 0, 0}, "green");
  dragFromTo(1, {-3, 0, 0}, {2, 0, 0});
  // The other rack keeps its green suit, and the blue one ends as a pile instead of replacing it
  // or disappearing.
  EXPECT_EQ(wearer(&other->gameObject())->clothesName, "green");
  EXPECT_EQ(pileSuits(), std::vector<std::string>{"blue"});
}

TEST_F(ClothesTest, FloorClothesSkipAHolderWithoutAnAreaOrWithoutHooksAndStayAPile) {
  game::WardrobeClothes* w = wardrobe("Wardrobe", {-4, 0, 0}, "green");
  (void)w;
  // A holder with an area but nothing to draw with, and one with no area at all.
  GameObject* mute = world().createObject("Mute", &roomTf()->gameObject());
  mute->transform().setPosition({2, 0, -5});
  auto* muteArea = box(mute, {1.f, 1.f, 1.f});
  // This holder can be hit but has no hooks that would show a suit. The next one has a hook but no
  // area. Both stand at the drop point, in front of the room, so the pile has to pass over each of
  // them for its own reason.
  mute->addComponent<game::SetClothes>()->forHitColl = muteArea;
  GameObject* blind = world().createObject("Blind", &roomTf()->gameObject());
  blind->transform().setPosition({2, 0, -6});
  blind->addComponent<game::SetClothes>()->changeClothes.add([](const std::string&) {});
  step();
  dragFromTo(1, {-4, 0, 0}, {2, 0, 0});
  step(framesFor(2));
  EXPECT_FALSE(wearer(mute)->Wears());
  EXPECT_FALSE(wearer(blind)->Wears());
  EXPECT_EQ(pileSuits(), std::vector<std::string>{"green"}) << "the suit is never lost";
}

// ---------------------------------------------------------------------------- small fingers

TEST_F(ClothesTest, AWobblyDragOntoADollStillDressesIt) {
  CharacterParts p = doll("Mao", 2.f, "red");
  rack("Rack", {-3, 0, 0}, "blue");
  // The path swings 0.15 to alternate sides on each frame but the last. The end point, 0.2 and 0.1
  // off centre, is still within the body's half size of 0.5 by 0.6.
  dragFromTo(1, {-3, 0, 0}, bodyAt(p) + Vec3{0.2f, -0.1f, 0}, 24, 0.15f);
  EXPECT_EQ(wearer(p)->clothesName, "blue");
  EXPECT_EQ(everySuit(), (std::vector<std::string>{"blue", "red"}));
}

TEST_F(ClothesTest, ANearMissBesideADollLeavesTheSuitOnTheFloorAndTheDollAsItWas) {
  CharacterParts p = doll("Mao", 2.f, "red");
  rack("Rack", {-3, 0, 0}, "blue");
  // Beside the body, clear of it by a little more than the suit's half width.
  const Vec3 beside = bodyAt(p) + Vec3{-1.6f, 0, 0};
  dragFromTo(1, {-3, 0, 0}, beside);
  step(framesFor(2));
  EXPECT_EQ(wearer(p)->clothesName, "red");
  EXPECT_EQ(pileSuits(), std::vector<std::string>{"blue"});
}

TEST_F(ClothesTest, TwoFingersDressingOneDollAtOnceLoseNoSuit) {
  CharacterParts p = doll("Mao", 0.f, "red");
  rack("RackL", {-4, 0, 0}, "blue");
  rack("RackR", {4, 0, 0}, "green");
  press(1, {-4, 0, 0});
  press(2, {4, 0, 0});
  const Vec3 to = bodyAt(p);
  // Both fingers move before each step, so the two drags share the same frames. Calling dragFromTo
  // twice would finish one before the other began.
  for (int i = 1; i <= 20; ++i) {
    const float t = float(i) / 20.f;
    input().move(1, screenOf(Vec3{-4, 0, 0} + (to - Vec3{-4, 0, 0}) * t));
    input().move(2, screenOf(Vec3{4, 0, 0} + (to + Vec3{0.1f, 0, 0} - Vec3{4, 0, 0}) * t));
    step();
  }
  // Blue is let go first and pushes red off, then green pushes blue off. That order decides which
  // suit is worn at the end and which two lie about.
  lift(1, to);
  lift(2, to + Vec3{0.1f, 0, 0});
  step(framesFor(2));
  EXPECT_EQ(wearer(p)->clothesName, "green") << "the last suit let go is worn";
  EXPECT_EQ(pileSuits(), (std::vector<std::string>{"blue", "red"})) << "the two it wore before lie about";
  EXPECT_EQ(everySuit(), (std::vector<std::string>{"blue", "green", "red"}));
  EXPECT_EQ(game::MonoSingleton<game::TouchFrame>::Instances()->fingerCount, 0);
}

}  // namespace
}  // namespace clothestest
