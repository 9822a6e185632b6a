// The ground line: its height, drops onto it, keeping things inside the room, and how the
// manager gets each room's line.

#include "engine/motion/ease.hpp"
#include "game/drop/drop_fixture.hpp"
#include "game/frame/MyGlobal.hpp"

namespace droptest {
namespace {

using Ground = DropTest;

TEST_F(Ground, HeightIsTheLineThroughTheNeighbouringPoints) {
  setGround({{-10, -1, 0}, {0, 1, 0}, {4, 1, 0}, {6, -2, 0}});
  struct Case {
    float x, height;
  };
  const Case cases[] = {
      {-10, -1}, {-5, 0}, {0, 1}, {2, 1}, {5, -0.5f}, {6, -2},
      {-12, -1.4f},  // left of the first point the first segment goes on
      {7, 0},        // right of the last point the ground counts as 0
  };
  for (const Case& c : cases) EXPECT_NEAR(ground()->PointFromGround({c.x, 5, 0}), c.height, 1e-5) << "x " << c.x;
  setGround({{-10, -1, 0}});
  EXPECT_EQ(ground()->PointFromGround({-10, 0, 0}), 0.f) << "one point is no line";
  setGround({});
  EXPECT_EQ(ground()->PointFromGround({0, 0, 0}), 0.f);
}

TEST_F(Ground, OneUnitAboveTheLineFallsHalfASecondWithABounceAndTellsAtPointFifteen) {
  TestGoods* ball = thing("Ball", {2, 0, 0});  // the line is at -1
  ball->HitVessel();
  EXPECT_FLOAT_EQ(z(ball), -1.f) << "the depth of the landing place at once";
  step(framesFor(0.15) - 1);
  EXPECT_EQ(ball->fallNotices, 0);
  step();
  EXPECT_EQ(ball->fallNotices, 1);
  step(framesFor(0.25) - framesFor(0.15));
  EXPECT_NEAR(y(ball), 0.f - engine::ease::outBounce(0.5f), 1e-4) << "out-bounce, half way";
  step(framesFor(0.25) - 1);
  EXPECT_GT(y(ball), -1.f);
  step();
  EXPECT_FLOAT_EQ(y(ball), -1.f);
  EXPECT_FLOAT_EQ(x(ball), 2.f);
  EXPECT_EQ(ball->ThisSortingOrder(), 0);
  EXPECT_EQ(ball->fallNotices, 1);
}

// On the floor (in front of the ground line, or on it) a thing stays at the height it was let
// go at: the search's lift above its feet is not a place to rest, or every tap would raise it.
TEST_F(Ground, OnTheFloorAThingStaysWhereItIsLetGo) {
  struct Case {
    const char* what;
    float y;
  };
  for (Case c : {Case{"in front of the line", -2.f}, Case{"on the line", -1.f}, Case{"a twentieth in front", -1.05f}}) {
    SCOPED_TRACE(c.what);
    TestGoods* ball = thing("Ball", {2, c.y, 0});
    ball->ThisSortingOrder(500);
    ball->HitVessel();
    EXPECT_FLOAT_EQ(y(ball), c.y);
    EXPECT_FLOAT_EQ(z(ball), c.y) << "depth from the height";
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(y(ball), c.y);
    EXPECT_FLOAT_EQ(x(ball), 2.f);
    EXPECT_EQ(ball->fallNotices, 0) << "no fall";
    EXPECT_EQ(ball->ThisSortingOrder(), 0);
    // Let go again and again where it stands: it never creeps up the floor.
    for (int i = 0; i < 5; ++i) {
      ball->HitVessel();
      stepSeconds(0.3);
    }
    EXPECT_FLOAT_EQ(y(ball), c.y);
    world().destroy(&ball->gameObject());
    step();
  }
}

// A thing let go on the floor area sticking out of the room, or below the lowest place a
// thing may rest, is brought back inside.
TEST_F(Ground, OnTheFloorAThingLetGoOutsideTheRoomIsBroughtBackIn) {
  struct Case {
    const char* what;
    Vec3 at;
    float x, y;  // where it comes to rest
  };
  const float left = roomtest::kLeftX, right = roomtest::kRightX;
  const Case cases[] = {
      {"half out on the left", {left + 0.2f, -2, 0}, left + 0.5f, -2},
      {"half out on the right", {right - 0.1f, -2.5f, 0}, right - 0.5f, -2.5f},
      {"below the bottom", {0, roomtest::kBottomY - 0.4f, 0}, 0, roomtest::kBottomY},
      {"out at a corner", {left, roomtest::kBottomY - 1, 0}, left + 0.5f, roomtest::kBottomY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGoods* ball = thing("Ball", c.at);  // 1 wide
    ball->HitVessel();
    stepSeconds(0.5);
    EXPECT_NEAR(x(ball), c.x, 1e-4f);
    EXPECT_NEAR(y(ball), c.y, 1e-4f);
    world().destroy(&ball->gameObject());
    step();
  }
}

TEST_F(Ground, RightOfTheLastPointTheFloorIsAtZeroAboveTheRoomsBottom) {
  setGround({{-10, -1, 0}, {5, -1, 0}});
  TestGoods* ball = thing("Ball", {8, 2, 0});
  ball->HitVessel();
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(y(ball), 0.f);
  // Where the line is lower than the room's bottom (-3), the bottom holds.
  setGround({{-10, -5, 0}, {10, -5, 0}});
  ball->transform().setPosition({0, 0, 0});
  ball->HitVessel();
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(y(ball), roomtest::kBottomY);
}

TEST_F(Ground, HalfOutsideTheLeftBoundItSlidesBackWhileFalling) {
  TestGoods* ball = thing("Ball", {roomtest::kLeftX, 2, 0});  // 1 wide: half of it outside
  ball->HitVessel();
  step(framesFor(0.15));
  EXPECT_GT(x(ball), roomtest::kLeftX);
  EXPECT_LT(x(ball), roomtest::kLeftX + 0.5f);
  step(framesFor(0.15));
  EXPECT_FLOAT_EQ(x(ball), roomtest::kLeftX + 0.5f) << "inside after 0.3 s";
  EXPECT_GT(y(ball), -1.f) << "still falling";
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(y(ball), -1.f);
  EXPECT_FLOAT_EQ(x(ball), roomtest::kLeftX + 0.5f);
}

TEST_F(Ground, ADropStandsTheThingUpright) {
  TestGoods* ball = thing("Ball", {0, 1, 0});
  ball->transform().setEulerAngles({0, 0, 30});
  ball->HitVessel();
  stepSeconds(0.5);
  EXPECT_NEAR(ball->transform().rotation().w, 1.f, 1e-5);
}

TEST_F(Ground, TheRegistryHandsTheManagerEachShownRoomsLine) {
  ground();
  ASSERT_TRUE(game::MyGlobal::InitGroundLine);
  world().setFixedDelta(roomtest::kStep);
  switchTo(game::SceneNameType::Space_Room);
  Transform* spaceLine = room(game::SceneNameType::Space_Room)->transform().find("GroundLine");
  EXPECT_EQ(ground()->GroundLine.get(), &spaceLine->gameObject());
  EXPECT_TRUE(ground()->groundPoint.empty()) << "the test Space room's line has no points";
}

TEST_F(Ground, ARoomShownBeforeTheManagerExistsStillReachesIt) {
  Transform* line = roomTf()->find("GroundLine");
  // Gone (its object destroyed): the hook, kept by the registry, makes a new one.
  world().destroy(&ground()->gameObject());
  step();
  ASSERT_EQ(game::MonoSingleton<game::MyGroundLine>::TryInstance(), nullptr);
  game::MyGlobal::InitGroundLine(line->gameObject());
  game::MyGroundLine* fresh = game::MonoSingleton<game::MyGroundLine>::TryInstance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GroundLine.get(), &line->gameObject());
  EXPECT_EQ(fresh->groundPoint.size(), 2u);

  // Made after the room was announced, with no hook set: it takes the shown room's line.
  world().destroy(&fresh->gameObject());
  step();
  game::MyGlobal::InitGroundLine = nullptr;
  EXPECT_EQ(ground()->GroundLine.get(), &line->gameObject());
  EXPECT_NEAR(ground()->PointFromGround({3, 0, 0}), -1.f, 1e-6);
}

TEST_F(Ground, SetPosGivesTheDepthOfTheHeight) {
  GameObject* photo = world().createObject("Photo", &roomTf()->gameObject());
  photo->transform().setPosition({1, -2.5f, 7});
  game::SetZPos::SetPos(photo->transform());
  EXPECT_EQ(photo->transform().position(), (Vec3{1, -2.5f, -2.5f}));
}

}  // namespace
}  // namespace droptest
