// Cameras: conversions between world, screen and viewport, letterboxing, several cameras,
// the main camera.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/render_service.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

// Tests of how a camera maps world, viewport and screen points onto each other, which camera
// counts as the main one, and what reaches the pixels. The CameraMath tests compare conversions
// with numbers worked out by hand from the window size and orthographic size. The CameraDrawTest
// tests set up cameras and sprites in a RenderWorld, run a frame, and only then read pixels back.
// Screen space has its origin at the bottom left with y up, and a screen point's z is the distance
// in front of the camera in world units.
void expectVec(Vec3 got, Vec3 want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

TEST(CameraMath, ConversionsOnAFullScreenCamera) {
  test::RenderWorld rw(RendererChoice::Software);  // 320 x 180, size 1.8: 50 px per unit
  Camera& cam = *rw.camera;
  cam.transform().setPosition({2, 1, -10});
  EXPECT_EQ(cam.pixelRect(), (Rect{0, 0, 320, 180}));
  // 180 px of height show 2 x 1.8 = 3.6 units, so 180 / 3.6 = 50.
  EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 50);
  EXPECT_NEAR(cam.aspect(), 16.f / 9.f, 1e-5f);
  EXPECT_NEAR(cam.orthographicHalfWidth(), 3.2f, 1e-5f);

  // The camera sits at (2, 1, -10), which maps to the centre (160, 90). World (3, 1, 0) is one
  // unit to the right and 10 in front: 160 + 1 x 50 = 210, depth 0 - (-10) = 10. The last case is
  // the view's bottom-left corner on the camera's own plane, so its depth is 0.
  struct Case {
    Vec3 world, screen;
  } cases[] = {
      {{2, 1, 0}, {160, 90, 10}},
      {{3, 1, 0}, {210, 90, 10}},
      {{2, 2.8f, 5}, {160, 180, 15}},
      {{-1.2f, -0.8f, -10}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    expectVec(cam.worldToScreenPoint(c.world), c.screen);
    expectVec(cam.screenToWorldPoint(c.screen), c.world);
  }
  expectVec(cam.viewportToWorldPoint({0, 0, 0}), {-1.2f, -0.8f, -10});
  // The top-right corner at depth 10: x = 2 + 3.2, y = 1 + 1.8, z = -10 + 10. Depth passes through
  // unscaled, although x and y are fractions.
  expectVec(cam.viewportToWorldPoint({1, 1, 10}), {5.2f, 2.8f, 0});
  expectVec(cam.screenToViewportPoint({80, 45, 3}), {0.25f, 0.25f, 3});
  expectVec(cam.viewportToScreenPoint({0.5f, 1, 0}), {160, 180, 0});
  expectVec(cam.worldToViewportPoint({2, 1, 0}), {0.5f, 0.5f, 10});
  Rect view = cam.worldViewRect();
  EXPECT_NEAR(view.x, -1.2f, 1e-4f);
  EXPECT_NEAR(view.width, 6.4f, 1e-4f);

  Ray ray = cam.screenPointToRay(Vec2{210, 90});
  expectVec(ray.origin, {3, 1, -10});  // on the camera's plane
  expectVec(ray.direction, {0, 0, 1});  // into the scene
}

TEST(CameraMath, ViewportsAndLetterboxMoveThePixelRect) {
  test::RenderWorld rw(RendererChoice::Software, 400, 400);  // content (0, 87) 400 x 225
  Camera& cam = *rw.camera;
  // 16:9 in a width of 400 gives a height of 225. The bar is (400 - 225) / 2 = 87.5, cut to 87,
  // which puts the centre at 87 + 112.5 = 199.5.
  EXPECT_EQ(cam.pixelRect(), (Rect{0, 87, 400, 225}));
  expectVec(cam.worldToScreenPoint({0, 0, 0}), {200, 199.5f, 10});
  cam.viewport = {0.5f, 0, 0.5f, 1};
  // The viewport is a fraction of the content rectangle, not of the window, so y stays at 87 and
  // the height at 225.
  EXPECT_EQ(cam.pixelRect(), (Rect{200, 87, 200, 225}));
  expectVec(cam.worldToScreenPoint({0, 0, 0}), {300, 199.5f, 10});
  // A screen point in the bars still converts (it lies outside the view).
  Vec3 w = cam.screenToWorldPoint({300, 0, 10});
  // The scale here is 225 / 3.6 = 62.5 px per unit, so y = (0 - 199.5) / 62.5, about -3.19, well
  // below the view's lower edge at -1.8.
  EXPECT_LT(w.y, -cam.orthographicSize);
  // Viewports are cut to the frame.
  cam.viewport = {-0.5f, 0.5f, 1, 1};
  // x runs from -0.5 to 0.5 and is cut to 0..0.5, y runs from 0.5 to 1.5 and is cut to 0.5..1.
  // Half of 400 is 200, and y starts at 87 + 112.5.
  EXPECT_EQ(cam.pixelRect(), (Rect{0, 199.5f, 200, 112.5f}));
}

TEST(CameraMath, RotatedCameraTurnsTheView) {
  test::RenderWorld rw(RendererChoice::Software);
  Camera& cam = *rw.camera;
  // After this quarter turn, world (0, 1, 0) lies one unit along the camera's right, so it lands
  // at 160 + 50 = 210.
  cam.transform().setEulerAngles({0, 0, 90});
  // The camera's right is world +y now.
  expectVec(cam.worldToScreenPoint({0, 1, 0}), {210, 90, 10});
  expectVec(cam.screenToWorldPoint({210, 90, 10}), {0, 1, 0});
}

TEST(CameraMath, WithoutADisplayTheScreenIsThePlatformScreen) {
  World w;
  GameObject* go = w.createObject("cam");
  auto* cam = go->addComponent<Camera>();
  cam->orthographicSize = 5.4f;
  // Precondition: displays from earlier tests are closed, or the camera would measure that window
  // instead.
  ASSERT_EQ(Display::current(), nullptr);
  Rect r = cam->pixelRect();
  EXPECT_GT(r.width, 0);
  EXPECT_NEAR(cam->pixelsPerUnit(), r.height / 10.8f, 1e-4f);
  // The screen size depends on the machine, so a round trip is checked instead of fixed pixels.
  expectVec(cam->screenToWorldPoint(cam->worldToScreenPoint({1, 2, 3})), {1, 2, 3});
}

TEST(CameraMain, FirstEnabledFlaggedOrTaggedCamera) {
  World w;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* plain = w.createObject("plain")->addComponent<Camera>();
  // An enabled camera alone is not enough: without the flag or the tag it is never the main one.
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* tagged = w.createObject("tagged");
  tagged->setTag("MainCamera");
  auto* byTag = tagged->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), byTag);
  auto* byFlag = w.createObject("flagged")->addComponent<Camera>();
  byFlag->isMain = true;
  EXPECT_EQ(Camera::main(), byTag);  // the first one
  byTag->setEnabled(false);
  EXPECT_EQ(Camera::main(), byFlag);
  // No frame runs before the next checks, so a destroyed camera must drop out of the lookup at
  // once.
  w.destroy(&byFlag->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  // The disabled camera is missing from the list too, not just the destroyed one.
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{plain});
}

class CameraDrawTest : public test::BackendTest {};
DH_BACKENDS(CameraDrawTest);

TEST_P(CameraDrawTest, LetterboxBarsStayOutsideTheCamera) {
  struct Case {
    int w, h;
    IntRect content;
  } cases[] = {{400, 400, {0, 87, 400, 225}}, {480, 180, {80, 0, 320, 180}}};
  for (const auto& c : cases) {
    test::RenderWorld rw(GetParam(), c.w, c.h);
    rw.camera->backgroundColor = rgba(0, 120, 255);
    rw.frame();
    const Color blue = rgba(0, 120, 255);
    // x1 and y1 are the last pixels inside the content, hence the - 1. For 400 x 400, y1 = 87 +
    // 225 - 1 = 311 and the upper bar starts at 312.
    int x0 = c.content.x, y0 = c.content.y, x1 = x0 + c.content.width - 1, y1 = y0 + c.content.height - 1;
    EXPECT_TRUE(rw.at(x0, y0, blue, 0)) << c.w << "x" << c.h;
    EXPECT_TRUE(rw.at(x1, y1, blue, 0));
    EXPECT_TRUE(rw.at(c.w / 2, c.h / 2, blue, 0));
    if (x0 > 0) {
      EXPECT_TRUE(rw.at(x0 - 1, y0, Color::black(), 0));
      EXPECT_TRUE(rw.at(x1 + 1, y1, Color::black(), 0));
    }
    if (y0 > 0) {
      EXPECT_TRUE(rw.at(x0, y0 - 1, Color::black(), 0));
      EXPECT_TRUE(rw.at(x1, y1 + 1, Color::black(), 0));
    }
    // A sprite at the camera's centre lands at the content's centre.
    rw.sprite("Art/red_square", {0, 0, 0});
    rw.frame();
    EXPECT_TRUE(rw.at(x0 + c.content.width / 2, y0 + c.content.height / 2, rgba(255, 0, 0), 0));
  }
}

TEST_P(CameraDrawTest, CamerasDrawInDepthOrderAndInTheirViewports) {
  test::RenderWorld rw(GetParam());
  Camera& left = *rw.camera;
  left.viewport = {0, 0, 0.5f, 1};
  left.backgroundColor = rgba(255, 0, 0);
  GameObject* go = rw.world.createObject("right");
  go->transform().setPosition({0, 0, -10});
  Camera& right = *go->addComponent<Camera>();
  right.orthographicSize = 1.8f;
  right.viewport = {0.5f, 0, 0.5f, 1};
  right.backgroundColor = rgba(0, 255, 0);
  // An overlay camera over the whole screen that does not clear, drawn last by depth.
  GameObject* top = rw.world.createObject("top");
  top->transform().setPosition({0, 0, -10});
  Camera& over = *top->addComponent<Camera>();
  over.orthographicSize = 1.8f;
  over.depth = 5;
  // Clearing here would wipe what the two half-screen cameras drew before it.
  over.clearFlags = CameraClearFlags::Nothing;
  over.cullingMask = 1 << 3;
  GameObject* badge = &rw.sprite("Art/red_square", {0, 0, 0})->gameObject();
  badge->transform().setLocalScale({0.2f, 0.2f, 1});  // 10 x 10 pixels at the screen's centre
  badge->setLayer(3);                                 // only the overlay camera draws it
  left.depth = 1;
  right.depth = 0;
  // Lowest depth first: 0, 1, 5. The right camera was added after the left one, so creation order
  // would give another result.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&right, &left, &over}));
  rw.frame();
  EXPECT_TRUE(rw.at(20, 20, rgba(255, 0, 0), 0));
  EXPECT_TRUE(rw.at(300, 20, rgba(0, 255, 0), 0));
  // x = 160 is the first column of the right, green viewport. The half-screen cameras show the
  // origin at x = 80 and x = 240, so red here can come only from the overlay.
  EXPECT_TRUE(rw.at(160, 90, rgba(255, 0, 0), 0));   // the badge, on top of both
  EXPECT_TRUE(rw.at(166, 90, rgba(0, 255, 0), 0));   // just right of it: the right camera
  EXPECT_EQ(rw.display->stats().cameras, 3);
}

TEST_P(CameraDrawTest, OffScreenAndMaskedRenderersAreNotDrawn) {
  test::RenderWorld rw(GetParam());
  auto* inView = rw.sprite("Art/red_square", {0, 0, 0});
  // The view reaches 3.2 units to either side, so x = 20 is far outside it.
  auto* far = rw.sprite("Art/red_square", {20, 0, 0});
  auto* behind = rw.sprite("Art/red_square", {0, 0, -20});
  auto* masked = rw.sprite("Art/red_square", {1, 0, 0});
  masked->gameObject().setLayer(5);
  // All bits but 5 are set, so only layer 5 is hidden from this camera.
  rw.camera->cullingMask = ~(1 << 5);
  auto* off = rw.sprite("Art/red_square", {-1, 0, 0});
  off->setEnabled(false);
  auto* hidden = rw.sprite("Art/red_square", {-1, 1, 0});
  hidden->gameObject().setActive(false);
  auto list = rw.world.service<RenderService>().drawList(*rw.camera);
  EXPECT_EQ(list, std::vector<Renderer*>{inView});
  rw.frame();
  EXPECT_EQ(inView->lastDrawnFrame(), rw.world.time().frameCount);
  // 0 means the renderer has not been drawn in a frame yet.
  EXPECT_EQ(far->lastDrawnFrame(), 0u);
  EXPECT_EQ(behind->lastDrawnFrame(), 0u);
  EXPECT_TRUE(rw.at(160 + 50, 90, Color::black(), 0));  // masked one not drawn
}

}  // namespace
}  // namespace engine
