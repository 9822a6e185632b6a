/*
 * Checks how pointer events fed to Input become touches, a primary pointer and camera rays.
 * Presses, moves and releases are queued first, and one step of the world then turns them into the
 * phases that the tests read back, so the order of feeding, stepping and reading matters. The
 * later tests need no step: they set a screen size or a camera and check the conversions between
 * screen, design and world coordinates at once.
 */
#include <gtest/gtest.h>

#include "input_fixture.hpp"

using namespace input_test;

namespace {

using Touches = InputTest;

// `frames` and `expected` run in parallel: entry n of `expected` is the text after the step that
// follows entry n of `frames`. An empty entry in `frames` still steps once, which is how a held or
// delayed phase gets its turn.
struct PhaseCase {
  const char* name;
  std::vector<std::vector<PointerInput>> frames;  // fed before each frame
  Lines expected;                                 // touches after each frame
};

PointerInput D(int f, float x, float y) { return {PointerInput::Kind::Down, f, {x, y}}; }
PointerInput M(int f, float x, float y) { return {PointerInput::Kind::Move, f, {x, y}}; }
PointerInput U(int f, float x, float y) { return {PointerInput::Kind::Up, f, {x, y}}; }
const PointerInput kCancelAll{PointerInput::Kind::CancelAll, 0, {}};

TEST_F(Touches, PhasesFrameByFrame) {
  const PhaseCase cases[] = {
      {"press, hold, move, release",
       {{D(1, 10, 10)}, {}, {M(1, 20, 15)}, {U(1, 20, 15)}, {}},
       {"1:Began(10,10)", "1:Stationary(10,10)", "1:Moved(20,15)d(10,5)", "1:Ended(20,15)", ""}},
      {"a tap inside one frame still shows both ends",
       {{D(1, 5, 5), U(1, 5, 5)}, {}, {}},
       {"1:Began(5,5)", "1:Ended(5,5)", ""}},
      {"moves and release inside the frame of the press wait for the next",
       {{D(1, 0, 0), M(1, 5, 0), M(1, 9, 0), U(1, 9, 0)}, {}},
       {"1:Began(0,0)", "1:Ended(9,0)"}},
      {"several moves in a frame count as the last",
       {{D(1, 0, 0)}, {M(1, 3, 0), M(1, 7, 2)}},
       {"1:Began(0,0)", "1:Moved(7,2)d(7,2)"}},
      {"a move back to the same place is stationary",
       {{D(1, 0, 0)}, {M(1, 4, 0), M(1, 0, 0)}},
       {"1:Began(0,0)", "1:Stationary(0,0)"}},
      {"cancel all ends every finger",
       {{D(1, 1, 1), D(2, 2, 2)}, {kCancelAll}, {}},
       {"1:Began(1,1) 2:Began(2,2)", "1:Cancelled(1,1) 2:Cancelled(2,2)", ""}},
      {"a finger that just began sees its cancel one frame later",
       {{D(1, 1, 1)}, {D(2, 2, 2), kCancelAll}, {}, {}},
       {"1:Began(1,1)", "1:Cancelled(1,1) 2:Began(2,2)", "2:Cancelled(2,2)", ""}},
      {"up of a finger that is not down is ignored; a second down is a move",
       {{U(3, 1, 1)}, {D(1, 0, 0)}, {D(1, 4, 0)}},
       {"", "1:Began(0,0)", "1:Moved(4,0)d(4,0)"}},
      {"the same finger going down again right after its release",
       {{D(1, 0, 0), U(1, 0, 0), D(1, 5, 5)}, {}, {}},
       {"1:Began(0,0)", "1:Ended(0,0)", "1:Began(5,5)"}},
      {"a hovering mouse is no touch", {{M(0, 3, 3)}, {D(0, 3, 3)}}, {"", "0:Began(3,3)"}},
      {"fingers keep the order they went down in",
       {{D(2, 0, 0)}, {D(1, 9, 9)}, {M(2, 1, 0), M(1, 9, 8)}},
       {"2:Began(0,0)", "2:Stationary(0,0) 1:Began(9,9)", "2:Moved(1,0)d(1,0) 1:Moved(9,8)d(0,-1)"}},
  };
  for (const auto& c : cases) {
    World w;
    w.setFixedDelta(1.f / 60);
    Input& in = w.service<Input>();
    Lines got;
    for (const auto& events : c.frames) {
      // All events of an entry go in before the single step, so they share a frame. With a press
      // and a release in one entry the first step shows Began and the second Ended.
      for (const auto& e : events) in.feed(e);
      w.step(0);
      got.push_back(touchesText(in));
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(Touches, StartPositionAndLookupByFinger) {
  input.press(4, {10, 10});
  frame();
  input.move(4, {30, 10});
  frame();
  const Touch* t = input.touch(4);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->startPosition, (Vec2{10, 10}));
  EXPECT_EQ(t->position, (Vec2{30, 10}));
  EXPECT_EQ(input.touch(5), nullptr);
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(Touches, PrimaryPointerFollowsTheFirstFingerUntilItIsLifted) {
  input.move(kMouseFinger, {50, 60});  // hovering mouse
  frame();
  EXPECT_EQ(input.pointerPosition(), (Vec2{50, 60}));
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.pointerFinger(), -1);

  input.press(1, {100, 100});
  frame();
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerFinger(), 1);
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 100}));
  EXPECT_EQ(input.pointerDelta(), (Vec2{0, 0})) << "landing is no movement";

  input.press(2, {500, 500});  // a second finger does not take over
  input.move(1, {100, 130});
  frame();
  EXPECT_FALSE(input.pointerWentDown());
  EXPECT_EQ(input.pointerFinger(), 1);
  EXPECT_EQ(input.pointerDelta(), (Vec2{0, 30})) << "the vertical delta the dial reads";
  input.move(kMouseFinger, {1, 1});  // nor does the hovering mouse move it
  frame();
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 130}));

  input.release(1, {100, 130});
  frame();
  EXPECT_TRUE(input.pointerWentUp());
  EXPECT_FALSE(input.pointerHeld());
  frame();
  EXPECT_FALSE(input.pointerWentUp());
  EXPECT_EQ(input.pointerFinger(), -1) << "finger 2 is still down but went down while 1 was primary";
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 130}));

  input.press(3, {7, 7});
  frame();
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_EQ(input.pointerFinger(), 3);
}

TEST_F(Touches, FrameInputListsWhatWasFedBeforeTheFrame) {
  input.press(1, {1, 1});
  input.release(1, {1, 1});
  frame();
  ASSERT_EQ(input.frameInput().size(), 2u) << "both, although the release is held for the next frame";
  frame();
  EXPECT_TRUE(input.frameInput().empty());
  EXPECT_EQ(touchesText(input), "1:Ended(1,1)");
}

struct DesignCase {
  Vec2 screen;
  DesignPoint design;
  Vec2 expected;
};

TEST_F(Touches, DesignPixelsAreTopLeftAndLetterboxed) {
  const DesignCase cases[] = {
      {{1920, 1080}, {0, 0}, {0, 1080}},      {{1920, 1080}, {1920, 1080}, {1920, 0}},
      {{1920, 1080}, {960, 540}, {960, 540}}, {{1280, 720}, {1920, 0}, {1280, 720}},
      {{1280, 720}, {300, 300}, {200, 520}},  // scale 2/3
      {{1000, 1000}, {0, 0}, {0, 781.25f}},   // bars above and below: scale 1000/1920
      {{2400, 1080}, {0, 1080}, {240, 0}},    // bars left and right
  };
  for (const auto& c : cases) {
    input.setScreenSize(c.screen);
    Vec2 s = input.designToScreen(c.design);
    EXPECT_NEAR(s.x, c.expected.x, 1e-3f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(s.y, c.expected.y, 1e-3f) << c.screen.x << "x" << c.screen.y;
  }
}

// ASSERT_EQ on floats makes this a check of the exact value, so a rounding difference that
// survives both conversions fails it.
TEST_F(Touches, ScreenToDesignAndBackGivesTheSameFloat) {
  for (Vec2 size : {Vec2{1920, 1080}, Vec2{1366, 768}, Vec2{1000, 1000}, Vec2{2400, 1080}}) {
    input.setScreenSize(size);
    // A fixed seed gives the same points on each run, and unsigned overflow in the step below
    // wraps by definition. The remainder keeps x and y from 0 up to, but not including, the screen
    // size.
    uint32_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      float x = float(seed % 100000) / 100000.f * size.x;
      seed = seed * 1664525u + 1013904223u;
      float y = float(seed % 100000) / 100000.f * size.y;
      Vec2 back = input.designToScreen(input.screenToDesign({x, y}));
      ASSERT_EQ(back, (Vec2{x, y})) << size.x << "x" << size.y << " at " << x << "," << y;
    }
  }
}

TEST_F(Touches, BuiltInOrthographicCameraAndAProvidedOne) {
  // The expected origin fits a camera centred on 960, 540 with 100 pixels to a unit: (1060 - 960)
  // / 100 = 1 and (340 - 540) / 100 = -2.
  auto ray = input.screenPointToRay({1060, 340});
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->origin, (Vec3{1, -2, -100}));
  EXPECT_EQ(ray->direction, (Vec3{0, 0, 1}));
  auto s = input.worldToScreen({1, -2, 5});
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, (Vec2{1060, 340}));
  EXPECT_FALSE(input.worldToScreen({0, 0, -200})) << "behind the camera";
  input.setOrthographic({{10, 0}, 50, -10});
  EXPECT_EQ(input.screenPointToRay({960, 540})->origin, (Vec3{10, 0, -10}));
  // At 50 pixels to a unit, 1010 is one unit right of the centre at x 10, giving 11; the second
  // argument is the z of the plane that the ray is carried to.
  EXPECT_EQ(*input.screenToWorld({1010, 540}, 3), (Vec3{11, 0, 3}));

  // A provider takes the place of the built-in camera. Its empty result has to reach the caller
  // through screenToWorld as well as screenPointToRay.
  input.setRayProvider([](Vec2 p) -> std::optional<Ray> {
    if (p.x < 0) return std::nullopt;
    return Ray{{p.x, p.y, 0}, {0, 0, 1}};
  });
  EXPECT_EQ(input.screenPointToRay({3, 4})->origin, (Vec3{3, 4, 0}));
  EXPECT_FALSE(input.screenPointToRay({-1, 4}));
  EXPECT_FALSE(input.screenToWorld({-1, 4}, 0));
}

}  // namespace
