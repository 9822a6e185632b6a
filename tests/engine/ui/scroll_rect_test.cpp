// Scroll views driven through the real Input service with a fixed clock: dragging, the drag
// threshold, inertia, elastic and clamped ends, axes and the whole view switched off, the
// normalized position, and a list entry that hands its drag to the list.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "ui_test_support.hpp"

namespace engine {
namespace {

// A 400 x 200 view in the middle of a 1920 x 1080 screen (x 760..1160, y 440..640) over a
// 1200 wide content whose left edge rests on the view's left edge.
struct ScrollFixture : testing::Test {
  test::UiWorld u;
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;

  void SetUp() override {
    view = &test::makeRect(u.canvasObject, "RenWu", {400, 200});
    view->gameObject().addComponent<UiImage>()->color = {1, 1, 1, 0};  // an invisible hit area
    view->gameObject().addComponent<Mask>();
    content = &test::makeRect(&view->gameObject(), "ScrollRange", {1200, 200}, {0, 0}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    scroll = view->gameObject().addComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
  }
  test::InputFinger finger{u};

  float x() const { return content->anchoredPosition().x; }

  // A finger down at `from`, moved by `perFrame` for `frames` frames, then lifted.
  Vec2 drag(Vec2 from, Vec2 perFrame, int frames, bool release = true) {
    finger.down(from);
    for (int i = 0; i < frames; ++i) finger.moveTo(finger.at + perFrame);
    if (release) finger.up();
    return finger.at;
  }
};

TEST_F(ScrollFixture, ContentFollowsTheFingerAfterTheThreshold) {
  scroll->inertia = false;
  // 6 pixels is below the 10 pixel threshold: nothing moves.
  drag({960, 540}, {-3, 0}, 2);
  EXPECT_EQ(x(), 0);
  // The drag begins at the first move of 20 pixels and follows from there.
  drag({960, 540}, {-20, 0}, 10, false);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_FLOAT_EQ(x(), -180);
  finger.up();
  u.step(30);
  EXPECT_FALSE(scroll->isDragging());
  EXPECT_FLOAT_EQ(x(), -180);  // no inertia: it stays
  // Vertical movement of the finger does nothing on a horizontal list.
  drag({960, 540}, {0, 20}, 5);
  EXPECT_FLOAT_EQ(x(), -180);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(ScrollFixture, InertiaGlidesAndDecelerates) {
  drag({1100, 540}, {-20, 0}, 10);
  float atRelease = x();
  Vec2 v0 = scroll->velocity();
  ASSERT_LT(v0.x, -500);  // about 20 pixels a frame
  u.step();
  float v1 = scroll->velocity().x;
  u.step();
  float v2 = scroll->velocity().x;
  // Each frame keeps decelerationRate^(1/60) of the speed.
  float perFrame = std::pow(0.135f, 1.f / 60);
  EXPECT_NEAR(v2 / v1, perFrame, 1e-4f);
  EXPECT_LT(x(), atRelease);
  float prev = x();
  int frames = 0;
  while (scroll->velocity().x != 0 && frames < 60 * 20) {
    u.step();
    EXPECT_LE(x(), prev);
    prev = x();
    ++frames;
  }
  EXPECT_LT(frames, 60 * 20) << "the glide never stopped";
  // It glided on by about v / ln(1 / rate) and stayed inside the ends.
  float glide = atRelease - x();
  EXPECT_NEAR(glide, -v0.x / std::log(1 / 0.135f), -v0.x * 0.1f);
  EXPECT_GE(x(), -800);
  u.step(30);
  EXPECT_FLOAT_EQ(x(), prev);
}

TEST_F(ScrollFixture, ATouchStopsTheGlide) {
  drag({1100, 540}, {-20, 0}, 10);
  u.step(5);
  ASSERT_NE(scroll->velocity().x, 0);
  test::InputFinger second{u, 2};
  second.down({960, 540});
  EXPECT_EQ(scroll->velocity().x, 0);
  float held = x();
  u.step(10);
  EXPECT_FLOAT_EQ(x(), held);
}

TEST_F(ScrollFixture, ElasticEndStretchesAndSpringsBack) {
  drag({800, 540}, {30, 0}, 10, false);
  // 270 pixels past the end, the content gives much less than the finger.
  float stretched = x();
  EXPECT_GT(stretched, 50);
  EXPECT_LT(stretched, 150);
  finger.up();
  float lowest = x();
  for (int i = 0; i < 60; ++i) {
    u.step();
    lowest = std::min(lowest, x());
  }
  EXPECT_NEAR(x(), 0, 0.5f);
  EXPECT_GT(lowest, -0.5f);  // it does not overshoot into the list
  EXPECT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollFixture, ClampedEndNeverGives) {
  scroll->movementType = ScrollMovementType::Clamped;
  drag({800, 540}, {30, 0}, 10, false);
  EXPECT_FLOAT_EQ(x(), 0);
  finger.up();
  u.step(20);
  EXPECT_FLOAT_EQ(x(), 0);
  // And the far end: a fling to the left stops exactly at -800.
  drag({1150, 540}, {-60, 0}, 6);
  u.step(120);
  EXPECT_NEAR(x(), -800, 1e-3f);
}

TEST_F(ScrollFixture, AxesOffOrViewDisabledStopMovement) {
  scroll->horizontal = false;
  drag({1100, 540}, {-20, 0}, 10);
  u.step(30);
  EXPECT_EQ(x(), 0);

  // Disabled, the view takes no drag: it goes to whatever takes drags around it.
  scroll->horizontal = true;
  std::vector<std::string> log;
  auto* outer = u.canvasObject->addComponent<test::UiDragProbe>();
  outer->log = &log;
  scroll->setEnabled(false);
  drag({1100, 540}, {-20, 0}, 3);
  u.step(10);
  EXPECT_EQ(x(), 0);
  EXPECT_NE(test::joined(log).find("Canvas:beginDrag"), std::string::npos) << test::joined(log);

  // Disabling it in the middle of a glide stops the glide.
  scroll->setEnabled(true);
  drag({1100, 540}, {-20, 0}, 10);
  u.step();
  float at = x();
  scroll->setEnabled(false);
  u.step(10);
  EXPECT_FLOAT_EQ(x(), at);
  EXPECT_EQ(scroll->velocity().x, 0);
}

// The character board switches its list's scroll view on when a character in it is touched,
// which happens after the finger went down: the drag still scrolls the list.
TEST_F(ScrollFixture, ViewSwitchedOnAfterThePressStillTakesTheDrag) {
  scroll->inertia = false;
  scroll->setEnabled(false);
  finger.down({960, 540});
  scroll->setEnabled(true);
  for (int i = 0; i < 10; ++i) finger.moveTo(finger.at + Vec2{-20, 0});
  EXPECT_FLOAT_EQ(x(), -180);
  // And switched off in the middle of the drag (the character is pulled out): it stops.
  scroll->setEnabled(false);
  finger.moveTo(finger.at + Vec2{-50, 0});
  EXPECT_FLOAT_EQ(x(), -180);
  finger.up();
}

TEST_F(ScrollFixture, NormalizedPosition) {
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  scroll->setHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(x(), -800);
  scroll->setHorizontalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(x(), -200);
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.25f, 1e-5f);

  std::vector<Vec2> seen;
  scroll->onValueChanged.add([&](Vec2 v) { seen.push_back(v); });
  u.step();
  content->setAnchoredPosition({-400, 0});
  u.step();
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back().x, 0.5f, 1e-5f);
}

TEST_F(ScrollFixture, ShortContentRestsOnItsPivotSide) {
  content->setSizeDelta({300, 200});  // shorter than the 400 view, pivot on the left
  drag({1100, 540}, {-20, 0}, 10);
  u.step(90);
  EXPECT_NEAR(x(), 0, 0.5f);
  content->setPivot({1, 0.5f});
  content->setAnchors({1, 0.5f}, {1, 0.5f});
  content->setAnchoredPosition({0, 0});
  drag({800, 540}, {20, 0}, 10);
  u.step(90);
  EXPECT_NEAR(x(), 0, 0.5f);
  EXPECT_NEAR(scroll->contentBounds().max.x, scroll->viewBounds().max.x, 0.5f);
}

TEST_F(ScrollFixture, AnEntryHandsItsDragToTheList) {
  // A button entry in the list (with its own image): a tap clicks it, a drag scrolls the
  // list and does not click it.
  // 150 from the content's left edge, inside the view.
  UiImage& img = test::makeImage(&content->gameObject(), "Entry", {100, 100}, {-450, 0});
  auto* button = img.gameObject().addComponent<Button>();
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  scroll->inertia = false;
  Vec2 entry = test::centreOf(img.rectTransform());
  drag(entry, {0, 0}, 0);
  EXPECT_EQ(clicks, 1);
  drag(entry, {-20, 0}, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(x(), -80);
  EXPECT_EQ(button->state(), SelectionState::Normal);
}

// The character board: a list in a camera-space canvas (world units below it) inside a view
// scaled by half. The list follows the finger on the screen whatever the units.
TEST(ScrollInCameraSpaceTest, ContentFollowsTheFingerOnScreen) {
  test::UiWorld u;
  GameObject* camGo = u.world.createObject("Camera");
  camGo->transform().setPosition({4, -1.3f, -10});
  Camera* cam = camGo->addComponent<Camera>();
  cam->orthographicSize = 5.4f;
  GameObject* boardGo = u.world.createObject("BanShi");
  Canvas* board = boardGo->addComponent<Canvas>();
  board->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  board->worldCamera = cam;
  RectTransform& view = test::makeRect(boardGo, "RenWu", {800, 400}, {0, -300});
  view.transform().setLocalScale({0.5f, 0.5f, 1});  // 800 x 400 units, 400 x 200 pixels
  view.gameObject().addComponent<UiImage>()->color = {1, 1, 1, 0};
  RectTransform& list = test::makeRect(&view.gameObject(), "ScrollRange", {2400, 400}, {}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
  auto* sr = view.gameObject().addComponent<ScrollRect>();
  sr->content = &list;
  sr->vertical = false;
  sr->inertia = false;
  u.ui().updateCanvases();
  Rect onScreen = screenRectOf(view);
  EXPECT_NEAR(onScreen.width, 400, 0.01f);
  EXPECT_NEAR(onScreen.center().y, 540 - 300, 0.01f);

  test::UiFinger f{u};
  f.down(onScreen.center());
  for (int i = 0; i < 10; ++i) f.moveTo(f.at + Vec2{-20, 0});
  f.up();
  // 180 screen pixels are 360 units of the half-scaled view.
  EXPECT_NEAR(list.anchoredPosition().x, -360, 1e-2f);
  // In the world: the list's pivot is 400 + 360 units left of the view's centre, at half
  // scale, 0.01 world units per canvas unit.
  EXPECT_NEAR(list.transform().position().x - view.transform().position().x, (-400 - 360) * 0.5f * 0.01f, 1e-4f);
}

// The same drag fed to the UI system directly, and the Input service's view of the finger
// fed through it: it went down over the view, so it belongs to the UI.
TEST_F(ScrollFixture, DragStraightIntoTheUiSystemAndFingerOwnership) {
  scroll->inertia = false;
  test::UiFinger direct{u, 4};
  direct.down({960, 540});
  for (int i = 0; i < 10; ++i) direct.moveTo(direct.at + Vec2{-20, 0});
  EXPECT_FLOAT_EQ(x(), -180);
  direct.up();
  EXPECT_FALSE(scroll->isDragging());

  // Through the Input service the finger is the UI's, so no collider sees it.
  Input& in = u.world.service<Input>();
  in.press(3, {960, 540});
  u.step();
  EXPECT_TRUE(in.fingerOnUi(3));
  EXPECT_EQ(in.pressedObject(3), nullptr);
  in.release(3, {960, 540});
  u.step();
}

}  // namespace
}  // namespace engine
