// Pinch-zoom and drag of an object: one finger drags it, two zoom it about their midpoint
// within its limits, fingers that went down elsewhere are not its, and a second finger
// joining is counted so that a child's tap can tell a pinch from a tap.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/pinch_zoom.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "input_fixture.hpp"

namespace input_test {
namespace {

// The built-in camera: 100 px per unit, world (0, 0) at the screen's centre (960, 540).
Vec2 px(float wx, float wy) { return {960 + wx * 100, 540 + wy * 100}; }

class PinchZoomTest : public InputTest {
 protected:
  PinchZoomTest() {
    pic = world.createObject("Picture");
    auto* box = pic->addComponent<BoxCollider2D>();
    box->setSize({4, 4});
    zoom = pic->addComponent<PinchZoom>();
    zoom->minScale = 0.5f;
    zoom->maxScale = 2.f;
    // The counts outlive the fixture: the world's teardown ends a gesture still held.
    zoom->OnGestureBegin.add([b = begins] { ++*b; });
    zoom->OnGestureEnd.add([e = ends] { ++*e; });
  }
  void feedFrame(std::initializer_list<PointerInput> events) {
    for (const PointerInput& e : events) input.feed(e);
    frame();
  }
  Vec3 pos() const { return pic->transform().position(); }
  float scale() const { return pic->transform().localScale().x; }

  GameObject* pic = nullptr;
  PinchZoom* zoom = nullptr;
  std::shared_ptr<int> begins = std::make_shared<int>(0), ends = std::make_shared<int>(0);
};

TEST_F(PinchZoomTest, OneFingerDragsTheObject) {
  feedFrame({down(1, px(0.5f, 0.5f))});
  feedFrame({mv(1, px(1.5f, 0.5f))});
  feedFrame({mv(1, px(1.5f, -1.5f))});
  EXPECT_NEAR(pos().x, 1, 1e-4f);
  EXPECT_NEAR(pos().y, -2, 1e-4f);
  EXPECT_FLOAT_EQ(scale(), 1);
  feedFrame({up(1, px(1.5f, -1.5f))});
  frame();
  EXPECT_EQ(*begins, 1);
  EXPECT_EQ(*ends, 1);
  EXPECT_EQ(zoom->pinchCount(), 0u);
}

TEST_F(PinchZoomTest, TwoFingersZoomAboutTheirMidpointWithinTheLimits) {
  feedFrame({down(1, px(-1, 0)), down(2, px(1, 0))});
  EXPECT_EQ(zoom->fingerCount(), 2);
  EXPECT_EQ(zoom->pinchCount(), 1u);
  // Spread from 2 to 3 units apart about the point (0.5, 0): the scale grows by half and
  // the point under the midpoint stays under it.
  feedFrame({mv(1, px(-1, 0)), mv(2, px(2, 0))});
  EXPECT_NEAR(scale(), 1.5f, 1e-4f);
  EXPECT_NEAR(pos().x, 0.5f, 1e-4f);
  // Much further: held at the maximum.
  feedFrame({mv(1, px(-4, 0)), mv(2, px(4, 0))});
  EXPECT_NEAR(scale(), 2.f, 1e-5f);
  // Pinched right in: held at the minimum.
  feedFrame({mv(1, px(-0.05f, 0)), mv(2, px(0.05f, 0))});
  EXPECT_NEAR(scale(), 0.5f, 1e-5f);
  feedFrame({up(1, px(-0.05f, 0)), up(2, px(0.05f, 0))});
  frame();
  EXPECT_EQ(*begins, 1);
  EXPECT_EQ(*ends, 1);
}

TEST_F(PinchZoomTest, ZoomKeepsThePointUnderTheFingers) {
  pic->transform().setPosition({-1, -1, 0});
  feedFrame({down(1, px(0, 0)), down(2, px(0.5f, 0))});
  // Spread symmetrically about x = 0.25: the picture's point there stays there, so its
  // origin (1.25 units to the left of that point and 1 below) ends twice as far.
  feedFrame({mv(1, px(-0.25f, 0)), mv(2, px(0.75f, 0))});
  EXPECT_NEAR(scale(), 2, 1e-4f);
  EXPECT_NEAR(pos().x, 0.25f - 1.25f * 2, 1e-4f);
  EXPECT_NEAR(pos().y, 0 - 1 * 2, 1e-4f);
}

TEST_F(PinchZoomTest, FingersThatWentDownElsewhereOrThirdAreNotItsOwn) {
  // Beside the object: no gesture at all.
  feedFrame({down(1, px(5, 0))});
  feedFrame({mv(1, px(6, 0))});
  EXPECT_EQ(zoom->fingerCount(), 0);
  EXPECT_NEAR(pos().x, 0, 1e-5f);
  // One on it, one beside it: the one on it drags; no pinch is counted.
  feedFrame({down(2, px(0, 0))});
  feedFrame({mv(1, px(7, 0)), mv(2, px(0.5f, 0))});
  EXPECT_EQ(zoom->fingerCount(), 1);
  EXPECT_EQ(zoom->pinchCount(), 0u);
  EXPECT_NEAR(pos().x, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(PinchZoomTest, SetLimitsBringsTheScaleIntoThem) {
  pic->transform().setLocalScale({3, 3, 1});
  zoom->SetLimits(1.12f, 14.f);
  EXPECT_FLOAT_EQ(zoom->minScale, 1.12f);
  EXPECT_FLOAT_EQ(zoom->maxScale, 14.f);
  EXPECT_FLOAT_EQ(scale(), 3.f);
  zoom->SetLimits(0.48f, 2.f);
  EXPECT_FLOAT_EQ(scale(), 2.f);
}

}  // namespace
}  // namespace input_test
