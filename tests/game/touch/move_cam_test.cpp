// Scrolling the room under a finger: one to one inside the range, the rubber band past its
// ends, the bounce back, the glide after a swipe, and who owns the scroll.
#include <string>
#include <vector>

#include "game/frame/MyEvent.hpp"
#include "touch_fixture.hpp"

namespace touchtest {
namespace {

class Scroll : public TouchTest {
 protected:
  /// Puts the camera at `x`, lays a finger on empty space at reference x 0 and moves it by
  /// each of `steps` (world units) in one frame each; returns the camera x and the factor
  /// after every step.
  void drag(float x, const std::vector<float>& steps) {
    setCamX(x);
    fingerX = 0;
    input().press(kFinger, ref(fingerX));
    step();
    ASSERT_EQ(moveCam()->fingerID, kFinger);
    xs.clear();
    scales.clear();
    for (float s : steps) {
      fingerX += s;
      input().move(kFinger, ref(fingerX));
      step();
      xs.push_back(camX());
      scales.push_back(moveCam()->moveScale);
    }
  }
  /// Lifts the finger where it is.
  void lift() {
    input().release(kFinger, ref(fingerX));
    step();
  }
  /// Ends whatever runs, for the next case.
  void reset() {
    moveCam()->camTween.kill();
    moveCam()->moveScale = 1;
  }

  static constexpr int kFinger = 5;
  float fingerX = 0;
  std::vector<float> xs, scales;
};

TEST_F(Scroll, TheCameraFollowsTheFingerAndResistsPastEitherEnd) {
  struct Case {
    const char* what;
    float startX;
    std::vector<float> steps, xs, scales;
  };
  const float third = 0.1f / 1.5f;  // half a unit out
  const std::vector<Case> cases = {
      {"inside: one to one", 5, {1.5f, -3, 0}, {3.5f, 6.5f, 6.5f}, {1, 1, 1}},
      // The first pull still moves 1:1, then 0.1 / (1 + 1) = 0.05 per unit, never past one
      // unit out; moving back is free again.
      {"left end", kSoftMin, {1, 1, -1, -1}, {-3, -3, -2.95f, -1.95f}, {0.05f, 0.05f, 1, 1}},
      {"right end", kSoftMax, {-1, -1, 1, 1}, {23, 23, 22.95f, 21.95f}, {0.05f, 0.05f, 1, 1}},
      {"half a unit out", kSoftMin, {0.5f, 1}, {-2.5f, -2.5f - third}, {third, 0.1f / (0.5f + third + 1)}},
      {"a pull that would go far stops one unit out", kSoftMin, {4}, {-3}, {0.05f}},
      {"stopping out there lifts the resistance", kSoftMin, {1, 0}, {-3, -3}, {0.05f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drag(c.startX, c.steps);
    ASSERT_EQ(xs.size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      EXPECT_NEAR(xs[i], c.xs[i], 1e-4f);
      EXPECT_NEAR(scales[i], c.scales[i], 1e-5f);
    }
    EXPECT_FLOAT_EQ(camObj->transform().position().y, 0) << "sideways only";
    EXPECT_FLOAT_EQ(camObj->transform().position().z, -10);
    lift();
    reset();
  }
}

TEST_F(Scroll, ReleasedPulledOutItBouncesBackInAFifthOfASecond) {
  struct Case {
    const char* what;
    float startX, pull, end;
  };
  for (Case c : {Case{"left", kSoftMin, 1, kSoftMin}, Case{"right", kSoftMax, -1, kSoftMax},
                 Case{"left, finger stopped first", kSoftMin, 1, kSoftMin}}) {
    SCOPED_TRACE(c.what);
    std::vector<float> steps = {c.pull};
    if (std::string(c.what).find("stopped") != std::string::npos) steps.push_back(0);
    drag(c.startX, steps);
    const float out = camX();
    ASSERT_NEAR(std::fabs(out - c.end), 1, 1e-4f);
    lift();
    ASSERT_TRUE(moveCam()->camTween.isActive());
    EXPECT_FLOAT_EQ(moveCam()->camTween.duration(), 0.2f);
    EXPECT_FLOAT_EQ(moveCam()->moveScale, 1);
    step(framesFor(0.1));
    EXPECT_GT(std::fabs(camX() - c.end), 0.01f) << "on its way";
    EXPECT_LT(std::fabs(camX() - c.end), 1.f);
    step(framesFor(0.1) + 1);
    EXPECT_FLOAT_EQ(camX(), c.end);
    EXPECT_FALSE(moveCam()->camTween.isActive());
    reset();
  }
}

TEST_F(Scroll, ASwipeGlidesFiveTimesItsLastStepOverThatStepTimesAThirdOfASecond) {
  struct Case {
    const char* what;
    float startX;
    std::vector<float> steps;
    float glideTo, seconds;
  };
  for (const Case& c : {
           // The last step moved the camera 2 right: 10 further, over 0.6 s.
           Case{"swipe", 5, {-1, -2}, 18, 0.6f},
           Case{"swipe the other way", 15, {2}, 3, 0.6f},
           Case{"clamped to the range", 15, {-2}, kSoftMax, 0.6f},
           // Pulled out and moved back in: a glide, not a bounce.
           Case{"moved back in after a pull", kSoftMin, {1, -0.5f}, -2.975f + 2.5f, 0.15f},
       }) {
    SCOPED_TRACE(c.what);
    drag(c.startX, c.steps);
    const float released = camX();
    lift();
    ASSERT_TRUE(moveCam()->camTween.isActive());
    EXPECT_NEAR(moveCam()->camTween.duration(), c.seconds, 1e-5f);
    EXPECT_FLOAT_EQ(camX(), released) << "the glide starts in the next frame";
    step(framesFor(c.seconds) + 1);
    EXPECT_NEAR(camX(), c.glideTo, 1e-4f);
    EXPECT_FALSE(moveCam()->camTween.isActive());
    reset();
  }
}

TEST_F(Scroll, TheGlideDoesNotDependOnWhetherTheScrollerOrTheTouchFrameRunsFirst) {
  for (bool scrollerFirst : {true, false}) {
    SCOPED_TRACE(scrollerFirst ? "scroller first" : "touch frame first");
    // New managers, made in the order asked for (the frame updates them in that order).
    world().destroy(&frame()->gameObject());
    world().destroy(&moveCam()->gameObject());
    step();
    if (scrollerFirst) world().createObject("MoveCam")->addComponent<game::MoveCam>();
    world().createObject("TouchFrame")->addComponent<game::TouchFrame>();
    if (!scrollerFirst) world().createObject("MoveCam")->addComponent<game::MoveCam>();
    step();
    drag(5, {-1, -2});
    lift();  // the lift repeats the finger's last point
    EXPECT_FLOAT_EQ(moveCam()->disBetweenFrame, 2);
    ASSERT_TRUE(moveCam()->camTween.isActive());
    step(framesFor(0.6) + 1);
    EXPECT_NEAR(camX(), 18, 1e-4f);
    reset();
  }
}

TEST_F(Scroll, AFingerThatStoppedDoesNotGlide) {
  drag(5, {-2, 0});
  ASSERT_FLOAT_EQ(camX(), 7);
  lift();
  EXPECT_FALSE(moveCam()->camTween.isActive());
  step(30);
  EXPECT_FLOAT_EQ(camX(), 7);
}

// A swipe just before a door is tapped: the next room is shown (and its camera placed) while
// the glide would still run toward a point of the room left. It stops there.
TEST_F(Scroll, ARoomShownStopsAGlideOrBounceFromTheRoomBefore) {
  for (bool bounce : {false, true}) {
    SCOPED_TRACE(bounce ? "bounce" : "glide");
    if (bounce)
      drag(kSoftMax, {-1});  // pulled past the right end: released, it bounces back
    else
      drag(5, {-3});
    lift();
    ASSERT_TRUE(moveCam()->camTween.isActive());
    step(2);
    setCamX(1.5f);  // where the room shown puts the camera
    game::MonoSingleton<game::MyEvent>::Instances()->_LoadSceneDone(game::SceneNameType::Ocean_Room);
    EXPECT_FALSE(moveCam()->camTween.isActive());
    step(60);
    EXPECT_FLOAT_EQ(camX(), 1.5f);
    reset();
  }
}

TEST_F(Scroll, ANewTouchOnEmptySpaceStopsTheGlideAndTakesTheScrollOver) {
  drag(5, {-2});
  lift();
  ASSERT_TRUE(moveCam()->camTween.isActive());
  step(3);
  const float caught = camX();
  input().press(7, ref(2));
  step();
  EXPECT_FALSE(moveCam()->camTween.isActive());
  step(5);
  EXPECT_FLOAT_EQ(camX(), caught) << "a finger laid down stops the glide";

  input().press(8, ref(-1));
  step();
  EXPECT_EQ(moveCam()->fingerID, 8);
  input().move(7, ref(5));
  step();
  EXPECT_FLOAT_EQ(camX(), caught) << "the earlier finger no longer scrolls";
  input().release(7, ref(5));
  step();
  EXPECT_EQ(moveCam()->fingerID, 8) << "its lift leaves the scroll alone";
  input().move(8, ref(-2));
  step();
  EXPECT_NEAR(camX(), caught + 1, 1e-4f);
}

TEST_F(Scroll, WhileNotInUseTheCameraStaysPut) {
  moveCam()->canUse = false;
  drag(5, {1, 1});
  EXPECT_FLOAT_EQ(camX(), 5);
  moveCam()->canUse = true;
  fingerX += 1;
  input().move(kFinger, ref(fingerX));
  step();
  // The way the finger went while scrolling was off was not the room's (a finger on the
  // board's strip): the room takes only the step made since, with no jump by the rest.
  EXPECT_NEAR(camX(), 4, 1e-4f);
}

TEST_F(Scroll, TheFingerIsMeasuredByTheStillReferenceCamera) {
  // Were it measured by the main camera, which it moves, a steady finger would drag on.
  drag(5, {-1});
  step(10);
  EXPECT_FLOAT_EQ(camX(), 6);
}

TEST_F(Scroll, WithoutAReferenceCameraTheMainOneMeasuresAndItIsSaidOnce) {
  global->referenceCamera.reset();
  frametest::LogCapture log;
  drag(5, {-1, -1});
  EXPECT_GT(camX(), 5) << "it still scrolls";
  const std::string text = log.text();
  const std::string what = "no reference camera";
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  EXPECT_EQ(n, 1u);
}

TEST_F(Scroll, WithoutRoomBoundsTheCameraDoesNotScroll) {
  global->leftRange.reset();
  frametest::LogCapture log;
  drag(5, {-1, -1});
  EXPECT_FLOAT_EQ(camX(), 5);
  EXPECT_TRUE(log.contains("bounds are not known"));
  lift();
}

}  // namespace
}  // namespace touchtest
