// Where in a vessel a thing comes to rest: along its x points, at the height of its y points
// (one level, a slope or a floor outline), and the depth and drawing order that follow.

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/Character.hpp"
#include "game/drop/drop_fixture.hpp"

namespace droptest {
namespace {

using Placement = DropTest;

// With two x points the resting x stays half the thing's width inside both of them, with no
// further margin. The cup is 1 wide, so the points at -1 and 3 leave the range -0.5 to 2.5.
TEST_F(Placement, TwoXPointsClampTheThingInsideTheBoard) {
  struct Case {
    float releaseX, restX;
  };
  // The box is 14 wide around x 1, from -6 to 8, so the releases at 5 and -4 still find the board
  // and only the points move the cup. The release at 1 is already in range and must not shift.
  const Case cases[] = {{5, 2.5f}, {-4, -0.5f}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.releaseX);
    // Points at x -1 and 3; the board's box reaches past them.
    game::Vessel* board = vessel("Board", _MyTitleEnum::shelf, {1, 0, 0}, {14, 0.4f}, {{-1, 0, 0}, {3, 0, 0}});
    board->XPointCount = 2;
    board->YPointCount = 1;
    TestGoods* cup = thing("Cup", {c.releaseX, 2, 0});  // 1 wide
    cup->HitVessel();
    ASSERT_EQ(parentOf(cup), &board->transform());
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(x(cup), c.restX);
    EXPECT_FLOAT_EQ(y(cup), 0.f);
    // The board and the cup go, and a step runs, before the next case builds its own board in the
    // same place; a leftover board could otherwise take the next cup.
    world().destroy(&board->gameObject());
    world().destroy(&cup->gameObject());
    step();
  }
}

// The width that keeps a thing between the x points comes from the RectTransform for a Character.
// Its 3 wide rectangle stops it at 1.5; its 1 wide box would let it go on to 2.5.
TEST_F(Placement, ACharacterIsMeasuredByItsUiRectangle) {
  game::Vessel* board = vessel("Board", _MyTitleEnum::rock, {1, 0, 0}, {14, 0.4f}, {{-1, 0, 0}, {3, 0, 0}});
  board->XPointCount = 2;
  board->YPointCount = 1;
  GameObject* go = world().createObject("Doll", &roomTf()->gameObject());
  go->addComponent<engine::BoxCollider>();  // 1 wide
  go->addComponent<engine::RectTransform>()->setSizeDelta({3, 4});
  auto* doll = go->addComponent<game::Character>();
  doll->hitTitles = {_MyTitleEnum::rock};
  // Placed only after the rectangle is added, since adding one can change the position the object
  // had.
  go->transform().setPosition({5, 2, 0});
  step();
  doll->HitVessel();
  ASSERT_EQ(doll->transform().parent(), &board->transform());
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(x(doll), 3.f - 1.5f) << "half of the 3 wide rectangle, not of the 1 wide box";
}

// XPointCount selects the rule for x, and the points are deliberately out of order: one point
// means the first in the list (3), while a range starts at the lowest value (-1). For three points
// the low bound is -1 + 0.01 + half the width, so -0.49 for a width of 1. A width of 5 gives 1.51,
// which is past what the high end allows, and then the low bound wins.
TEST_F(Placement, TheXPointCountChoosesHowXIsFound) {
  struct Case {
    const char* what;
    int xCount;
    float width;  // of the thing
    float restX;
  };
  // Points at x 3, -1, 1 (in that order), the vessel itself at x 0.5; released at x -4.
  const Case cases[] = {
      {"none: the vessel's x", 0, 1, 0.5f},
      {"one: the first point", 1, 1, 3},
      {"negative: where it was released", -1, 1, -4},
      {"three: lowest point + 0.01 + half width", 3, 1, -0.49f},
      {"three, thing wider than the range: the low bound", 3, 5, 1.51f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The box spans x -9.5 to 10.5, so the release at -4 is over the bench in each case, though it
    // lies left of all three points.
    game::Vessel* v =
        vessel("Bench", _MyTitleEnum::rock, {0.5f, 0, 0}, {20, 1}, {{3, 0, 0}, {-1, 0, 0}, {1, 0, 0}});
    v->XPointCount = c.xCount;
    v->YPointCount = 0;
    TestGoods* toy = thing("Toy", {-4, 1, 0}, {c.width, 1, 1}, {_MyTitleEnum::rock});
    toy->HitVessel();
    ASSERT_EQ(parentOf(toy), &v->transform());
    stepSeconds(1.0);
    EXPECT_NEAR(x(toy), c.restX, 1e-5);
    EXPECT_FLOAT_EQ(y(toy), 0.f) << "no height points: the vessel's height";
    world().destroy(&v->gameObject());
    world().destroy(&toy->gameObject());
    step();
  }
}

// Between two height points the resting height is interpolated at the x where the thing comes to
// rest. The points are (0, 1) and (4, 3), so x 2 is half way and gives 1 + 0.5 * 2 = 2. The x
// range for a 1 wide cup is 0.5 to 3.5 and leaves x alone.
TEST_F(Placement, TwoHeightPointsMakeASlope) {
  game::Vessel* top = vessel("Top", _MyTitleEnum::rock, {2, 2, 0}, {4, 2}, {{0, 1, 0}, {4, 3, 0}});
  top->XPointCount = 2;
  top->YPointCount = 2;
  TestGoods* cup = thing("Cup", {2, 3.5f, 0});
  cup->HitVessel();
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(x(cup), 2.f);
  EXPECT_FLOAT_EQ(y(cup), 2.f);
  EXPECT_FLOAT_EQ(z(cup), 2.f) << "without sorting groups the world depth is the height";
}

// The fall lasts half the square root of the height, so 4 units take 1 s, just twice as long as 1
// unit. The checks one frame before and on the frame pin both the notice and the landing to a
// single step.
TEST_F(Placement, FallsTakeTheSquareRootTimeAndTellAtThreeTenths) {
  game::Vessel* board = shelf("Board", -2, 2, 0);
  TestGoods* cup = thing("Cup", {0, 4, 0});
  cup->HitVessel({0, 4});  // 4 above the board
  ASSERT_EQ(parentOf(cup), &board->transform());
  step(framesFor(0.3) - 1);
  EXPECT_EQ(cup->fallNotices, 0);
  step();
  EXPECT_EQ(cup->fallNotices, 1);
  // The 0.3 s already stepped count towards the fall, so 0.7 s remain.
  step(framesFor(0.7) - 1);
  EXPECT_GT(y(cup), 0.f) << "a fall of 4 takes 1 s";
  step();
  EXPECT_FLOAT_EQ(y(cup), 0.f);
}

// A release inside the box but under the resting height moves up instead of falling: from -0.4 to
// 0.5 in 0.1 s. The notice belongs to falls, so it must still be missing long after the rise has
// ended.
TEST_F(Placement, BelowItsRestingHeightAThingRisesInATenthWithoutANotice) {
  game::Vessel* rug = vessel("Rug", _MyTitleEnum::rock, {0, 0, 0}, {4, 2}, {{0, 0.5f, 0}});
  rug->YPointCount = 1;
  TestGoods* toy = thing("Toy", {0, -0.4f, 0}, {1, 1, 1}, {_MyTitleEnum::rock});
  toy->HitVessel();
  ASSERT_EQ(parentOf(toy), &rug->transform());
  step(framesFor(0.1) - 1);
  EXPECT_LT(y(toy), 0.5f);
  step();
  EXPECT_FLOAT_EQ(y(toy), 0.5f);
  stepSeconds(0.5);
  EXPECT_EQ(toy->fallNotices, 0);
}

TEST_F(Placement, SortingGroupsGiveAnOrderAndALocalDepthFromTheHeight) {
  // The vessel's parent carries the sorting group; the board rests 0.25 below the vessel.
  GameObject* cabinet = world().createObject("Cabinet", &roomTf()->gameObject());
  // The group sits on the vessel's parent, not on the vessel, so the drop has to look further up
  // than the vessel itself to find it.
  cabinet->addComponent<engine::SortingGroup>();
  game::Vessel* v = vessel("Board", _MyTitleEnum::shelf, {0, 1, 0}, {4, 1}, {{-2, 0.75f, 0}, {2, 0.75f, 0}},
                           &cabinet->transform());
  v->XPointCount = 2;
  v->YPointCount = 2;
  TestGoods* cup = thing("Cup", {0.5f, 3, 0});
  cup->HitVessel();
  // Order and depth are set at the drop itself, before a frame of the fall has run. Both follow
  // from the resting height relative to the vessel: 0.75 - 1 = -0.25.
  EXPECT_EQ(cup->ThisSortingOrder(), 1025);
  // The depth is local to the vessel, which is now the parent: -0.25 / 30 = -0.00833, and 0.5 less
  // is -0.50833. The next line holds the same result as a plain number.
  EXPECT_NEAR(cup->transform().localPosition().z, -0.25f / 30.f - 0.5f, 1e-6);
  EXPECT_NEAR(cup->transform().localPosition().z, -0.50833f, 5e-6);
  stepSeconds(1.5);
  EXPECT_FLOAT_EQ(y(cup), 0.75f);
}

// The lowering needs both the chair title and a UiImage: the seat point at 1 then gives a rest at
// 0.5. With either one missing the thing rests on the point itself.
TEST_F(Placement, AThingWithAUiImageSitsHalfAUnitLowerOnAChairOnly) {
  struct Case {
    _MyTitleEnum title;
    bool uiImage;
    float restY;
  };
  const Case cases[] = {
      {_MyTitleEnum::chair, true, 0.5f},
      {_MyTitleEnum::chair, false, 1.f},
      {_MyTitleEnum::shelf, true, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << engine::enumName(c.title) << " ui " << c.uiImage);
    GameObject* group = world().createObject("Group", &roomTf()->gameObject());
    group->addComponent<engine::SortingGroup>();
    // The point is 0.25 below the vessel (1 against 1.25), the same distance as in the sorting
    // group test above, hence the same order of 1025. Taken from the lowered rest, the distance
    // would be 0.75.
    game::Vessel* seat = vessel("Seat", c.title, {0, 1.25f, 0}, {2, 1}, {{0, 1, 0}}, &group->transform());
    seat->XPointCount = 1;
    seat->YPointCount = 1;
    TestGoods* doll = thing("Doll", {0, 3, 0}, {1, 1, 1}, {c.title});
    if (c.uiImage) {
      doll->gameObject().addComponent<engine::UiImage>();
      doll->transform().setPosition({0, 3, 0});  // the new rectangle took the position over
    }
    doll->HitVessel();
    EXPECT_EQ(doll->ThisSortingOrder(), 1025) << "order of the seat point, not of the lowered rest";
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(y(doll), c.restY);
    world().destroy(group);
    world().destroy(&doll->gameObject());
    step();
  }
}

// Four height points are read as a closed outline whose edges bound a floor area, not as a level
// or a slope. A thing can then rest anywhere between the lower and the upper edge.
class Outline : public DropTest {
 protected:
  /// A floor area from x -4 to 4 and y -2 to 0, listed lower edge first, in a 2D box that
  /// also covers the space around it.
  game::Vessel* floorArea(int xCount = 2) {
    // The box covers x -8 to 8 and y -5 to 1, so a drop beside or below the outline can still find
    // this vessel.
    game::Vessel* v = vessel("Floor", _MyTitleEnum::rock, {0, -2, 0}, {16, 6},
                             {{-4, -2, 0}, {4, -2, 0}, {4, 0, 0}, {-4, 0, 0}});
    v->XPointCount = xCount;
    v->YPointCount = 4;
    return v;
  }
};

// At x 1 the outline has edges at -2 and at 0. Coming from 3, the toy stops at the upper one and
// does not fall through to the lower.
TEST_F(Outline, AboveTheAreaAThingFallsOntoItsTopEdge) {
  floorArea();
  TestGoods* toy = thing("Toy", {1, 3, 0}, {1, 1, 1}, {_MyTitleEnum::rock});
  toy->HitVessel();
  stepSeconds(1.5);
  EXPECT_FLOAT_EQ(y(toy), 0.f);
  EXPECT_FLOAT_EQ(z(toy), 0.f);
  EXPECT_EQ(toy->fallNotices, 1);
}

TEST_F(Outline, InsideTheAreaItStaysAtItsReleaseHeight) {
  game::Vessel* v_ = floorArea();
  TestGoods* toy = thing("Toy", {1, -1.1f, 0}, {1, 1, 1}, {_MyTitleEnum::rock});
  toy->HitVessel();  // searched from -1.0, placed from its feet
  stepSeconds(0.5);
  EXPECT_NEAR(y(toy), -1.1f, 1e-5) << "where it was let go, not the search's lift higher";
  EXPECT_NEAR(z(toy), -1.1f, 1e-5);
  // A drop point given outright is the release height.
  v_->InVessel(toy->transform(), {1, -1.3f, 0});
  stepSeconds(0.5);
  EXPECT_NEAR(y(toy), -1.3f, 1e-5);
}

// InVessel is called directly, without a search. The point at -3 is under both edges, so the toy
// goes up to the nearer one at -2.
TEST_F(Outline, BelowTheAreaItIsLiftedOntoTheLowerEdge) {
  game::Vessel* v = floorArea();
  TestGoods* toy = thing("Toy", {1, -3, 0}, {1, 1, 1}, {_MyTitleEnum::rock});
  v->InVessel(toy->transform(), {1, -3, 0});
  stepSeconds(0.5);
  EXPECT_FLOAT_EQ(y(toy), -2.f);
  float yGround = 0;
  // The result is false for a point under the outline and true for one above it; the height to
  // rest at comes back through yGround.
  EXPECT_FALSE(hit()->GreaterThan2Point({1, -3, 0}, *v, yGround));
  EXPECT_TRUE(hit()->GreaterThan2Point({1, 3, 0}, *v, yGround));
  EXPECT_FLOAT_EQ(yGround, 0.f);
}

TEST_F(Outline, WithNoEdgeUnderTheThingItRestsOnTheGroundLineNotOutOfTheRoom) {
  struct Case {
    const char* what;
    int xCount;
    float width;
    float releaseX;
  };
  // In the first case x stays at 6, right of the outline's end at 4 but inside the box. In the
  // second the low bound is -4 + 0.01 + 8.5 = 4.51, so the width alone carries the toy past the
  // end.
  const Case cases[] = {
      {"released beside the area, x free", -1, 1, 6},
      {"wider than the area: its x ends past the outline", 3, 17, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Vessel* v = floorArea(c.xCount);
    TestGoods* toy = thing("Toy", {c.releaseX, 1, 0}, {c.width, 1, 1}, {_MyTitleEnum::rock});
    toy->HitVessel();
    ASSERT_EQ(parentOf(toy), &v->transform());
    stepSeconds(1.5);
    // A search for an edge that finds none must not leave an infinite or undefined height behind.
    EXPECT_TRUE(std::isfinite(y(toy)));
    EXPECT_FLOAT_EQ(y(toy), -1.f) << "the ground line's height";
    EXPECT_FLOAT_EQ(z(toy), -1.f);
    world().destroy(&v->gameObject());
    world().destroy(&toy->gameObject());
    step();
  }
}

TEST_F(Outline, AnOutlineWithTooFewPointsAlsoFallsBackToTheGround) {
  game::Vessel* v = floorArea();
  v->YPointCount = 7;  // more than its children
  float yGround = 0;
  hit()->GreaterThan2Point({20, 3, 0}, *v, yGround);
  EXPECT_FLOAT_EQ(yGround, 0.f) << "right of the ground line's last point the floor is at 0";
  // With no usable points even x 2, which is inside the outline, gets the ground line's height.
  v->YPointCount = -1;
  hit()->GreaterThan2Point({2, 3, 0}, *v, yGround);
  EXPECT_FLOAT_EQ(yGround, -1.f);
  hit()->GreaterThan2Point({2, -2.5f, 0}, *v, yGround);
  EXPECT_FLOAT_EQ(yGround, -2.5f) << "never above the point itself";
}

}  // namespace
}  // namespace droptest
