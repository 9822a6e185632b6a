// The UI ray cast (order across canvases and the tree, ray cast targets, masks, cameras) and
// the pointer events it drives: enter, exit, down, up, click and drags, for touches and the
// mouse, through the real Input service; buttons that are not interactable.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/text.hpp"
#include "ui_test_support.hpp"

namespace engine {
namespace {

using test::joined;

std::vector<std::string> names(const std::vector<UiRaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.object ? h.object->name() : "?");
  return out;
}

// ---------------------------------------------------------------------------- ray cast

TEST(UiRaycastTest, FrontFirstInTreeOrder) {
  test::UiWorld u;
  UiImage& a = test::makeImage(u.canvasObject, "A", {300, 300});
  test::makeImage(&a.gameObject(), "AChild", {100, 100});
  test::makeImage(u.canvasObject, "B", {200, 200});
  test::makeImage(u.canvasObject, "Elsewhere", {50, 50}, {600, 300});
  Vec2 mid{960, 540};
  EXPECT_EQ(joined(names(u.ui().raycastAll(mid))), "B AChild A");
  // Off B's edge but on A.
  EXPECT_EQ(joined(names(u.ui().raycastAll({960 + 120, 540}))), "A");
  EXPECT_TRUE(u.ui().raycastAll({10, 10}).empty());
  EXPECT_FALSE(UiSystem::isPointerOverGameObject({10, 10}));
  EXPECT_TRUE(UiSystem::isPointerOverGameObject(mid));
}

TEST(UiRaycastTest, TargetsOffInactiveAndDisabledAreNotHit) {
  test::UiWorld u;
  UiImage& a = test::makeImage(u.canvasObject, "A", {300, 300});
  UiImage& b = test::makeImage(u.canvasObject, "B", {200, 200});
  auto& label = *test::makeRect(&b.gameObject(), "Label", {200, 50}).gameObject().addComponent<Text>();
  label.raycastTarget = false;
  b.raycastTarget = false;
  EXPECT_EQ(joined(names(u.ui().raycastAll({960, 540}))), "A");
  // Invisible (alpha 0) still counts: it is how hit areas are made.
  b.raycastTarget = true;
  b.color.a = 0;
  EXPECT_EQ(joined(names(u.ui().raycastAll({960, 540}))), "B A");
  b.setEnabled(false);
  EXPECT_EQ(joined(names(u.ui().raycastAll({960, 540}))), "A");
  a.gameObject().setActive(false);
  EXPECT_TRUE(u.ui().raycastAll({960, 540}).empty());
}

TEST(UiRaycastTest, CanvasOrderDecidesAcrossCanvases) {
  test::UiWorld u;
  test::makeImage(u.canvasObject, "OnFirst", {300, 300});
  GameObject* second = u.world.createObject("Second");
  Canvas* c2 = second->addComponent<Canvas>();
  test::makeImage(second, "OnSecond", {300, 300});
  // Equal orders: the canvas enabled later is in front.
  EXPECT_EQ(joined(names(u.ui().raycastAll({960, 540}))), "OnSecond OnFirst");
  c2->sortingOrder = -1;
  EXPECT_EQ(joined(names(u.ui().raycastAll({960, 540}))), "OnFirst OnSecond");
  auto hit = u.ui().raycast({960, 540});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->canvas.get(), u.canvas);
  EXPECT_NEAR(hit->worldPosition.x, 960, 1e-3f);
}

TEST(UiRaycastTest, CameraSpaceCanvasIsBehindOverlaysAndInsideItsCamera) {
  test::UiWorld u;
  GameObject* camGo = u.world.createObject("Camera");
  camGo->transform().setPosition({0, 0, -10});
  Camera* cam = camGo->addComponent<Camera>();
  cam->orthographicSize = 5.4f;
  cam->viewport = {0, 0, 0.5f, 1};  // the left half of the screen
  GameObject* board = u.world.createObject("Board");
  Canvas* bc = board->addComponent<Canvas>();
  bc->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  bc->worldCamera = cam;
  bc->sortingOrder = 100;  // still behind every overlay
  UiImage& entry = test::makeImage(board, "Entry", {400, 400});  // 200 pixels at this scale
  test::makeImage(u.canvasObject, "Overlay", {100, 100}, {-480, 0});
  u.ui().updateCanvases();
  Vec2 c = test::centreOf(entry.rectTransform());
  EXPECT_NEAR(c.x, 480, 1e-2f);  // the middle of the camera's half
  EXPECT_EQ(joined(names(u.ui().raycastAll(c))), "Overlay Entry");
  EXPECT_EQ(joined(names(u.ui().raycastAll(c + Vec2{80, 80}))), "Entry");
  // The entry reaches past the camera's rectangle: nothing is hit there.
  entry.rectTransform().setSizeDelta({4000, 200});
  EXPECT_EQ(joined(names(u.ui().raycastAll({1200, 540}))), "");
}

TEST(UiRaycastTest, MasksClipWhatLiesOutside) {
  test::UiWorld u;
  UiImage& view = test::makeImage(u.canvasObject, "Viewport", {200, 200});
  view.gameObject().addComponent<Mask>();
  test::makeImage(&view.gameObject(), "Wide", {800, 100});
  EXPECT_EQ(joined(names(u.ui().raycastAll({960 + 50, 540}))), "Wide Viewport");
  EXPECT_EQ(joined(names(u.ui().raycastAll({960 + 300, 540}))), "");
  // A hidden mask graphic is still a hit area.
  view.gameObject().getComponent<Mask>()->showMaskGraphic = false;
  EXPECT_EQ(joined(names(u.ui().raycastAll({960, 600}))), "Viewport");
}

TEST(UiRaycastTest, TurnedAndFlattenedElements) {
  test::UiWorld u;
  UiImage& diamond = test::makeImage(u.canvasObject, "Diamond", {100, 100});
  diamond.transform().setLocalEulerAngles({0, 0, 45});
  // The corner of the unturned square is outside the diamond; its tip is inside.
  EXPECT_TRUE(u.ui().raycastAll({960 + 48, 540 + 48}).empty());
  EXPECT_FALSE(u.ui().raycastAll({960 + 68, 540}).empty());
  diamond.transform().setLocalScale({0, 0, 1});  // a panel shrunk away
  EXPECT_TRUE(u.ui().raycastAll({960, 540}).empty());
}

// ---------------------------------------------------------------------------- events

struct EventFixture : testing::Test {
  test::UiWorld u;
  std::vector<std::string> log;
  Input& in() { return u.world.service<Input>(); }
  template <class P = test::UiProbe>
  P& probe(UiImage& img) {
    auto* p = img.gameObject().addComponent<P>();
    p->log = &log;
    return *p;
  }
  void tap(int finger, Vec2 at) {
    in().press(finger, at);
    u.step();
    in().release(finger, at);
    u.step();
  }
};

TEST_F(EventFixture, TouchTapSequence) {
  UiImage& x = test::makeImage(u.canvasObject, "X", {100, 100});
  probe(x);
  tap(1, {960, 540});
  EXPECT_EQ(joined(log), "X:enter X:down X:up X:click X:exit");
  // The finger belonged to the UI: pointer routing reports it so.
  log.clear();
  in().press(2, {965, 545});
  u.step();
  EXPECT_TRUE(in().fingerOnUi(2));
  EXPECT_TRUE(in().isPointerOverUi({965, 545}));
  EXPECT_EQ(u.ui().pressed(2), &x.gameObject());
}

TEST_F(EventFixture, UiElementsAreHitBeforeColliders) {
  // A collider under the middle of the screen (the input's default camera looks at 0, 0).
  GameObject* thing = u.world.createObject("Thing");
  thing->addComponent<BoxCollider>()->setSize({3, 3, 1});
  tap(1, {960, 540});
  in().press(1, {960, 540});
  u.step();
  EXPECT_EQ(in().pressedObject(1), thing);
  in().release(1, {960, 540});
  u.step();

  UiImage& button = test::makeImage(u.canvasObject, "Button", {100, 100});
  probe(button);
  in().press(1, {960, 540});
  u.step();
  EXPECT_EQ(in().pressedObject(1), nullptr);
  EXPECT_TRUE(in().fingerOnUi(1));
  in().release(1, {960, 540});
  u.step();
  EXPECT_EQ(joined(log), "Button:enter Button:down Button:up Button:click Button:exit");
}

TEST_F(EventFixture, ReleasingElsewhereIsNoClick) {
  UiImage& x = test::makeImage(u.canvasObject, "X", {100, 100});
  UiImage& y = test::makeImage(u.canvasObject, "Y", {100, 100}, {300, 0});
  probe(x);
  probe(y);
  test::UiFinger f{u};
  f.down({960, 540});
  f.moveTo({963, 540});  // under the drag threshold, still on X
  f.moveTo({1260, 540});  // over Y
  f.up();
  // No drag handler anywhere: no drag begins; the release over Y clicks nothing.
  EXPECT_EQ(joined(log), "X:enter X:down X:exit Y:enter X:up Y:exit");
}

TEST_F(EventFixture, EnterAndExitFollowTheTreeForTheMouse) {
  UiImage& panel = test::makeImage(u.canvasObject, "Panel", {400, 400});
  UiImage& a = test::makeImage(&panel.gameObject(), "A", {100, 100}, {-100, 0});
  UiImage& b = test::makeImage(&panel.gameObject(), "B", {100, 100}, {100, 0});
  probe(panel);
  probe(a);
  probe(b);
  in().move(0, {860, 540});  // the mouse hovers over A
  u.step();
  EXPECT_EQ(joined(log), "A:enter Panel:enter");
  log.clear();
  in().move(0, {1060, 540});  // to B: the panel stays entered
  u.step();
  EXPECT_EQ(joined(log), "A:exit B:enter");
  log.clear();
  u.step(3);  // a still mouse sends nothing
  EXPECT_TRUE(log.empty());
  // A click with the mouse: it stays over B afterwards.
  in().press(0, {1060, 540});
  u.step();
  in().release(0, {1060, 540});
  u.step();
  EXPECT_EQ(joined(log), "B:down B:up B:click");
  log.clear();
  in().move(0, {100, 100});
  u.step();
  EXPECT_EQ(joined(log), "B:exit Panel:exit");
  EXPECT_EQ(u.ui().hovered(0), nullptr);
}

TEST_F(EventFixture, PressGoesToTheNearestHandlerUpTheTree) {
  // A label inside a button-like parent: the parent gets down, up and click.
  UiImage& parent = test::makeImage(u.canvasObject, "Card", {300, 100});
  probe(parent);
  test::makeImage(&parent.gameObject(), "Label", {100, 50});
  tap(1, {960, 540});
  EXPECT_EQ(joined(log), "Card:enter Card:down Card:up Card:click Card:exit");

  // A click-only child under a parent that takes presses: the press goes to the parent,
  // the click to the child.
  log.clear();
  UiImage& child = test::makeImage(&parent.gameObject(), "Star", {50, 50}, {100, 0});
  auto* clicker = child.gameObject().addComponent<test::ClickOnly>();
  tap(1, {1060, 540});
  EXPECT_EQ(clicker->clicks, 1);
  EXPECT_EQ(joined(log), "Card:enter Card:down Card:up Card:exit");
}

TEST_F(EventFixture, DraggingSendsBeginDragEndAndNoClick) {
  UiImage& board = test::makeImage(u.canvasObject, "Board", {600, 400});
  probe<test::UiDragProbe>(board);
  test::UiFinger f{u};
  f.down({900, 540});
  f.moveTo({905, 540});  // 5 px: not yet a drag
  f.moveTo({930, 540});  // 30 px from the press
  f.hold();               // held still: no drag step
  f.moveTo({950, 560});
  f.up();
  EXPECT_EQ(joined(log), "Board:enter Board:down Board:beginDrag Board:drag Board:drag Board:up Board:endDrag Board:exit");
}

TEST_F(EventFixture, ACancelledTouchDoesNotClick) {
  UiImage& x = test::makeImage(u.canvasObject, "X", {100, 100});
  probe(x);
  in().press(1, {960, 540});
  u.step();
  in().cancelAll();
  u.step();
  EXPECT_EQ(joined(log), "X:enter X:down X:up X:exit");
}

TEST_F(EventFixture, ButtonClicksOnlyWhenInteractable) {
  UiImage& img = test::makeImage(u.canvasObject, "Open_Btn", {100, 100});
  auto* b = img.gameObject().addComponent<Button>();
  b->fadeDuration = 0;
  int clicks = 0;
  b->onClick.addListener([&] { ++clicks; });
  tap(1, {960, 540});
  EXPECT_EQ(clicks, 1);

  b->setInteractable(false);
  EXPECT_EQ(b->state(), SelectionState::Disabled);
  EXPECT_EQ(img.tint(), b->disabledColor);
  tap(1, {960, 540});
  EXPECT_EQ(clicks, 1);
  b->click();  // also from code
  EXPECT_EQ(clicks, 1);
  // Still a UI element: the finger does not fall through to the world.
  in().press(1, {960, 540});
  u.step();
  EXPECT_TRUE(in().fingerOnUi(1));
  in().release(1, {960, 540});
  u.step();

  b->setInteractable(true);
  b->setEnabled(false);
  tap(1, {960, 540});
  EXPECT_EQ(clicks, 1);
  b->setEnabled(true);
  tap(1, {960, 540});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventFixture, ButtonTintShowsPressedWhileHeld) {
  UiImage& img = test::makeImage(u.canvasObject, "Close_Btn", {100, 100});
  auto* b = img.gameObject().addComponent<Button>();
  b->fadeDuration = 0.1f;
  in().press(1, {960, 540});
  u.step();
  EXPECT_EQ(b->state(), SelectionState::Pressed);
  u.step(10);  // 0.16 s: the fade is over
  EXPECT_EQ(img.tint(), b->pressedColor);
  in().release(1, {960, 540});
  u.step(10);
  EXPECT_EQ(img.tint(), b->normalColor);
}

TEST_F(EventFixture, TwoFingersClickTwoButtons) {
  UiImage& l = test::makeImage(u.canvasObject, "L", {100, 100}, {-300, 0});
  UiImage& r = test::makeImage(u.canvasObject, "R", {100, 100}, {300, 0});
  auto* bl = l.gameObject().addComponent<Button>();
  auto* br = r.gameObject().addComponent<Button>();
  int left = 0, right = 0;
  bl->onClick.addListener([&] { ++left; });
  br->onClick.addListener([&] { ++right; });
  in().press(1, {660, 540});
  u.step();
  in().press(2, {1260, 540});
  u.step();
  in().release(1, {660, 540});
  u.step();
  in().release(2, {1260, 540});
  u.step();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
}

// A handler that destroys its own object on press: the rest of the sequence finds nothing.
class SelfDestroying : public Component, public UiPointerDownHandler, public UiPointerClickHandler {
 public:
  int clicks = 0;
  void onUiPointerDown(UiPointerEvent&) override { world().destroy(&gameObject()); }
  void onPointerClick(UiPointerEvent&) override { ++clicks; }
};

TEST_F(EventFixture, DestroyedPressTargetIsHarmless) {
  UiImage& x = test::makeImage(u.canvasObject, "X", {100, 100});
  x.gameObject().addComponent<SelfDestroying>();
  tap(1, {960, 540});
  EXPECT_TRUE(u.ui().raycastAll({960, 540}).empty());
  EXPECT_EQ(u.ui().pressed(1), nullptr);
}

TEST_F(EventFixture, DoubleTapCountsClicks) {
  UiImage& x = test::makeImage(u.canvasObject, "X", {100, 100});
  struct Counter : Component, UiPointerClickHandler {
    std::vector<int> counts;
    void onPointerClick(UiPointerEvent& e) override { counts.push_back(e.clickCount); }
  };
  auto* c = x.gameObject().addComponent<Counter>();
  tap(1, {960, 540});
  tap(1, {960, 540});
  u.step(60);
  tap(1, {960, 540});
  EXPECT_EQ(c->counts, (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace engine
