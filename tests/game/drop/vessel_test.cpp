// Titles and vessels: counting, pushing the oldest thing out when full and where it goes,
// hovering, and the door titles in the title registry.

#include "game/characters/Character.hpp"
#include "game/drop/drop_fixture.hpp"
#include "game/interaction/CollOfMyTitle.hpp"

namespace droptest {
namespace {

using Vessels = DropTest;

/// Records which thing came and went, in order.
struct Journal {
  std::vector<std::string> lines;
  // Both handlers write to one list, so the order between a removal and an arrival can be checked
  // too.
  void watch(game::MyTitle* t) {
    t->onChildAdded.add([this](Transform* c) { lines.push_back("added " + c->gameObject().name()); });
    t->onChildRemoved.add([this](Transform* c) { lines.push_back("removed " + c->gameObject().name()); });
  }
};

TEST_F(Vessels, AFullTitlePushesTheOldestOutBeforeTellingOfTheNewOne) {
  game::Vessel* seat = vessel("Seat", _MyTitleEnum::chair, {0, 0, 0}, {2, 1}, {{0, 0, 0}});
  seat->XPointCount = 1;
  seat->YPointCount = 1;
  seat->maxCount = 1;
  seat->howDoWenSetFull = SetFull::noMove;
  Journal j;
  j.watch(seat);
  TestGoods* first = thing("First", {0, 2, 0});
  TestGoods* second = thing("Second", {0, 2, 0});
  first->ThisSortingOrder(77);

  seat->InVessel(first->transform());
  EXPECT_EQ(seat->itemCount, 1);
  EXPECT_EQ(parentOf(first), &seat->transform());
  // The seat holds one thing, so this call first pushes First out and then takes Second: 1 - 1 + 1
  // leaves the count at 1. A listener to the arrival is told when the old thing has already left.
  seat->InVessel(second->transform());
  EXPECT_EQ(seat->itemCount, 1);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"added First", "removed First", "added Second"}));
  EXPECT_EQ(parentOf(first), roomTf()) << "the pushed-out thing goes to the room's root";
  EXPECT_EQ(first->ThisSortingOrder(), 0);
  EXPECT_EQ(parentOf(second), &seat->transform());
}

// maxCount is left at its default, which sets no limit: five arrivals give a count of 5 and no
// removal. rfind with position 0 matches a prefix only, so each line must begin with "added".
TEST_F(Vessels, ATitleWithoutLimitNeverPushesOut) {
  game::Vessel* rug = vessel("Rug", _MyTitleEnum::rock, {0, 0, 0}, {8, 1});
  Journal j;
  j.watch(rug);
  for (int i = 0; i < 5; ++i) rug->InVessel(thing("T" + std::to_string(i), {float(i) - 2, 0, 0})->transform());
  EXPECT_EQ(rug->itemCount, 5);
  EXPECT_EQ(j.lines.size(), 5u);
  for (const std::string& l : j.lines) EXPECT_EQ(l.rfind("added", 0), 0u) << l;
}

TEST_F(Vessels, EachFullRuleSendsThePushedOutThingItsOwnWay) {
  struct Case {
    SetFull rule;
    Vec3 expectedRest;
    bool backInAVessel;  // toOtherBox: lands on the shelf below, never back in the seat
  };
  // In each row z equals y, as depth follows height. noMove leaves the thing at the seat's point;
  // useGroundLine takes it down to y -1, past the shelf at -0.5 without being caught; useEndPos
  // takes x and y from endPos; toOtherBox makes it look for a vessel again and land on the shelf.
  const Case cases[] = {
      {SetFull::noMove, {0, 1, 1}, false},
      {SetFull::useGroundLine, {0, -1, -1}, false},
      {SetFull::useEndPos, {3, -0.5f, -0.5f}, false},
      {SetFull::toOtherBox, {0, -0.5f, -0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::enumName(c.rule));
    // The seat's point is at y 1; a shelf below it at -0.5 catches a thing that looks again.
    game::Vessel* seat = vessel("Seat", _MyTitleEnum::chair, {0, 1, 0}, {2, 1}, {{0, 1, 0}});
    seat->XPointCount = 1;
    seat->YPointCount = 1;
    seat->maxCount = 1;
    seat->howDoWenSetFull = c.rule;
    // Set for each rule, though only useEndPos may use it: the other rows expect x 0, so a rule
    // that read it by mistake would end at x 3. The point is at the right end of the low shelf and
    // at its height, yet the thing must stay under the room's root.
    seat->endPos = {3, -0.5f, 0};
    game::Vessel* low = shelf("Low", -3, 3, -0.5f);
    TestGoods* first = thing("First", {0, 1.5f, 0});
    TestGoods* second = thing("Second", {0, 1.5f, 0});
    first->HitVessel();
    stepSeconds(0.5);
    ASSERT_EQ(parentOf(first), &seat->transform());
    ASSERT_FLOAT_EQ(y(first), 1.f);
    // First's own drop into the seat may already have been told, so only the increase from here
    // counts.
    const int noticesBefore = first->fallNotices;

    second->HitVessel();
    EXPECT_EQ(parentOf(second), &seat->transform());
    if (c.rule == SetFull::useEndPos) {
      EXPECT_FLOAT_EQ(z(first), -0.5f) << "z takes endPos.y at once";
    }
    stepSeconds(1.5);
    EXPECT_NEAR(x(first), c.expectedRest.x, 1e-4);
    EXPECT_NEAR(y(first), c.expectedRest.y, 1e-4);
    EXPECT_NEAR(z(first), c.expectedRest.z, 1e-4);
    EXPECT_EQ(parentOf(first), c.backInAVessel ? &low->transform() : roomTf());
    EXPECT_EQ(seat->itemCount, 1);
    if (c.rule != SetFull::noMove) {
      EXPECT_EQ(first->fallNotices, noticesBefore + 1) << "its fall was told";
    }
    // The next round builds at the same places; a seat or shelf left over could catch its things.
    for (GameObject* go : {&seat->gameObject(), &low->gameObject(), &first->gameObject(), &second->gameObject()})
      world().destroy(go);
    step();
  }
}

TEST_F(Vessels, UseEndPosBelowFallsWithTheSquareRootDuration) {
  game::Vessel* seat = vessel("Seat", _MyTitleEnum::chair, {0, 3, 0}, {2, 1}, {{0, 3, 0}});
  seat->XPointCount = 1;
  seat->YPointCount = 1;
  seat->maxCount = 1;
  seat->howDoWenSetFull = SetFull::useEndPos;
  seat->endPos = {2, -1, 0};  // 4 below the seat: 0.5 * sqrt(4) = 1 s, x in 0.3 s
  TestGoods* first = thing("First", {0, 3, 0});
  TestGoods* second = thing("Second", {0, 3, 0});
  seat->InVessel(first->transform());
  stepSeconds(0.2);
  seat->InVessel(second->transform());
  // x is done after 18 frames while y still falls. 41 more make 59, one short of the 60 frames of
  // 1 s, and the last one lands it.
  step(framesFor(0.3));
  EXPECT_FLOAT_EQ(x(first), 2.f);
  EXPECT_GT(y(first), -1.f);
  step(framesFor(0.7) - 1);
  EXPECT_GT(y(first), -1.f) << "still falling a frame before 1 s";
  step();
  EXPECT_FLOAT_EQ(y(first), -1.f);
}

TEST_F(Vessels, UseEndPosAboveMovesThereInAFifthOfASecond) {
  game::Vessel* seat = vessel("Seat", _MyTitleEnum::chair, {0, -1, 0}, {2, 1}, {{0, -1, 0}});
  seat->XPointCount = 1;
  seat->YPointCount = 1;
  seat->maxCount = 1;
  seat->howDoWenSetFull = SetFull::useEndPos;
  seat->endPos = {1, 2, 0};
  TestGoods* first = thing("First", {0, -1, 0});
  TestGoods* second = thing("Second", {0, -1, 0});
  seat->InVessel(first->transform());
  // Second arrives in the same frame as First, so First is sent off before its own placement has
  // run, and that placement must not pull it back. The goal is 3 above the seat, hence the fixed
  // 0.2 s, and a rise gives no fall notice.
  seat->InVessel(second->transform());
  step(framesFor(0.2));
  EXPECT_NEAR(x(first), 1.f, 1e-5);
  EXPECT_NEAR(y(first), 2.f, 1e-5);
  EXPECT_NEAR(z(first), 2.f, 1e-5);
  EXPECT_EQ(first->fallNotices, 0);
}

TEST_F(Vessels, HoveringEndsHalfASecondAfterTheLastHoverFrame) {
  auto* v = vessel<CountingVessel>("Box", _MyTitleEnum::shelf, {0, 0, 0}, {2, 1});
  step();
  for (int i = 0; i < 120; ++i) {  // two seconds of hovering
    v->HitSth_Drag();
    step();
  }
  EXPECT_EQ(v->starts, 120);
  EXPECT_EQ(v->ends, 0) << "a continuous hover never ends";
  EXPECT_TRUE(v->counting);
  // The last hover was in the frame before this one: 0.5 s from it is 29 frames from now.
  step(framesFor(0.5) - 2);
  EXPECT_EQ(v->ends, 0);
  // One frame had passed before the 28 above, which makes 29, still inside the wait; two more
  // reach 31, past the 30 of half a second.
  step(2);
  EXPECT_EQ(v->ends, 1);
  EXPECT_FALSE(v->counting);
  step(60);
  EXPECT_EQ(v->ends, 1);
}

TEST_F(Vessels, AVesselSwitchedOffMidHoverCountsAfreshWhenHoveredAgain) {
  auto* v = vessel<CountingVessel>("Box", _MyTitleEnum::shelf, {0, 0, 0}, {2, 1});
  step();
  v->HitSth_Drag();
  step(5);
  v->gameObject().setActive(false);
  EXPECT_FALSE(v->counting);
  v->gameObject().setActive(true);
  v->HitSth_Drag();
  // 31 frames cover the new wait of 30. A surviving old count-down had 25 frames left and would
  // have made ends 2, as would counting the switch-off itself.
  step(framesFor(0.5) + 1);
  EXPECT_EQ(v->ends, 1) << "the new hover ended; the old count-down died with the switch-off";
}

TEST_F(Vessels, UnsetEasingLeavesThePlacedThingWhereItWasReleased) {
  game::Vessel* board = shelf("Board", -2, 2, 0);
  // With no easing the board takes the cup as its child but starts no slide, so x and y stay at
  // the release point. Only z is set, from the board's height of 0 and not from the cup's 2.
  board->putInEase = engine::Ease::Unset;
  TestGoods* cup = thing("Cup", {1.5f, 2, 0});
  cup->HitVessel();
  stepSeconds(1.0);
  EXPECT_EQ(parentOf(cup), &board->transform());
  EXPECT_FLOAT_EQ(x(cup), 1.5f);
  EXPECT_FLOAT_EQ(y(cup), 2.f);
  EXPECT_FLOAT_EQ(z(cup), 0.f) << "depth follows the resting height the board would give";
  EXPECT_EQ(cup->fallNotices, 0);
}

// ---------------------------------------------------------------------------- door titles

class DoorTitles : public DropTest {
 protected:
  // Built switched off, so that the collider and the door title are both in place when the object
  // first becomes active and the title lists itself. Under an inactive parent this waits until the
  // parent is switched on.
  GameObject* door(const std::string& name, Vec3 pos, Transform* parent = nullptr) {
    GameObject* go = world().createObject(name, parent ? &parent->gameObject() : &roomTf()->gameObject());
    go->setActive(false);
    go->transform().setPosition(pos);
    go->addComponent<engine::BoxCollider>()->setSize({2, 3, 1});
    go->addComponent<game::MyTitle>()->Mytitle = _MyTitleEnum::door;
    go->setActive(true);
    return go;
  }
  // Counts entries instead of looking for one, so a collider listed twice shows up as 2.
  static size_t listed(const engine::Collider* c) {
    size_t n = 0;
    for (const auto& h : game::CollOfMyTitle::Titles(_MyTitleEnum::door)) n += h.get() == c;
    return n;
  }
};

TEST_F(DoorTitles, ADoorIsListedOnceWhileActiveAndTakenOutWhenInactive) {
  EXPECT_FALSE(game::DontDestory::AllTitleColl.contains(_MyTitleEnum::door));
  GameObject* d = door("Door", {4, 0, 0});
  auto* coll = d->getComponent<engine::Collider>();
  EXPECT_EQ(listed(coll), 1u);
  step(2);  // start looks again
  EXPECT_EQ(listed(coll), 1u) << "never listed twice";
  d->setActive(false);
  EXPECT_TRUE(game::DontDestory::AllTitleColl.contains(_MyTitleEnum::door)) << "the key stays";
  EXPECT_EQ(listed(coll), 0u);
  d->setActive(true);
  d->setActive(false);
  d->setActive(true);
  EXPECT_EQ(listed(coll), 1u);
  world().destroy(d);
  step();
  EXPECT_TRUE(game::CollOfMyTitle::Titles(_MyTitleEnum::door).empty());
}

TEST_F(DoorTitles, AColliderAddedAfterTheTitleIsListedAtStart) {
  GameObject* go = world().createObject("LateDoor", &roomTf()->gameObject());
  // The object is active and has no collider yet, so the title has nothing to list when it is
  // added; its start looks again and finds the one added below.
  go->addComponent<game::MyTitle>()->Mytitle = _MyTitleEnum::door;
  auto* coll = go->addComponent<engine::BoxCollider>();
  EXPECT_EQ(listed(coll), 0u);
  step();
  EXPECT_EQ(listed(coll), 1u);
}

TEST_F(DoorTitles, OtherTitlesAreNotListedByThemselves) {
  GameObject* go = world().createObject("Shelf", &roomTf()->gameObject());
  go->addComponent<engine::BoxCollider>();
  go->addComponent<game::MyTitle>()->Mytitle = _MyTitleEnum::shelf;
  step();
  EXPECT_TRUE(game::DontDestory::AllTitleColl.empty());
}

TEST_F(DoorTitles, ADoorTitleInsideACharacterIsLeftToTheCharacter) {
  GameObject* chara = world().createObject("Chara", &roomTf()->gameObject());
  chara->setActive(false);
  chara->addComponent<engine::BoxCollider>();
  chara->addComponent<game::Character>();
  // The door sits under an inactive parent, so title and character both wake at the switch-on
  // below, and exactly one of them may list the collider.
  GameObject* d = door("Pocket", {0, 0, 0}, &chara->transform());
  chara->setActive(true);
  step();
  auto* coll = d->getComponent<engine::Collider>();
  EXPECT_EQ(listed(coll), 1u) << "the character lists it once, the title does not add it again";
  chara->setActive(false);
  EXPECT_EQ(listed(coll), 0u);
}

TEST_F(DoorTitles, TheDoorSearchFindsAnUsableDoorContainingTheThing) {
  GameObject* closed = door("Closed", {4, 0, 0});
  GameObject* open = door("Open", {4, 0, 5});
  TestGoods* chara = thing("Walker", {4.5f, 1, -3});
  auto* coll = chara->this_Coll();
  frametest::LogCapture log;
  engine::log::setDebugEnabled(true);  // the house switched diagnostics off
  // Both doors span x 3 to 5 and y -1.5 to 1.5, and the walker at (4.5, 1) is within both, so the
  // switched-off collider alone decides.
  closed->getComponent<engine::Collider>()->setEnabled(false);
  EXPECT_EQ(hit()->_HitDoor(*coll), open->getComponent<engine::Collider>())
      << "a disabled collider is passed over; the depth of the door does not matter";
  EXPECT_TRUE(log.contains("门"));
  open->setActive(false);
  EXPECT_EQ(hit()->_HitDoor(*coll), nullptr);
  // Usable again, so the null below comes from x 8 alone.
  closed->getComponent<engine::Collider>()->setEnabled(true);
  chara->transform().setPosition({8, 1, 0});
  EXPECT_EQ(hit()->_HitDoor(*coll), nullptr) << "outside every door";
}

TEST_F(DoorTitles, TouchingSearchWalksTheKindsInOrder) {
  GameObject* a = door("A", {0, 0, 0});
  GameObject* shelfGo = world().createObject("ShelfTitle", &roomTf()->gameObject());
  shelfGo->addComponent<engine::BoxCollider>()->setSize({2, 2, 2});
  game::CollOfMyTitle::Add(_MyTitleEnum::shelf, *shelfGo->getComponent<engine::Collider>());
  TestGoods* g = thing("Probe", {0.5f, 0, 0});
  // The probe lies in both the door and the shelf, so the order of the list decides. No collider
  // is registered under juiceMachine, and such a kind is passed over without ending the search.
  const std::vector<_MyTitleEnum> shelfFirst{_MyTitleEnum::juiceMachine, _MyTitleEnum::shelf, _MyTitleEnum::door};
  const std::vector<_MyTitleEnum> doorFirst{_MyTitleEnum::door, _MyTitleEnum::shelf};
  EXPECT_EQ(hit()->_HitSthOnDrag(*g->this_Coll(), shelfFirst), shelfGo->getComponent<engine::Collider>());
  EXPECT_EQ(hit()->_HitSthOnDrag(*g->this_Coll(), doorFirst), a->getComponent<engine::Collider>());
  g->transform().setPosition({9, 0, 0});
  EXPECT_EQ(hit()->_HitSthOnDrag(*g->this_Coll(), doorFirst), nullptr);

  GameObject* egg = world().createObject("Egg", &roomTf()->gameObject());
  egg->addComponent<engine::BoxCollider>();
  egg->transform().setPosition({9, 0.5f, 0});
  game::CollOfMyTitle::AddFood(game::FoodEnum(1), *egg->getComponent<engine::Collider>());
  game::CollOfMyTitle::AddFood(game::FoodEnum(1), *egg->getComponent<engine::Collider>());
  EXPECT_EQ(game::CollOfMyTitle::Foods(game::FoodEnum(1)).size(), 1u) << "never listed twice";
  // Kind 2 has nothing listed, so the search goes on to kind 1. The probe at (9, 0) touches the
  // egg at (9, 0.5).
  EXPECT_EQ(hit()->_HitSthOnDrag(*g->this_Coll(), std::vector<game::FoodEnum>{game::FoodEnum(2), game::FoodEnum(1)}),
            egg->getComponent<engine::Collider>());
}

}  // namespace
}  // namespace droptest
