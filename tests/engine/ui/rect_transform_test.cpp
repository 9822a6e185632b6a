// Rectangles: anchors, pivot, size and position into a local rectangle and a local position;
// who wins when the transform and the fields disagree; parents that change size.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui_test_support.hpp"

namespace engine {
namespace {

// A 400 x 200 parent with its pivot in the middle: its rectangle is (-200, -100, 400, 200).
struct Parent {
  World world;
  GameObject* go;
  RectTransform* rt;
  Parent() {
    go = world.createObject("Parent");
    rt = go->addComponent<RectTransform>();
    rt->setSizeDelta({400, 200});
  }
};

struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Vec2 wantLocal;  // local position of the pivot in the parent
  Rect wantRect;   // own rectangle in local space
};

class RectCases : public testing::TestWithParam<RectCase> {};

TEST_P(RectCases, RectAndLocalPosition) {
  const RectCase& c = GetParam();
  Parent p;
  RectTransform& rt = test::makeRect(p.go, "Child", c.sizeDelta, c.anchoredPosition, c.anchorMin, c.anchorMax, c.pivot);
  EXPECT_EQ(rt.rect(), c.wantRect);
  Vec3 lp = rt.transform().localPosition();
  EXPECT_FLOAT_EQ(lp.x, c.wantLocal.x);
  EXPECT_FLOAT_EQ(lp.y, c.wantLocal.y);
  EXPECT_EQ(rt.anchoredPosition(), c.anchoredPosition);
  // The world corners are the local rectangle moved to the pivot (the parent is at the origin).
  Vec3 w[4];
  rt.worldCorners(w);
  EXPECT_FLOAT_EQ(w[0].x, c.wantLocal.x + c.wantRect.x);
  EXPECT_FLOAT_EQ(w[0].y, c.wantLocal.y + c.wantRect.y);
  EXPECT_FLOAT_EQ(w[2].x, c.wantLocal.x + c.wantRect.xMax());
  EXPECT_FLOAT_EQ(w[2].y, c.wantLocal.y + c.wantRect.yMax());
}

INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, RectCases,
    testing::Values(
        RectCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {0, 0}, {-50, -25, 100, 50}},
        RectCase{"centre_moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {30, -10}, {30, -10}, {-50, -25, 100, 50}},
        RectCase{"top_left", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {-190, 80}, {0, -50, 100, 50}},
        RectCase{"bottom_right", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-5, 5}, {195, -95}, {-100, 0, 100, 50}},
        RectCase{"top_right_centre_pivot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {60, 40}, {-30, -20}, {170, 80}, {-30, -20, 60, 40}},
        RectCase{"stretch_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {0, 0}, {-190, -95, 380, 190}},
        RectCase{"stretch_width_left_pivot", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 30}, {0, 0}, {-200, 0}, {0, -15, 400, 30}},
        RectCase{"middle_half_top_right_pivot", {0.25f, 0.25f}, {0.75f, 0.75f}, {1, 1}, {0, 0}, {0, 0}, {100, 50}, {-200, -100, 200, 100}},
        RectCase{"bottom_stretch_offset", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 80}, {0, 12}, {0, -88}, {-180, 0, 360, 80}}),
    [](const testing::TestParamInfo<RectCase>& i) { return std::string(i.param.name); });

TEST(RectTransformTest, ChildrenFollowAParentThatChangesSize) {
  Parent p;
  RectTransform& corner = test::makeRect(p.go, "Corner", {50, 50}, {-10, -10}, {1, 1}, {1, 1}, {1, 1});
  RectTransform& fill = test::makeRect(p.go, "Fill", {-20, -20}, {}, {0, 0}, {1, 1});
  RectTransform& inner = test::makeRect(&fill.gameObject(), "Inner", {10, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  EXPECT_EQ(corner.transform().localPosition(), (Vec3{190, 90, 0}));
  EXPECT_EQ(inner.transform().localPosition(), (Vec3{-190, -90, 0}));

  p.rt->setSizeDelta({800, 300});
  // Anchored positions are kept; the transforms move with the anchors at once.
  EXPECT_EQ(corner.anchoredPosition(), (Vec2{-10, -10}));
  EXPECT_EQ(corner.transform().localPosition(), (Vec3{390, 140, 0}));
  EXPECT_EQ(fill.rect(), (Rect{-390, -140, 780, 280}));
  // A grandchild anchored to the corner of a stretching child follows too.
  EXPECT_EQ(inner.transform().localPosition(), (Vec3{-390, -140, 0}));
}

TEST(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  Parent p;
  RectTransform& rt = test::makeRect(p.go, "Child", {100, 100}, {0, 0}, {0, 1}, {0, 1}, {0, 1});
  // A tween or game code writes the local position directly.
  rt.transform().setLocalPosition({-150, 60, 7});
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{50, -40}));
  EXPECT_EQ(rt.anchoredPosition3D(), (Vec3{50, -40, 7}));
  // Then the parent grows: the new anchored position is kept against the new anchor.
  p.rt->setSizeDelta({600, 200});
  EXPECT_EQ(rt.transform().localPosition(), (Vec3{-250, 60, 7}));
  // And setting the anchored position leaves z alone.
  rt.setAnchoredPosition({0, 0});
  EXPECT_EQ(rt.transform().localPosition(), (Vec3{-300, 100, 7}));
}

TEST(RectTransformTest, WithoutARectParentTheAnchoredPositionIsTheLocalPosition) {
  World w;
  GameObject* room = w.createObject("Room");
  room->transform().setPosition({5, 5, 0});
  GameObject* thing = w.createObject("Character", room);
  RectTransform* rt = thing->addComponent<RectTransform>();
  rt->setAnchors({0, 0}, {1, 1});  // anchors mean nothing without a parent rectangle
  rt->setAnchoredPosition({2, -1});
  EXPECT_EQ(thing->transform().localPosition(), (Vec3{2, -1, 0}));
  thing->transform().setLocalPosition({3, 4, 0});
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{3, 4}));
  EXPECT_EQ(rt->rect().size(), rt->sizeDelta());
}

TEST(RectTransformTest, ReparentingKeepingTheWorldPoseRecomputesTheAnchoredPosition) {
  Parent p;
  RectTransform& a = test::makeRect(p.go, "A", {100, 100}, {-100, 0});
  RectTransform& b = test::makeRect(p.go, "B", {100, 100}, {100, 0}, {0, 0}, {0, 0}, {0, 0});
  RectTransform& item = test::makeRect(&a.gameObject(), "Item", {10, 10}, {5, 5});
  Vec3 before = item.transform().position();
  item.transform().setParent(&b.transform(), true);
  EXPECT_EQ(item.transform().position(), before);
  // B's rectangle is (0, 0, 100, 100) with its origin at (-100, -100) + 100 right: the
  // item's anchor is B's centre, (50, 50) in B's space.
  Vec3 local = item.transform().localPosition();
  EXPECT_EQ(item.anchoredPosition(), (Vec2{local.x - 50, local.y - 50}));
  // Not keeping the world pose keeps the anchored position instead.
  item.transform().setParent(&a.transform(), false);
  Vec2 kept = item.anchoredPosition();
  EXPECT_EQ(item.transform().localPosition().x, kept.x);
}

TEST(RectTransformTest, PivotChangeKeepsTheAnchoredPositionAndMovesTheRect) {
  Parent p;
  RectTransform& rt = test::makeRect(p.go, "Child", {100, 40}, {20, 0});
  rt.setPivot({0, 0});
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{20, 0}));
  EXPECT_EQ(rt.rect(), (Rect{0, 0, 100, 40}));
  EXPECT_EQ(rt.transform().localPosition(), (Vec3{20, 0, 0}));
}

TEST(RectTransformTest, OffsetsAndEdgeInsets) {
  Parent p;
  RectTransform& rt = test::makeRect(p.go, "Child", {100, 100}, {0, 0}, {0, 0}, {1, 1});
  rt.setOffsetMin({10, 20});
  rt.setOffsetMax({-30, -40});
  EXPECT_EQ(rt.offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(rt.offsetMax(), (Vec2{-30, -40}));
  // The rectangle runs from 10 in from the left to 30 in from the right, 20 up to 40 down.
  Vec3 w[4];
  rt.worldCorners(w);
  EXPECT_EQ(w[0], (Vec3{-190, -80, 0}));
  EXPECT_EQ(w[2], (Vec3{170, 60, 0}));

  rt.setInsetAndSizeFromParentEdge(RectEdge::Top, 15, 50);
  rt.worldCorners(w);
  EXPECT_FLOAT_EQ(w[2].y, 100 - 15);
  EXPECT_FLOAT_EQ(w[0].y, 100 - 15 - 50);
  rt.setInsetAndSizeFromParentEdge(RectEdge::Left, 5, 60);
  rt.worldCorners(w);
  EXPECT_FLOAT_EQ(w[0].x, -200 + 5);
  EXPECT_FLOAT_EQ(w[2].x, -200 + 65);

  rt.setSizeWithCurrentAnchors(RectAxis::Horizontal, 90);
  EXPECT_FLOAT_EQ(rt.rect().width, 90);
}

TEST(RectTransformTest, ACopyLandsWhereTheOriginalIs) {
  Parent p;
  RectTransform& rt = test::makeRect(p.go, "Child", {100, 50}, {-12, 34}, {1, 0}, {1, 0});
  GameObject* copy = p.world.instantiate(rt.gameObject(), p.go);
  RectTransform* crt = copy->getComponent<RectTransform>();
  ASSERT_TRUE(crt);
  EXPECT_EQ(crt->anchoredPosition(), (Vec2{-12, 34}));
  EXPECT_EQ(copy->transform().localPosition(), rt.transform().localPosition());
  EXPECT_EQ(crt->rect(), rt.rect());
}

TEST(RectTransformTest, AddedToAUiElementByTheGraphic) {
  World w;
  GameObject* go = w.createObject("Img");
  go->addComponent<UiImage>();
  EXPECT_NE(go->getComponent<RectTransform>(), nullptr);
  EXPECT_EQ(go->getComponents<RectTransform>().size(), 1u);
}

}  // namespace
}  // namespace engine
