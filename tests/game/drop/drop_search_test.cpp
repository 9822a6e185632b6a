// Where a released thing goes: the vessel that contains the release point, else the first
// vessel below it, else the ground line.

#include "game/drop/drop_fixture.hpp"

namespace droptest {
namespace {

using DropSearch = DropTest;

// Both boards lie under the release point (0.5, 4), and the upper one at height 2 is met first.
// With onlyInclude it takes just what is released inside its box, so the search goes on to the
// lower board.
TEST_F(DropSearch, ReleasedOverTwoShelvesLandsOnTheUpperUnlessItTakesOnlyThingsInside) {
  for (bool upperOnlyInclude : {false, true}) {
    SCOPED_TRACE(upperOnlyInclude ? "upper onlyInclude" : "plain");
    game::Vessel* upper = shelf("Upper", -2, 2, 2);
    game::Vessel* lower = shelf("Lower", -2, 2, 0);
    upper->onlyInclude = upperOnlyInclude;
    TestGoods* cup = thing("Cup", {0.5f, 4, 0});
    cup->HitVessel();
    game::Vessel* expected = upperOnlyInclude ? lower : upper;
    // Parent and item count change within HitVessel itself, while the movement down to the board
    // takes time and is checked after 1.5 seconds.
    EXPECT_EQ(parentOf(cup), &expected->transform());
    EXPECT_EQ(expected->itemCount, 1);
    EXPECT_EQ((upperOnlyInclude ? upper : lower)->itemCount, 0);
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(y(cup), expected->transform().position().y) << "rests on the board's height point";
    EXPECT_FLOAT_EQ(x(cup), 0.5f);
    // The boards are removed before the next round, or the old upper one would still lie in the
    // way of the new cup.
    for (GameObject* go : {&upper->gameObject(), &lower->gameObject(), &cup->gameObject()}) world().destroy(go);
    step();
  }
}

// When several vessels contain the release point, the order of the thing's hitTitles decides. Both
// title orders are run with both creation orders, so a search that simply took the first hit would
// fail two of the four cases.
TEST_F(DropSearch, InsideTwoVesselsTheFirstTitleOfTheThingWins) {
  struct Case {
    std::vector<_MyTitleEnum> titles;
    bool plateFirstInRay;
    _MyTitleEnum expected;
  };
  const Case cases[] = {
      {{_MyTitleEnum::dish, _MyTitleEnum::rock}, true, _MyTitleEnum::dish},
      {{_MyTitleEnum::dish, _MyTitleEnum::rock}, false, _MyTitleEnum::dish},
      {{_MyTitleEnum::rock, _MyTitleEnum::dish}, true, _MyTitleEnum::rock},
      {{_MyTitleEnum::rock, _MyTitleEnum::dish}, false, _MyTitleEnum::rock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first title " << engine::enumName(c.titles[0]) << ", plate first "
                                    << c.plateFirstInRay);
    // A plate lying on a table top: the release point lies in both boxes. The one whose top
    // is nearer the point is hit first only when the origin is outside; inside, both are at
    // distance 0 and come in the order they were enabled.
    game::Vessel* a = nullptr;
    game::Vessel* b = nullptr;
    if (c.plateFirstInRay) {
      a = vessel("Plate", _MyTitleEnum::dish, {0, 1, 0}, {2, 1});
      b = vessel("Table", _MyTitleEnum::rock, {0, 0.5f, 0}, {6, 3});
    } else {
      b = vessel("Table", _MyTitleEnum::rock, {0, 0.5f, 0}, {6, 3});
      a = vessel("Plate", _MyTitleEnum::dish, {0, 1, 0}, {2, 1});
    }
    // The release point (0, 1) is inside both boxes: the plate reaches from y 0.5 to 1.5, the
    // table from -1 to 2.
    TestGoods* food = thing("Tomato", {0, 1, 0}, {1, 1, 1}, c.titles);
    food->HitVessel();
    game::Vessel* expected = c.expected == _MyTitleEnum::dish ? a : b;
    EXPECT_EQ(parentOf(food), &expected->transform());
    for (GameObject* go : {&a->gameObject(), &b->gameObject(), &food->gameObject()}) world().destroy(go);
    step();
  }
}

// The rug's box reaches from y 1 to 3 and holds the release point at 2, while the board lies below
// at 0. The toy lists shelf before rock, yet title order counts only among vessels that contain
// the point.
TEST_F(DropSearch, AVesselContainingThePointBeatsOneBelowWhateverTheTitleOrder) {
  game::Vessel* rug = vessel("Rug", _MyTitleEnum::rock, {0, 2, 0}, {4, 2});
  game::Vessel* board = shelf("Board", -2, 2, 0);
  TestGoods* toy = thing("Toy", {0, 2, 0}, {1, 1, 1}, {_MyTitleEnum::shelf, _MyTitleEnum::rock});
  toy->HitVessel();
  EXPECT_EQ(parentOf(toy), &rug->transform());
  EXPECT_EQ(board->itemCount, 0);
}

TEST_F(DropSearch, TooNarrowOrTooLowVesselsArePassedOver) {
  struct Case {
    const char* what;
    Vec2 upperSize;
    bool limitWidth, limitHeight;
    bool upperTakes;
  };
  // The thing is 1 x 1: a vessel under 0.8 of that refuses it when it limits that side.
  const Case cases[] = {
      {"narrow, limited", {0.5f, 0.4f}, true, false, false},
      {"narrow, not limited", {0.5f, 0.4f}, false, false, true},
      {"0.8 wide exactly", {0.8f, 0.4f}, true, false, true},
      {"low, height limited", {2.f, 0.4f}, false, true, false},
      {"tall enough, height limited", {2.f, 0.9f}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Vessel* upper = vessel("Upper", _MyTitleEnum::shelf, {0, 2, 0}, c.upperSize, {{0, 2, 0}});
    upper->XPointCount = 1;
    upper->YPointCount = 1;
    upper->limitWidth = c.limitWidth;
    upper->limitHeight = c.limitHeight;
    // A wide board underneath catches the cup when the upper vessel refuses it, which shows that
    // the search carries on past a refusal.
    game::Vessel* lower = shelf("Lower", -3, 3, 0);
    TestGoods* cup = thing("Cup", {0, 4, 0});
    cup->HitVessel();
    EXPECT_EQ(parentOf(cup), c.upperTakes ? &upper->transform() : &lower->transform());
    for (GameObject* go : {&upper->gameObject(), &lower->gameObject(), &cup->gameObject()}) world().destroy(go);
    step();
  }
}

// With no second vessel to fall back on, a refusal ends at the ground line: the cup stays a child
// of the room and falls from 4 to -1.
TEST_F(DropSearch, ANarrowVesselWithNothingElseBelowLeavesTheThingToTheGround) {
  game::Vessel* narrow = vessel("Narrow", _MyTitleEnum::shelf, {0, 2, 0}, {0.5f, 0.4f}, {{0, 2, 0}});
  narrow->limitWidth = true;
  TestGoods* cup = thing("Cup", {0, 4, 0});
  cup->HitVessel();
  EXPECT_EQ(parentOf(cup), roomTf());
  stepSeconds(1.2);
  EXPECT_FLOAT_EQ(y(cup), -1.f) << "fell to the ground line";
}

// The machine's box holds the release point, but its title is not in the toy's list. It neither
// takes the toy nor stops the search from reaching the board below.
TEST_F(DropSearch, VesselsWithTitlesTheThingDoesNotTakeAreIgnored) {
  vessel("Machine", _MyTitleEnum::juiceMachine, {0, 2, 0}, {3, 1});
  game::Vessel* board = shelf("Board", -2, 2, 0);
  TestGoods* toy = thing("Toy", {0, 2, 0}, {1, 1, 1}, {_MyTitleEnum::shelf});
  toy->HitVessel();
  EXPECT_EQ(parentOf(toy), &board->transform());
}

// The ground line ends the search downwards, so a vessel lying lower is not reached from above.
// Containing the release point is tested apart from that: the rug reaches from y -2.2 to -1.8, and
// a release at -2.1 is inside it.
TEST_F(DropSearch, AVesselBelowTheGroundLineTakesOnlyThingsReleasedInsideIt) {
  // The floor line is at y = -1; the rug's top is at -1.8, in front of the line.
  game::Vessel* rug = vessel("Rug", _MyTitleEnum::rock, {0, -2, 0}, {4, 0.4f});
  TestGoods* above = thing("Above", {0, 1, 0});
  above->HitVessel();
  EXPECT_EQ(parentOf(above), roomTf()) << "released above the line: falls to the line, not onto the rug";
  EXPECT_EQ(rug->itemCount, 0);

  TestGoods* inside = thing("Inside", {1, -2.1f, 0});
  inside->HitVessel();
  EXPECT_EQ(parentOf(inside), &rug->transform());
  EXPECT_EQ(rug->itemCount, 1);
}

// The tray takes the title dish, so its own vessel and the holder would both match by title and
// position. They have to be left out, or the tray would become a child of itself or of its own
// child. The board below is what remains.
TEST_F(DropSearch, AThingNeverDropsIntoAVesselItCarries) {
  game::Vessel* board = shelf("Board", -3, 3, 0);
  TestGoods* tray = thing("Tray", {0, 3, 0}, {2, 1, 1}, {_MyTitleEnum::shelf, _MyTitleEnum::dish});
  // The tray's own vessel and a cup holder on it both contain the release point.
  tray->gameObject().addComponent<engine::BoxCollider2D>()->setSize({2, 1});
  tray->gameObject().addComponent<game::Vessel>()->Mytitle = _MyTitleEnum::dish;
  vessel("Holder", _MyTitleEnum::dish, {0, 3, 0}, {1, 1}, {}, &tray->transform());
  tray->HitVessel();
  EXPECT_EQ(parentOf(tray), &board->transform());
}

// wasInVessels holds the colliders of vessels the thing has been in, and the search skips them.
// The list lasts until MyOnTouchDown is raised, so a drop without a new pick-up cannot go back
// into the same vessel.
TEST_F(DropSearch, AVesselItWasPutIntoIsNotChosenAgainUntilItIsPickedUp) {
  game::Vessel* board = shelf("Board", -3, 3, 0);
  // Starting inside the board counts as having been put into it.
  TestGoods* cup = thing("Cup", {0, 0.3f, 0}, {1, 1, 1}, {_MyTitleEnum::shelf, _MyTitleEnum::rock}, &board->transform());
  ASSERT_EQ(cup->wasInVessels.size(), 1u);
  EXPECT_EQ(cup->wasInVessels[0].get(), board->gameObject().getComponent<engine::Collider2D>());
  // Lifted out of the board, as a pick-up would, but without the touch itself.
  cup->transform().setParent(roomTf(), true);
  cup->transform().setPosition({0, 2, 0});
  cup->HitVessel();
  EXPECT_EQ(parentOf(cup), roomTf()) << "the board it was in is skipped: it falls to the ground";
  EXPECT_EQ(board->itemCount, 0);

  cup->MyOnTouchDown.raise();
  EXPECT_TRUE(cup->wasInVessels.empty()) << "a pick-up forgets the vessels";
  // Ends the fall that the first HitVessel began, so that it has no hold on the cup once it is
  // placed by hand for the second drop.
  cup->KillTweens();
  cup->transform().setPosition({0, 2, 0});
  cup->HitVessel();
  EXPECT_EQ(parentOf(cup), &board->transform());
}

// HitVessel starts a delayed routine that raises OnFallDown, and a pick-up has to stop it, or a
// thing held in the hand would report a landing.
TEST_F(DropSearch, APickUpCancelsThePendingFallNotice) {
  TestGoods* ball = thing("Ball", {0, 3, 0});
  ball->HitVessel();  // nothing below: a fall of 4.1 units onto the line
  ASSERT_TRUE(ball->fallDown_Coro);
  // Five frames are a twelfth of a second, so the ball is still falling when it is picked up.
  step(5);
  ball->MyOnTouchDown.raise();
  stepSeconds(1.5);
  EXPECT_EQ(ball->fallNotices, 0);

  // The same drop without a touch. One notice within the same 1.5 seconds shows that the zero
  // above came from the pick-up and not from too short a wait.
  ball->transform().setPosition({0, 3, 0});
  ball->HitVessel();
  stepSeconds(1.5);
  EXPECT_EQ(ball->fallNotices, 1) << "an untouched fall tells once";
}

// The routine belongs to the ground line manager, so it outlives the ball and must check that the
// ball still exists when its time comes.
TEST_F(DropSearch, TheFallNoticeOfADestroyedThingIsDroppedQuietly) {
  TestGoods* ball = thing("Ball", {0, 3, 0});
  ball->HitVessel();
  // The handle is copied out first, as fallDown_Coro goes with the ball when that is destroyed.
  const engine::RoutineHandle notice = ball->fallDown_Coro;
  ASSERT_TRUE(world().routines().isRunning(notice)) << "the notice runs on the ground line manager";
  world().destroy(&ball->gameObject());
  stepSeconds(1.0);  // the notice's time passes with the thing gone
  EXPECT_FALSE(world().routines().isRunning(notice)) << "it ended without touching the thing";
  EXPECT_TRUE(ground()->gameObject().activeInHierarchy());
}

// LastTfReInVessel takes a thing out of its parent and drops it from the given point. The ball
// starts with a tilted parent, a raised sorting order and a running move, and none of these may
// survive.
TEST_F(DropSearch, APushedOutThingIsDroppedAgainFromTheGivenPoint) {
  game::Vessel* board = shelf("Board", 2, 6, 0);
  GameObject* arm = world().createObject("RArm", &roomTf()->gameObject());
  arm->transform().setPosition({3, 2, 0});
  arm->transform().setEulerAngles({0, 0, 15});
  TestGoods* ball = thing("Ball", {3, 2, 0}, {1, 1, 1}, {_MyTitleEnum::shelf}, &arm->transform());
  ball->ThisSortingOrder(30);
  // Left running, this move would pull the ball towards y = 10 for 5 seconds, and it could not
  // rest at 0 after one.
  ball->moveY_Tween = engine::tween::moveY(ball->transform(), 10, 5);
  // The board reaches from x 2 to 6, so it lies under the ball's own x of 3 as well. The final x
  // of 4 shows that the given point was used.
  hit()->LastTfReInVessel(ball->transform(), {4, 2});
  EXPECT_EQ(parentOf(ball), &board->transform()) << "out of the arm, into the shelf under (4, 2)";
  EXPECT_EQ(ball->ThisSortingOrder(), 0);
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(x(ball), 4.f);
  EXPECT_FLOAT_EQ(y(ball), 0.f) << "the old move was killed";
  // For a turn about one axis w is the cosine of half the angle. The arm's 15 degrees would give
  // about 0.991, well outside the tolerance.
  EXPECT_NEAR(ball->transform().rotation().w, 1.f, 1e-5) << "stood upright";
}

// canInTrash has to be set before start() runs, which is when the title is added. It goes to the
// end of the list, so the thing's own titles keep their precedence over trash.
TEST_F(DropSearch, TheThingsTrashTitleIsAddedAtStart) {
  GameObject* go = world().createObject("Can", &roomTf()->gameObject());
  go->addComponent<engine::BoxCollider>();
  auto* g = go->addComponent<TestGoods>();
  g->hitTitles = {_MyTitleEnum::shelf};
  g->canInTrash = true;
  step();
  EXPECT_EQ(g->hitTitles, (std::vector<_MyTitleEnum>{_MyTitleEnum::shelf, _MyTitleEnum::trash}));
}

}  // namespace
}  // namespace droptest
