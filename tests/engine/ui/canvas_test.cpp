// Canvases: the scale factor for screens of several sizes and aspects, overlays placed over
// the screen in pixels, camera-space canvases in front of their camera, and elements
// anchored to the corners staying in the corners.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "ui_test_support.hpp"

namespace engine {
namespace {

struct ScaleCase {
  const char* name;
  Vec2 screen;
  ScreenMatchMode match;
  float matchWidthOrHeight;
  float want;
};

class ScaleCases : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleCases, ScaleFactor) {
  const ScaleCase& c = GetParam();
  CanvasScaling s;
  s.match = c.match;
  s.matchWidthOrHeight = c.matchWidthOrHeight;
  EXPECT_NEAR(canvasScaleFactor(c.screen, s), c.want, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    ScreensAndModes, ScaleCases,
    testing::Values(
        ScaleCase{"design_size", {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.f},
        ScaleCase{"half_size", {960, 540}, ScreenMatchMode::MatchWidthOrHeight, 0.f, 0.5f},
        ScaleCase{"uhd", {3840, 2160}, ScreenMatchMode::MatchWidthOrHeight, 1.f, 2.f},
        // A tall phone (19.5:9): width and height disagree.
        ScaleCase{"phone_match_width", {2340, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.f, 2340.f / 1920.f},
        ScaleCase{"phone_match_height", {2340, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1.f, 1.f},
        ScaleCase{"phone_expand", {2340, 1080}, ScreenMatchMode::Expand, 0.f, 1.f},
        ScaleCase{"phone_shrink", {2340, 1080}, ScreenMatchMode::Shrink, 0.f, 2340.f / 1920.f},
        // A 4:3 tablet.
        ScaleCase{"tablet_match_width", {2048, 1536}, ScreenMatchMode::MatchWidthOrHeight, 0.f, 2048.f / 1920.f},
        ScaleCase{"tablet_match_height", {2048, 1536}, ScreenMatchMode::MatchWidthOrHeight, 1.f, 1536.f / 1080.f},
        ScaleCase{"tablet_expand", {2048, 1536}, ScreenMatchMode::Expand, 0.f, 2048.f / 1920.f},
        // Halfway in log space: twice as wide and equally high gives the square root of 2.
        ScaleCase{"log_blend", {3840, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.f)},
        ScaleCase{"degenerate", {0, 0}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.f}),
    [](const testing::TestParamInfo<ScaleCase>& i) { return std::string(i.param.name); });

TEST(CanvasTest, ConstantPixelSizeIgnoresTheScreen) {
  CanvasScaling s;
  s.mode = CanvasScaleMode::ConstantPixelSize;
  s.constantScaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(canvasScaleFactor({640, 480}, s), 1.5f);
  s.constantScaleFactor = -2;  // nonsense falls back to 1
  EXPECT_FLOAT_EQ(canvasScaleFactor({640, 480}, s), 1.f);
}

// The usual use: the adapted size of the design for a screen, Expand keeps 1920 x 1080
// inside the canvas whatever the aspect.
TEST(CanvasTest, ExpandCanvasSizeAlwaysHoldsTheDesign) {
  struct Case {
    Rect screen;
    Vec2 want;
  } cases[] = {{{0, 0, 2340, 1080}, {2340, 1080}},
               {{0, 0, 2048, 1536}, {1920, 1440}},
               {{0, 0, 1280, 720}, {1920, 1080}},
               {{0, 0, 1080, 1920}, {1920, 3413.333f}}};
  for (const Case& c : cases) {
    test::UiWorld u(c.screen);
    u.canvas->screenMatchMode = ScreenMatchMode::Expand;
    u.ui().updateCanvases();
    EXPECT_NEAR(u.canvas->size().x, c.want.x, 0.01f) << c.screen.width << "x" << c.screen.height;
    EXPECT_NEAR(u.canvas->size().y, c.want.y, 0.01f) << c.screen.width << "x" << c.screen.height;
    EXPECT_GE(u.canvas->size().x + 0.01f, 1920.f);
    EXPECT_GE(u.canvas->size().y + 0.01f, 1080.f);
  }
}

// Overlay: world coordinates below the canvas are screen pixels; corner-anchored elements
// sit in the corners of the covered area, scaled by the factor.
TEST(CanvasTest, OverlayPlacesCornersOnTheScreen) {
  struct Case {
    Rect area;
    float match;
  } cases[] = {{{0, 0, 1920, 1080}, 0}, {{0, 0, 960, 540}, 0}, {{0, 0, 2340, 1080}, 1}, {{100, 50, 1280, 720}, 0.5f}};
  for (const Case& c : cases) {
    test::UiWorld u(c.area);
    u.canvas->matchWidthOrHeight = c.match;
    u.ui().updateCanvases();
    float s = u.canvas->scaleFactor();
    RectTransform& tr = test::makeRect(u.canvasObject, "TopRight", {100, 50}, {-20, -10}, {1, 1}, {1, 1}, {1, 1});
    RectTransform& bl = test::makeRect(u.canvasObject, "BottomLeft", {80, 80}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    u.ui().updateCanvases();
    Vec3 w[4];
    tr.worldCorners(w);
    EXPECT_NEAR(w[2].x, c.area.xMax() - 20 * s, 1e-2f);
    EXPECT_NEAR(w[2].y, c.area.yMax() - 10 * s, 1e-2f);
    EXPECT_NEAR(w[0].x - w[1].x, 0, 1e-3f);
    EXPECT_NEAR(w[2].x - w[0].x, 100 * s, 1e-2f);
    bl.worldCorners(w);
    EXPECT_NEAR(w[0].x, c.area.x, 1e-2f);
    EXPECT_NEAR(w[0].y, c.area.y, 1e-2f);
    EXPECT_NEAR(w[2].y - w[0].y, 80 * s, 1e-2f);
  }
}

TEST(CanvasTest, ResizingTheScreenMovesAnchoredElements) {
  test::UiWorld u({0, 0, 1920, 1080});
  u.canvas->matchWidthOrHeight = 1;  // follow the height: the width changes the canvas size
  RectTransform& right = test::makeRect(u.canvasObject, "Right", {100, 100}, {-50, 0}, {1, 0.5f}, {1, 0.5f});
  u.ui().updateCanvases();
  EXPECT_NEAR(test::centreOf(right).x, 1920 - 50, 1e-2f);
  u.ui().setScreenOverride(Rect{0, 0, 2340, 1080});
  u.ui().updateCanvases();
  EXPECT_NEAR(u.canvas->size().x, 2340, 1e-2f);
  EXPECT_NEAR(test::centreOf(right).x, 2340 - 50, 1e-2f);
  EXPECT_EQ(right.anchoredPosition(), (Vec2{-50, 0}));
}

TEST(CanvasTest, CameraSpaceCanvasStandsInFrontOfItsCamera) {
  test::UiWorld u({0, 0, 1920, 1080});
  GameObject* camGo = u.world.createObject("Camera");
  camGo->transform().setPosition({3, -1.3f, -10});
  Camera* cam = camGo->addComponent<Camera>();
  cam->orthographicSize = 5.4f;  // 100 pixels per unit on a 1080 high screen

  GameObject* boardGo = u.world.createObject("Board");
  Canvas* board = boardGo->addComponent<Canvas>();
  board->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  board->worldCamera = cam;
  board->planeDistance = 5;
  u.ui().updateCanvases();

  EXPECT_FALSE(board->isOverlay());
  Vec3 pos = boardGo->transform().position();
  EXPECT_NEAR(pos.x, 3, 1e-4f);
  EXPECT_NEAR(pos.y, -1.3f, 1e-4f);
  EXPECT_NEAR(pos.z, -5, 1e-4f);
  // One canvas unit is one screen pixel here, which is 0.01 world units.
  EXPECT_NEAR(boardGo->transform().lossyScale().x, 0.01f, 1e-6f);
  EXPECT_NEAR(board->size().x, 1920, 0.01f);

  // An element at the bottom centre: its world position is under the camera, on the plane.
  RectTransform& strip = test::makeRect(boardGo, "Strip", {400, 200}, {0, 100}, {0.5f, 0}, {0.5f, 0});
  u.ui().updateCanvases();
  Vec3 sp = strip.transform().position();
  EXPECT_NEAR(sp.x, 3, 1e-4f);
  EXPECT_NEAR(sp.y, -1.3f - 5.4f + 1.f, 1e-4f);
  EXPECT_NEAR(sp.z, -5, 1e-4f);
  Vec2 screen = test::centreOf(strip);
  EXPECT_NEAR(screen.x, 960, 1e-2f);
  EXPECT_NEAR(screen.y, 100, 1e-2f);

  // The camera moves: the canvas goes with it.
  camGo->transform().setPosition({10, 0, -10});
  u.ui().updateCanvases();
  EXPECT_NEAR(strip.transform().position().x, 10, 1e-4f);
  EXPECT_NEAR(test::centreOf(strip).x, 960, 1e-2f);
}

TEST(CanvasTest, CameraSpaceWithoutCameraIsAnOverlay) {
  test::UiWorld u({0, 0, 1920, 1080});
  u.canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  u.ui().updateCanvases();
  EXPECT_TRUE(u.canvas->isOverlay());
  EXPECT_NEAR(u.canvasObject->transform().position().x, 960, 1e-3f);
}

TEST(CanvasTest, OnlyRootCanvasesAreListedInDrawingOrder) {
  test::UiWorld u;
  GameObject* top = u.world.createObject("Top");
  Canvas* topCanvas = top->addComponent<Canvas>();
  topCanvas->sortingOrder = 5;
  GameObject* low = u.world.createObject("Low");
  Canvas* lowCanvas = low->addComponent<Canvas>();
  lowCanvas->sortingOrder = -1;
  GameObject* nested = u.world.createObject("Nested", top);
  nested->addComponent<Canvas>();
  std::vector<Canvas*> list = u.ui().canvases();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], lowCanvas);
  EXPECT_EQ(list[1], u.canvas);
  EXPECT_EQ(list[2], topCanvas);
  top->setActive(false);
  EXPECT_EQ(u.ui().canvases().size(), 2u);
}

}  // namespace
}  // namespace engine
