// Edge creeping while a thing is dragged, the follower and the aspect fitter.
#include <string>

#include "game/interaction/CameTaget.hpp"
#include "game/interaction/CameraUtil.hpp"
#include "game/interaction/DragMoveCam.hpp"
#include "touch_fixture.hpp"

namespace touchtest {
namespace {

// Holds the set-up shared by the edge creep tests. Some call DragMove directly to measure one
// step; the held-pointer test goes through real input, so there the toy must stand under the
// finger.
class EdgeCreep : public TouchTest {
 protected:
  /// A draggable toy with its edge creeping on, at world (x, 0).
  game::DragMoveCam* toy(float x) {
    engine::GameObject* go = world().createObject("Toy");
    go->transform().setPosition({x, 0, 0});
    // The pointer's ray needs a collider to hit; without it a press at the toy's place would pick
    // up nothing.
    go->addComponent<engine::BoxCollider>();
    game::DragMoveCam* d = go->addComponent<game::DragMoveCam>();
    d->canMove = true;
    step();  // starts
    return d;
  }
};

// The screen is 1000 pixels wide, so half is 500. The lines lie three quarters of that half to
// either side of the centre: 500 - 375 = 125 and 500 + 375 = 875.
TEST_F(EdgeCreep, TriggerLinesComeFromHalfTheScreenWidth) {
  game::DragMoveCam* d = toy(0);
  EXPECT_FLOAT_EQ(d->CenterX, 500);
  EXPECT_FLOAT_EQ(d->letf, 125);
  EXPECT_FLOAT_EQ(d->right, 875);
  EXPECT_EQ(d->moveCam.get(), camObj) << "the main camera's object";
}

// Past a line the step is 0.1 plus the overshoot divided by half the width. At 950 that is 75 /
// 500 + 0.1 = 0.25, and at 876 it is 1 / 500 + 0.1 = 0.102, so the creep starts with a jump. On
// the line itself, and between the lines, it is zero.
TEST_F(EdgeCreep, EachDragStepMovesTheCameraByHowFarPastTheLineThePointerIs) {
  struct Case {
    float pointerX, step;
  };
  game::DragMoveCam* d = toy(0);
  for (Case c : {Case{950, 0.25f}, Case{1000, 0.35f}, Case{876, 0.102f}, Case{875, 0}, Case{500, 0}, Case{125, 0},
                 Case{124, -0.102f}, Case{50, -0.25f}, Case{0, -0.35f}}) {
    SCOPED_TRACE("pointer at " + std::to_string(c.pointerX));
    // Back to 5 for each case, so steps don't add up and both edges of the view (-3 and 13) stay
    // well inside the bounds at -10 and 30.
    setCamX(5);
    d->DragMove({c.pointerX, 100});
    EXPECT_NEAR(camX() - 5, c.step, 1e-5f);
    EXPECT_EQ(d->MousePos, (engine::Vec2{c.pointerX, 100}));
  }
  // At 1000 the pointer would otherwise move the camera by 0.35.
  d->canMove = false;
  setCamX(5);
  d->DragMove({1000, 100});
  EXPECT_FLOAT_EQ(camX(), 5) << "off while the thing is not dragged";
}

TEST_F(EdgeCreep, APointerHeldAtNinetyFivePercentCreepsAQuarterUnitAFrameUntilTheRoomEnds) {
  setCamX(0.1f);
  // The toy sits under 95 % of the screen's width.
  toy(0.1f + (950 - 500) / kPixelsPerUnit);
  input().press(1, {950, 250});
  step();
  ASSERT_NE(input().pressedObject(1), nullptr);
  // No move is sent after the press: holding still is enough to creep on every frame. The press
  // frame itself adds nothing, so frame 1 ends at 0.35.
  for (int i = 1; i <= 4; ++i) {
    step();
    EXPECT_NEAR(camX(), 0.1f + 0.25f * i, 1e-4f) << "frame " << i << ", moving or not";
  }
  // More than enough frames: from 0.1 it takes 88 steps of 0.25 to reach 22.1, the first value at
  // which camera + 8 is no longer below 30.
  step(100);
  // The last step was taken while the screen's right edge (camera + 8) was still inside the
  // bound at 30, so it ends one step short of a quarter past.
  EXPECT_NEAR(camX(), 22.1f, 1e-3f);
  input().release(1, {950, 250});
  step();
}

TEST_F(EdgeCreep, TheLeftEdgeStopsAtTheLeftBound) {
  setCamX(0);
  game::DragMoveCam* d = toy(0);
  for (int i = 0; i < 100; ++i) d->DragMove({50, 250});
  // Steps of 0.25 from 0 while camera - 8 > -10: the last from -1.75 to -2.
  EXPECT_NEAR(camX(), -2, 1e-3f);
}

// The limits apply to target x plus offset x, not to the target alone: target 0 with offset -1
// gives -1 and ends at -0.3. Strictly between -0.3 and 89.35 the follower keeps its own y and
// takes z from the offset. At or beyond a limit, x is held there, y becomes 0 and z becomes -10.
TEST_F(TouchTest, TheFollowerKeepsToItsTargetInsideTheStrip) {
  struct Case {
    float targetX;
    engine::Vec3 offset;
    float ownY;
    engine::Vec3 want;
  };
  engine::GameObject* target = world().createObject("Target");
  engine::GameObject* follower = world().createObject("Follower");
  auto* f = follower->addComponent<game::CameTaget>();
  f->Target = engine::Handle<engine::GameObject>(target);
  for (Case c : {Case{5, {1, 0, -10}, 2, {6, 2, -10}}, Case{40, {0, 0, 0}, -1, {40, -1, 0}},
                 Case{-0.29f, {0, 0, 3}, 2, {-0.29f, 2, 3}}, Case{-0.3f, {0, 0, 3}, 2, {-0.3f, 0, -10}},
                 Case{0, {-1, 0, 0}, 2, {-0.3f, 0, -10}}, Case{89.35f, {0, 0, 0}, 2, {89.35f, 0, -10}},
                 Case{120, {0, 0, 0}, 2, {89.35f, 0, -10}}}) {
    SCOPED_TRACE("target at " + std::to_string(c.targetX));
    // The 7s must not show up in the result: the target's y and z are not followed.
    target->transform().setPosition({c.targetX, 7, 7});
    f->offset = c.offset;
    // The follower's own y is set afresh, as a case at a limit leaves it at 0.
    follower->transform().setPosition({0, c.ownY, 0});
    step();
    const engine::Vec3 p = follower->transform().position();
    EXPECT_NEAR(p.x, c.want.x, 1e-5f);
    EXPECT_NEAR(p.y, c.want.y, 1e-5f);
    EXPECT_NEAR(p.z, c.want.z, 1e-5f);
  }
}

TEST_F(TouchTest, TheFollowerWithoutATargetStaysAndSaysSo) {
  frametest::LogCapture log;
  engine::GameObject* follower = world().createObject("Follower");
  follower->transform().setPosition({3, 4, 5});
  follower->addComponent<game::CameTaget>();
  step(3);
  EXPECT_EQ(follower->transform().position(), (engine::Vec3{3, 4, 5}));
  EXPECT_TRUE(log.contains("no target"));
}

// The result is half the size times the screen's height / width over the design's, 1080 / 1920 by
// default. For 1000 x 500 and 10.8 that is 5.4 * 0.5 / 0.5625 = 4.8; a square screen gives 9.6.
TEST_F(TouchTest, TheAspectFitterHalvesTheSizeScaledByHowMuchTallerTheScreenIs) {
  struct Case {
    int w, h;
    float size, want;
  };
  engine::log::setDebugEnabled(true);
  for (Case c : {Case{1920, 1080, 5.4f, 2.7f}, Case{1000, 500, 10.8f, 4.8f}, Case{1080, 1080, 10.8f, 9.6f},
                 Case{2340, 1080, 10.8f, 0.5f * 10.8f * (1080.f / 2340.f) / (1080.f / 1920.f)}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    engine::platform::current().setScreenSize(c.w, c.h);
    // A new capture for each case, so lines logged by an earlier one cannot satisfy the checks.
    frametest::LogCapture log;
    engine::GameObject* go = world().createObject("FitCam");
    // Kept inactive while it is built, because the fitting happens on waking and must find the
    // size already set.
    go->setActive(false);
    auto* cam2 = go->addComponent<engine::Camera>();
    cam2->orthographicSize = c.size;
    go->addComponent<game::CameraUtil>();
    go->setActive(true);  // created in the scene: fitted as it wakes
    EXPECT_NEAR(cam2->orthographicSize, c.want, 1e-4f);
    // Three characters of the size as text are compared: "5.4" for 5.4, but "10." for 10.8.
    EXPECT_TRUE(log.contains("aa:" + std::to_string(c.size).substr(0, 3))) << log.text();
    EXPECT_TRUE(log.contains("bb:")) << log.text();
    world().destroy(go);
    step();
  }
}

TEST_F(TouchTest, TheAspectFitterReadsTheDesignResolutionItIsGiven) {
  engine::platform::current().setScreenSize(1000, 500);
  engine::GameObject* go = world().createObject("FitCam");
  go->setActive(false);
  auto* cam2 = go->addComponent<engine::Camera>();
  cam2->orthographicSize = 4;
  auto* fit = go->addComponent<game::CameraUtil>();
  // Width and height must be in place before the object is activated. With 1000 x 500 for both
  // design and screen the ratio is 1, so 4 becomes 2; the default design would give about 1.78.
  fit->width = 1000;
  fit->height = 500;
  go->setActive(true);
  EXPECT_FLOAT_EQ(cam2->orthographicSize, 2) << "a screen of the design's own aspect: only halved";
}

}  // namespace
}  // namespace touchtest
