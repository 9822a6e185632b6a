// UI from a scene file: every field a scene author writes (anchors, sizes, colours, button
// listeners, scroll view references, grid settings) loads, lays out where the fields say,
// and works; and the UI tweens.
#include <gtest/gtest.h>

#include "engine/data/scene_file.hpp"
#include "engine/motion/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "ui_test_support.hpp"

namespace engine {

// Counts the calls of a method bound in the scene file.
class ClickCounter : public Component {
 public:
  // Running total over both bound methods, so one click that calls Count and then CountBy(10)
  // leaves 11.
  int count = 0;
  // The argument of the latest CountBy call; Count leaves it alone.
  int last = 0;
  void Count() { ++count; }
  void CountBy(int n) {
    count += n;
    last = n;
  }
  // The onClick entries in kScene name these two strings, so renaming a method here means changing
  // the scene text too.
  static void declareFields(Fields& f) { f.method("Count", &ClickCounter::Count).method("CountBy", &ClickCounter::CountBy); }
};
DH_REGISTER_COMPONENT(ClickCounter);

namespace {

const char* kScene = R"({"objects": [
  {"name": "Counter", "components": [{"type": "ClickCounter"}]},
  {"name": "MyUI", "components": [
     {"type": "Canvas", "fields": {"sortingOrder": 2, "matchWidthOrHeight": 1}}],
   "children": [
     {"name": "Back_Btn", "transform": {"position": [0, 0, 5]},
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                             "sizeDelta": [200, 100], "anchoredPosition": [40, -30]}},
        {"type": "UiImage", "fields": {"color": "#ff000080"}},
        {"type": "Button", "fields": {"onClick": [
           {"target": {"ref": "Counter"}, "component": "ClickCounter", "method": "Count"},
           {"target": {"ref": "Counter"}, "component": "ClickCounter", "method": "CountBy", "arg": 10}]}}],
      "children": [
        {"name": "Label", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
           {"type": "Text", "fields": {"text": "返回 Back", "fontSize": 40, "alignment": "MiddleCenter",
                                       "raycastTarget": false}}]}]},
     {"name": "RenWu", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 200]}},
        {"type": "UiImage"},
        {"type": "ScrollRect", "fields": {"content": {"ref": "MyUI/RenWu/ScrollRange"}, "vertical": false,
                                          "movementType": "Clamped", "decelerationRate": 0.5}}],
      "children": [
        {"name": "ScrollRange", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                                "sizeDelta": [1000, 200]}},
           {"type": "GridLayoutGroup", "fields": {"cellSize": [90, 90], "spacing": [10, 0],
                                                  "constraint": "FixedRowCount", "constraintCount": 1,
                                                  "padding": [5, 0, 0, 0]}}],
         "children": [
           {"name": "A", "components": [{"type": "RectTransform"}]},
           {"name": "B", "components": [{"type": "RectTransform"}]}]}]}]}
]})";

struct SceneFixture : testing::Test {
  World world;
  void SetUp() override {
    // The same length that is passed to step() below.
    world.setFixedDelta(1.f / 60);
    // The corner checks count down from this height of 1080, so another screen size would move the
    // expected numbers.
    world.service<UiSystem>().setScreenOverride(Rect{0, 0, 1920, 1080});
    world.addSceneProvider([](const std::string& name) -> std::unique_ptr<SceneBuilder> {
      if (name != "UiTest") return nullptr;
      return makeJsonSceneBuilder("UiTest.json", kScene);
    });
    // An empty string means the scene loaded. A failure here is fatal and keeps the test body from
    // running on an empty world.
    std::string err = world.loadScene("UiTest");
    ASSERT_EQ(err, "");
    // The bodies read the layout without stepping again, so the grid must have placed its cells by
    // the end of this frame.
    world.step(1.f / 60);
  }
};

TEST_F(SceneFixture, FieldsPlaceTheElements) {
  GameObject* back = world.find("MyUI/Back_Btn");
  ASSERT_TRUE(back);
  RectTransform* rt = back->getComponent<RectTransform>();
  ASSERT_TRUE(rt);
  // The fields win over the file's transform position, except for z.
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{40, -30}));
  Vec3 c[4];
  rt->worldCorners(c);
  // Anchor and pivot are both the top-left corner (0, 1), so anchoredPosition is the plain offset
  // between the two corners: x = 0 + 40, y = 1080 - 30 = 1050, with y pointing up.
  EXPECT_NEAR(c[1].x, 40, 1e-3f);  // top-left corner, in screen pixels
  EXPECT_NEAR(c[1].y, 1080 - 30, 1e-3f);
  EXPECT_NEAR(back->transform().localPosition().z, 5, 1e-6f);
  auto* img = back->getComponent<UiImage>();
  ASSERT_TRUE(img);
  // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, about 0.502.
  EXPECT_NEAR(img->color.a, 128 / 255.f, 1e-3f);
  Text* label = world.find("MyUI/Back_Btn/Label")->getComponent<Text>();
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  // With the anchors stretched from 0 to 1, sizeDelta is what is added to the parent's size; at 0
  // the label is as large as the button.
  EXPECT_EQ(label->rectTransform().rect().size(), (Vec2{200, 100}));
  // The grid laid out the list entries in a row after the 5 padding.
  RectTransform* b = world.find("MyUI/RenWu/ScrollRange/B")->getComponent<RectTransform>();
  // The content's pivot is on its left edge, so x counts from there: 5 of padding, one whole step
  // of 90 + 10 past the first cell, then 45 to the middle of the second.
  EXPECT_NEAR(b->transform().localPosition().x, 5 + 100 + 45, 1e-3f);
  EXPECT_EQ(b->rect().size(), (Vec2{90, 90}));
}

TEST_F(SceneFixture, BoundListenersAndReferencesWork) {
  ClickCounter* counter = world.find("Counter")->getComponent<ClickCounter>();
  UiSystem& ui = world.service<UiSystem>();
  // The middle of the button: 40 + 200 / 2 = 140 across, and 1080 - 30 - 100 / 2 = 1000 up.
  Vec2 at{40 + 100, 1080 - 30 - 50};
  PointerEvent e;
  e.fingerId = 1;
  e.screenPosition = at;
  // The press and the lift fall in different frames, as a real tap does. No step follows the lift,
  // so the listeners must have run by the time pointerUp returns.
  ui.pointerDown(e);
  world.step(1.f / 60);
  ui.pointerUp(e, false);
  EXPECT_EQ(counter->count, 11);
  EXPECT_EQ(counter->last, 10);

  ScrollRect* sr = world.find("MyUI/RenWu")->getComponent<ScrollRect>();
  ASSERT_TRUE(sr->content);
  EXPECT_EQ(sr->content->gameObject().name(), "ScrollRange");
  EXPECT_EQ(sr->movementType, ScrollMovementType::Clamped);
  // The content is 1000 wide in a view of 400, which leaves 600 to scroll; at the far end its left
  // edge stands at -600.
  sr->setHorizontalNormalizedPosition(1);
  EXPECT_NEAR(sr->content->anchoredPosition().x, -600, 1e-3f);
}

TEST(UiTweenTest, AnchoredPositionAndFade) {
  test::UiWorld u;
  UiImage& img = test::makeImage(u.canvasObject, "Character", {200, 100}, {0, 0});
  TweenHandle move = tween::anchorPos(img.rectTransform(), {100, -50}, 0.5f).setEase(Ease::Linear);
  // The handle is dropped at once, yet the fade must run on, as the alpha checks show.
  tween::fade(img, 0, 0.5f).setEase(Ease::Linear);
  u.step(15);  // 0.25 s
  EXPECT_NEAR(img.rectTransform().anchoredPosition().x, 50, 1.f);
  EXPECT_NEAR(img.color.a, 0.5f, 0.05f);
  // 45 frames make 0.75 s, past the 0.5 s of both tweens, so the end values must be met exactly
  // and not just nearly.
  u.step(30);
  EXPECT_EQ(img.rectTransform().anchoredPosition(), (Vec2{100, -50}));
  EXPECT_EQ(img.color.a, 0);
  EXPECT_FALSE(move.isActive());
  // Killed with the object's other tweens.
  TweenHandle again = tween::anchorPosX(img.rectTransform(), 300, 1);
  // The result is the number of tweens killed. The move and the fade have finished by now, so just
  // the new one counts.
  EXPECT_EQ(tween::killTweensOf(&img.gameObject()), 1);
  EXPECT_FALSE(again.isActive());
}

}  // namespace
}  // namespace engine
