// Layout groups: rows, columns and grids with padding, spacing and alignment; grid sizes
// for each constraint; when a group lays out again and when it leaves children alone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/aspect_ratio_fitter.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "ui_test_support.hpp"

namespace engine {
namespace {

// The top-left corner of a child relative to the top-left corner of its parent's rectangle
// (x right, y down), and its size: what a layout is about.
struct Placed {
  float x, yDown, w, h;
};

Placed placed(const RectTransform& child) {
  RectTransform* parent = child.parentRect();
  Rect pr = parent->rect();
  Vec3 lp = child.transform().localPosition();
  Rect r = child.rect();
  return {lp.x + r.x - pr.x, pr.yMax() - (lp.y + r.yMax()), r.width, r.height};
}

void expectPlaced(const RectTransform& c, Placed want, const char* what) {
  Placed p = placed(c);
  EXPECT_NEAR(p.x, want.x, 1e-3f) << what << " x";
  EXPECT_NEAR(p.yDown, want.yDown, 1e-3f) << what << " y";
  EXPECT_NEAR(p.w, want.w, 1e-3f) << what << " width";
  EXPECT_NEAR(p.h, want.h, 1e-3f) << what << " height";
}

struct LayoutFixture : testing::Test {
  test::UiWorld u;
  RectTransform* panel = nullptr;
  std::vector<RectTransform*> kids;

  // A 500 x 300 panel with children of the given sizes (pivots vary on purpose: layout must
  // not depend on them).
  void build(std::vector<Vec2> sizes) {
    panel = &test::makeRect(u.canvasObject, "Panel", {500, 300});
    const Vec2 pivots[] = {{0.5f, 0.5f}, {0, 0}, {1, 1}, {0.2f, 0.8f}};
    for (size_t i = 0; i < sizes.size(); ++i)
      kids.push_back(&test::makeRect(&panel->gameObject(), "Item" + std::to_string(i), sizes[i], {}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, pivots[i % 4]));
  }
};

TEST_F(LayoutFixture, RowWithPaddingSpacingAndAlignment) {
  build({{100, 50}, {60, 80}, {40, 40}});
  auto* row = panel->gameObject().addComponent<HorizontalLayoutGroup>();
  row->padding = {10, 20, 5, 15};
  row->spacing = 8;
  row->layoutNow();
  expectPlaced(*kids[0], {10, 5, 100, 50}, "upper left 0");
  expectPlaced(*kids[1], {118, 5, 60, 80}, "upper left 1");
  expectPlaced(*kids[2], {186, 5, 40, 40}, "upper left 2");

  // Centred: the row (216 wide) in the middle of the inner 470, each child in the middle
  // of the inner 280 high.
  row->childAlignment = TextAnchor::MiddleCenter;
  row->layoutNow();
  float x0 = 10 + (470 - 216) / 2.f;
  expectPlaced(*kids[0], {x0, 5 + (280 - 50) / 2.f, 100, 50}, "centre 0");
  expectPlaced(*kids[2], {x0 + 176, 5 + (280 - 40) / 2.f, 40, 40}, "centre 2");

  row->childAlignment = TextAnchor::LowerRight;
  row->layoutNow();
  expectPlaced(*kids[2], {500 - 20 - 40, 300 - 15 - 40, 40, 40}, "lower right 2");
}

TEST_F(LayoutFixture, RowThatSizesItsChildren) {
  build({{100, 50}, {60, 80}});
  auto* row = panel->gameObject().addComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->childControlWidth = row->childForceExpandWidth = true;
  row->childControlHeight = row->childForceExpandHeight = true;
  row->layoutNow();
  // 500 - 10 spacing - 160 sizes = 330 spare, 165 each.
  expectPlaced(*kids[0], {0, 0, 265, 300}, "first");
  expectPlaced(*kids[1], {275, 0, 225, 300}, "second");
}

TEST_F(LayoutFixture, ColumnSkipsInactiveChildren) {
  build({{100, 50}, {60, 80}, {40, 40}});
  auto* col = panel->gameObject().addComponent<VerticalLayoutGroup>();
  col->spacing = 4;
  col->childAlignment = TextAnchor::UpperCenter;
  kids[1]->gameObject().setActive(false);
  col->layoutNow();
  expectPlaced(*kids[0], {200, 0, 100, 50}, "first");
  expectPlaced(*kids[2], {230, 54, 40, 40}, "third moves up into the gap");
  EXPECT_EQ(col->preferredSize(), (Vec2{100, 94}));
}

struct GridCase {
  const char* name;
  GridConstraint constraint;
  int count;
  int children;
  int wantColumns, wantRows;
};

class GridCounts : public testing::TestWithParam<GridCase> {};

TEST_P(GridCounts, ColumnsAndRows) {
  const GridCase& c = GetParam();
  test::UiWorld u;
  RectTransform& panel = test::makeRect(u.canvasObject, "Palette", {430, 330});
  for (int i = 0; i < c.children; ++i) test::makeRect(&panel.gameObject(), "B" + std::to_string(i), {10, 10});
  auto* grid = panel.gameObject().addComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  grid->constraint = c.constraint;
  grid->constraintCount = c.count;
  int cols = 0, rows = 0;
  grid->gridSize(c.children, panel.rect(), cols, rows);
  EXPECT_EQ(cols, c.wantColumns);
  EXPECT_EQ(rows, c.wantRows);
  // The laid-out children really use that many distinct columns and rows.
  grid->layoutNow();
  std::vector<float> xs, ys;
  for (RectTransform* ch : grid->layoutChildren()) {
    Vec3 p = ch->transform().localPosition();
    if (std::find(xs.begin(), xs.end(), p.x) == xs.end()) xs.push_back(p.x);
    if (std::find(ys.begin(), ys.end(), p.y) == ys.end()) ys.push_back(p.y);
    EXPECT_EQ(ch->rect().size(), (Vec2{100, 100}));
  }
  EXPECT_EQ(int(xs.size()), c.wantColumns);
  EXPECT_EQ(int(ys.size()), c.wantRows);
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, GridCounts,
    testing::Values(
        // A palette of 7 colours shown in 4 rows (the upper half of 7) takes 2 columns.
        GridCase{"rows4_of7", GridConstraint::FixedRowCount, 4, 7, 2, 4},
        GridCase{"rows3_of3", GridConstraint::FixedRowCount, 3, 3, 1, 3},
        GridCase{"rows2_of4", GridConstraint::FixedRowCount, 2, 4, 2, 2},
        GridCase{"columns3_of7", GridConstraint::FixedColumnCount, 3, 7, 3, 3},
        GridCase{"columns5_of2", GridConstraint::FixedColumnCount, 5, 2, 2, 1},
        GridCase{"count0_is_1", GridConstraint::FixedColumnCount, 0, 3, 1, 3},
        // Flexible: 430 wide fits exactly 4 cells of 100 with 10 between (4 * 110 - 10), and
        // 7 children then need 2 of the 3 rows that would fit.
        GridCase{"flexible_of7", GridConstraint::Flexible, 0, 7, 4, 2},
        GridCase{"flexible_of2", GridConstraint::Flexible, 0, 2, 2, 1}),
    [](const testing::TestParamInfo<GridCase>& i) { return std::string(i.param.name); });

TEST_F(LayoutFixture, GridCornersAxesAndAlignment) {
  build({{10, 10}, {10, 10}, {10, 10}});
  auto* grid = panel->gameObject().addComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {20, 10};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->padding = {5, 5, 7, 7};
  grid->layoutNow();
  expectPlaced(*kids[0], {5, 7, 100, 50}, "UL 0");
  expectPlaced(*kids[1], {125, 7, 100, 50}, "UL 1");
  expectPlaced(*kids[2], {5, 67, 100, 50}, "UL 2");

  grid->startCorner = GridCorner::LowerRight;
  grid->layoutNow();
  expectPlaced(*kids[0], {125, 67, 100, 50}, "LR 0");
  expectPlaced(*kids[1], {5, 67, 100, 50}, "LR 1");
  expectPlaced(*kids[2], {125, 7, 100, 50}, "LR 2");

  grid->startCorner = GridCorner::UpperLeft;
  grid->startAxis = GridAxis::Vertical;
  grid->layoutNow();
  // Two columns of at most two: fill down first.
  expectPlaced(*kids[0], {5, 7, 100, 50}, "V 0");
  expectPlaced(*kids[1], {5, 67, 100, 50}, "V 1");
  expectPlaced(*kids[2], {125, 7, 100, 50}, "V 2");

  grid->startAxis = GridAxis::Horizontal;
  grid->childAlignment = TextAnchor::MiddleCenter;
  grid->layoutNow();
  // The 220 x 110 block in the middle of the inner 490 x 286.
  expectPlaced(*kids[0], {5 + (490 - 220) / 2.f, 7 + (286 - 110) / 2.f, 100, 50}, "centred 0");
}

TEST_F(LayoutFixture, LaysOutAgainOnlyWhenSomethingChanged) {
  build({{50, 50}, {50, 50}, {50, 50}});
  auto* row = panel->gameObject().addComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  u.ui().updateCanvases();
  expectPlaced(*kids[2], {120, 0, 50, 50}, "laid out by the frame pass");

  // Game code slides a child by hand: the group has no reason to put it back.
  kids[1]->setAnchoredPosition(kids[1]->anchoredPosition() + Vec2{0, -30});
  u.ui().updateCanvases();
  expectPlaced(*kids[1], {60, 30, 50, 50}, "moved by hand");

  // A child hidden: the others close up (and the hand-moved one goes back in line).
  kids[0]->gameObject().setActive(false);
  u.ui().updateCanvases();
  expectPlaced(*kids[1], {0, 0, 50, 50}, "after hiding");
  expectPlaced(*kids[2], {60, 0, 50, 50}, "after hiding");

  // A changed setting lays out again too.
  row->spacing = 0;
  u.ui().updateCanvases();
  expectPlaced(*kids[2], {50, 0, 50, 50}, "after spacing");
}

TEST_F(LayoutFixture, DisabledGridKeepsPositionsWhenChildrenHide) {
  build({{10, 10}, {10, 10}, {10, 10}, {10, 10}});
  auto* grid = panel->gameObject().addComponent<GridLayoutGroup>();
  grid->constraint = GridConstraint::FixedRowCount;
  grid->constraintCount = 2;
  u.ui().updateCanvases();
  Placed before = placed(*kids[3]);
  grid->setEnabled(false);
  kids[0]->gameObject().setActive(false);
  kids[2]->gameObject().setActive(false);
  u.ui().updateCanvases();
  Placed after = placed(*kids[3]);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.yDown, before.yDown);
  // Enabled again, the grid closes the gaps.
  grid->setEnabled(true);
  u.ui().updateCanvases();
  expectPlaced(*kids[3], {0, 100, 100, 100}, "re-enabled");
}

TEST_F(LayoutFixture, ContentSizeFitterGrowsWithTheList) {
  build({{100, 40}, {100, 40}});
  auto* col = panel->gameObject().addComponent<VerticalLayoutGroup>();
  col->spacing = 5;
  col->padding = {0, 0, 10, 10};
  auto* fit = panel->gameObject().addComponent<ContentSizeFitter>();
  fit->verticalFit = SizeFitMode::PreferredSize;
  u.ui().updateCanvases();
  EXPECT_FLOAT_EQ(panel->rect().height, 10 + 40 + 5 + 40 + 10);
  EXPECT_FLOAT_EQ(panel->rect().width, 500);  // left alone
  test::makeRect(&panel->gameObject(), "Item2", {100, 40});
  u.ui().updateCanvases();
  EXPECT_FLOAT_EQ(panel->rect().height, 150);
}

// A 4:3 picture over panels of other shapes: fitting shows it whole inside, enveloping covers
// the panel and crops; both centre it and never stretch it.
TEST_F(LayoutFixture, AspectRatioFitterFitsOrCoversItsParentAtItsRatio) {
  struct Case {
    const char* what;
    Vec2 parent;
    AspectMode mode;
    Vec2 want;
  };
  const Case cases[] = {
      {"wide panel, fit: full height", {800, 300}, AspectMode::FitInParent, {400, 300}},
      {"wide panel, envelope: full width", {800, 300}, AspectMode::EnvelopeParent, {800, 600}},
      {"tall panel, fit: full width", {300, 800}, AspectMode::FitInParent, {300, 225}},
      {"tall panel, envelope: full height", {300, 800}, AspectMode::EnvelopeParent, {800 * 4 / 3.f, 800}},
      {"same shape, both exact", {400, 300}, AspectMode::EnvelopeParent, {400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& box = test::makeRect(u.canvasObject, "Box", c.parent);
    RectTransform& pic = test::makeRect(&box.gameObject(), "Picture", {10, 10}, {37, -12});
    auto* fit = pic.gameObject().addComponent<AspectRatioFitter>();
    fit->aspectMode = c.mode;
    fit->aspectRatio = 4 / 3.f;
    u.ui().updateCanvases();
    expectPlaced(pic, {(c.parent.x - c.want.x) / 2, (c.parent.y - c.want.y) / 2, c.want.x, c.want.y}, c.what);
    // The parent changes shape (a phone turned, a wider screen): the picture follows.
    box.setSizeDelta({c.parent.y, c.parent.x});
    u.ui().updateCanvases();
    Vec2 turned = pic.rect().size();
    EXPECT_NEAR(turned.x / turned.y, 4 / 3.f, 1e-4f);
    if (c.mode == AspectMode::EnvelopeParent) {
      EXPECT_GE(turned.x + 1e-3f, c.parent.y);
      EXPECT_GE(turned.y + 1e-3f, c.parent.x);
    } else {
      EXPECT_LE(turned.x, c.parent.y + 1e-3f);
      EXPECT_LE(turned.y, c.parent.x + 1e-3f);
    }
    u.world.destroy(&box.gameObject());
  }
}

TEST_F(LayoutFixture, AspectRatioFitterOnOneAxisAndWithABadRatio) {
  build({{200, 50}});
  auto* fit = kids[0]->gameObject().addComponent<AspectRatioFitter>();
  fit->aspectMode = AspectMode::WidthControlsHeight;
  fit->aspectRatio = 2;
  u.ui().updateCanvases();
  EXPECT_FLOAT_EQ(kids[0]->rect().width, 200);
  EXPECT_FLOAT_EQ(kids[0]->rect().height, 100);
  fit->aspectMode = AspectMode::HeightControlsWidth;
  fit->aspectRatio = 0.5f;
  u.ui().updateCanvases();
  EXPECT_FLOAT_EQ(kids[0]->rect().width, 50);
  EXPECT_FLOAT_EQ(kids[0]->rect().height, 100);
  for (float bad : {0.f, -1.f, std::nanf("")}) {
    fit->aspectRatio = bad;
    EXPECT_FALSE(fit->fit()) << bad;
    EXPECT_FLOAT_EQ(kids[0]->rect().width, 50) << bad;
    EXPECT_FLOAT_EQ(kids[0]->rect().height, 100) << bad;
  }
}

}  // namespace
}  // namespace engine
