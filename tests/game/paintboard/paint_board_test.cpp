// The free drawing board: dabs along a drag, the board's edges, the texture sent once per
// pointer event, the eraser and its sound, brushes picked up and put down, and fingers as
// children use them (two at once, a wobbling tap, the board put away mid-stroke).
//
// The board is 200 x 100 pixels in the middle of the touch tests' 1000 x 500 screen, on an
// overlay canvas of the screen's own size: screen (500 + a, 250 + b) is board point (a, b),
// texture pixel (100 + a, 50 + b).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/raw_image.hpp"
#include "game/paint/Brush.hpp"
#include "game/paint/MyPainter.hpp"
#include "game/paint/Paint.hpp"
#include "game/touch/touch_fixture.hpp"

namespace painttest {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kW = 200, kH = 100;
constexpr Color kRed{1, 0, 0, 1};

class Board : public touchtest::TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, touchtest::kScreenW, touchtest::kScreenH});
    root = world().createObject("PaintBoard");
    root->setActive(false);
    engine::Canvas* c = root->addComponent<engine::Canvas>();
    c->referenceResolution = {touchtest::kScreenW, touchtest::kScreenH};
    painter = root->addComponent<game::MyPainter>();
    engine::GameObject* b = world().createObject("Board", root);
    engine::requireRectTransform(*b).setSizeDelta({kW, kH});
    b->addComponent<engine::RawImage>();
    paint = b->addComponent<game::Paint>();
    red = brush("Red", {-300, -200}, 6, kRed);
    thin = brush("Thin", {-200, -200}, 1, Color{0, 0, 1, 1});
    eraser = brush("Eraser", {-100, -200}, 12, game::Paint::kEraser);
    root->setActive(true);
    step();
    world().service<engine::UiSystem>().updateCanvases();
    ASSERT_TRUE(paint->MyTex);
    ASSERT_EQ(paint->mWidth, kW);
    ASSERT_EQ(paint->mHeight, kH);
  }

  game::Brush* brush(const char* name, Vec2 at, int size, Color color) {
    engine::GameObject* go = world().createObject(name, root);
    engine::RectTransform& r = engine::requireRectTransform(*go);
    r.setSizeDelta({60, 60});
    r.setAnchoredPosition(at);
    go->addComponent<engine::UiImage>();
    auto* b = go->addComponent<game::Brush>();
    b->brushSize = size;
    b->color = color;
    return b;
  }

  /// Board point (a, b) on the screen.
  static Vec2 on(float a, float b) { return {500 + a, 250 + b}; }
  bool painted(int x, int y) const { return paint->MyTex->getPixel(x, y).a > 0.5f; }
  int paintedCount() const {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += painted(x, y);
    return n;
  }
  engine::UiPointerEvent at(Vec2 p, int finger = 1) {
    engine::UiPointerEvent e;
    e.fingerId = finger;
    e.position = p;
    return e;
  }
  float brushY(game::Brush* b) const { return b->transform().localPosition().y; }

  engine::GameObject* root = nullptr;
  game::MyPainter* painter = nullptr;
  game::Paint* paint = nullptr;
  game::Brush *red = nullptr, *thin = nullptr, *eraser = nullptr;
};

TEST_F(Board, ItStartsTransparentAndDrawsWithTheDefaultBrushBeforeAnyIsChosen) {
  EXPECT_EQ(paintedCount(), 0);
  EXPECT_TRUE(paint->canDraw);
  auto e = at(on(0, 0));
  paint->onUiPointerDown(e);
  // radius 50 round the middle: the whole height of the board at x 100, a disc of ~pi r^2
  EXPECT_TRUE(painted(100, 50));
  EXPECT_TRUE(painted(100, 1));
  EXPECT_FALSE(painted(100 + 51, 50));
  EXPECT_EQ(paint->MyTex->getPixel(100, 50), Color::white());
}

// One dab where the finger is and one every step back along the way it came.
struct DragCase {
  float distance, step;
  long dabs;
};

TEST_F(Board, ADragPaintsADabAtTheFingerAndOneEveryStepInBetween) {
  const DragCase cases[] = {
      {10.f, 0.5f, 21},   // the fast 10 px drag at the default step: 1 + 20
      {10.f, 2.f, 6},     // 1 + 5
      {10.2f, 0.5f, 21},  // a part step adds none
      {0.4f, 0.5f, 1},    // shorter than a step: only the dab at the finger
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " px at step " << c.step);
    paint->_brushLerpSize = c.step;
    paint->brushSize = 1;
    auto down = at(on(-40, 0));
    paint->onUiPointerDown(down);
    const long before = paint->dabCount();
    auto drag = at(on(-40 + c.distance, 0));
    paint->onDrag(drag);
    EXPECT_EQ(paint->dabCount() - before, c.dabs);
    paint->onUiPointerUp(drag);
  }
}

TEST_F(Board, AFastStrokeLeavesAnUnbrokenLineFromThePressOn) {
  paint->brushSize = 1;
  auto down = at(on(-60, 0));
  paint->onUiPointerDown(down);
  // The engine gives the first drag only once the finger has gone 10 px: the line is there
  // from the press all the same, and through two jumps of 30 px.
  for (float x : {-45.f, -15.f, 15.f}) {
    auto e = at(on(x, 0));
    paint->onDrag(e);
  }
  auto up = at(on(15, 0));
  paint->onUiPointerUp(up);
  for (int x = 100 - 60; x <= 100 + 15; ++x) EXPECT_TRUE(painted(x, 50)) << "gap at pixel " << x;
  EXPECT_FALSE(painted(100 + 17, 50));
}

TEST_F(Board, TheTextureGoesToTheScreenOncePerPointerEventNotOncePerDab) {
  paint->brushSize = 2;
  auto down = at(on(-50, 0));
  uint64_t v = paint->MyTex->version();
  paint->onUiPointerDown(down);
  EXPECT_EQ(paint->MyTex->version(), v + 1);
  const long dabs = paint->dabCount();
  auto drag = at(on(30, 20));
  v = paint->MyTex->version();
  paint->onDrag(drag);
  EXPECT_GT(paint->dabCount() - dabs, 100) << "a long way filled in";
  EXPECT_EQ(paint->MyTex->version(), v + 1);
}

TEST_F(Board, ADabAtAnEdgePaintsOnlyWhatIsOnTheBoardAndNeverWrapsAround) {
  paint->brushSize = 10;
  paint->CheckPoint(on(97, 0));  // 3 px from the right edge
  EXPECT_TRUE(painted(kW - 1, 50));
  EXPECT_TRUE(painted(kW - 12, 50));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_FALSE(painted(x, y)) << "wrapped to the left edge at " << x << "," << y;
  paint->CheckPoint(on(0, -48));  // 2 px from the bottom
  EXPECT_TRUE(painted(100, 0));
  for (int x = 80; x < 120; ++x) EXPECT_FALSE(painted(x, kH - 1)) << "wrapped to the top at " << x;
  const int n = paintedCount();
  paint->CheckPoint(on(100, 0));   // on the edge itself: off the board
  paint->CheckPoint(on(-130, 0));  // beside it
  EXPECT_EQ(paintedCount(), n);
}

TEST_F(Board, ABrushIsPickedUpAndPutDownAndTheBoardDrawsInIt) {
  red->Click();
  EXPECT_TRUE(red->isChoosed);
  EXPECT_FLOAT_EQ(brushY(red), -200 + game::Brush::kRaise);
  EXPECT_EQ(paint->brushSize, 6);
  EXPECT_EQ(paint->choosedColor, kRed);

  thin->Click();  // another brush: the first goes down
  EXPECT_FALSE(red->isChoosed);
  EXPECT_FLOAT_EQ(brushY(red), -200);
  EXPECT_TRUE(thin->isChoosed);
  EXPECT_FLOAT_EQ(brushY(thin), -200 + game::Brush::kRaise);
  EXPECT_EQ(paint->brushSize, 1);

  thin->Click();  // the brush in hand again: every brush down, no drawing
  EXPECT_FALSE(thin->isChoosed);
  EXPECT_FLOAT_EQ(brushY(thin), -200);
  EXPECT_FALSE(paint->canDraw);
  auto e = at(on(0, 0));
  paint->onUiPointerDown(e);
  paint->onUiPointerUp(e);
  EXPECT_EQ(paintedCount(), 0);

  red->Click();
  red->Click();
  red->Click();  // picked up, put down, picked up: raised once, not three times
  EXPECT_FLOAT_EQ(brushY(red), -200 + game::Brush::kRaise);
  paint->onUiPointerDown(e);
  EXPECT_EQ(paint->MyTex->getPixel(100, 50), kRed);
}

TEST_F(Board, TheEraserRubsOutAndItsSoundLastsUntilTheFingerLifts) {
  red->Click();
  paint->CheckPoint(on(0, 0));
  ASSERT_TRUE(painted(100, 50));
  eraser->Click();
  input().press(1, on(0, 0));
  step();
  EXPECT_FALSE(painted(100, 50)) << "erased under the finger";
  EXPECT_EQ(playing("eraser"), 1);
  for (int i = 1; i <= 30; ++i) {  // half a second of rubbing
    input().move(1, on(float(i % 2), 0));
    step();
  }
  EXPECT_EQ(playing("eraser"), 1) << "one sound, still rubbing";
  input().release(1, on(1, 0));
  step();
  EXPECT_EQ(playing("eraser"), 0);
}

TEST_F(Board, TwoFingersDrawTwoLinesAndTheRoomStaysWhereItWas) {
  thin->Click();
  const float x0 = camX();
  input().press(1, on(-80, 30));
  input().press(2, on(40, -30));
  step();
  for (int i = 1; i <= 6; ++i) {
    input().move(1, on(-80 + 5.f * i, 30));
    input().move(2, on(40 + 5.f * i, -30));
    step();
  }
  input().release(1, on(-50, 30));
  step();
  input().release(2, on(70, -30));
  step(touchtest::framesFor(0.5));  // any glide would be over
  EXPECT_FLOAT_EQ(camX(), x0) << "the strokes moved the room";
  // Each finger its own line...
  for (int x = 100 - 80 + 12; x <= 100 - 50; ++x) EXPECT_TRUE(painted(x, 80)) << "finger 1 at " << x;
  for (int x = 100 + 40 + 12; x <= 100 + 70; ++x) EXPECT_TRUE(painted(x, 20)) << "finger 2 at " << x;
  // ...and no line jumping from one finger to the other across the middle of the board.
  for (int y = 25; y <= 75; ++y)
    for (int x = 60; x <= 130; ++x) ASSERT_FALSE(painted(x, y)) << "a line between the fingers at " << x << "," << y;
}

TEST_F(Board, TwoFingersErasingMakeOneSoundThatStopsWhenBothHaveLifted) {
  eraser->Click();
  input().press(1, on(-50, 0));
  input().press(2, on(50, 0));
  step();
  EXPECT_EQ(playing("eraser"), 1);
  input().release(2, on(50, 0));
  step();
  EXPECT_EQ(playing("eraser"), 1);
  input().release(1, on(-50, 0));
  step();
  EXPECT_EQ(playing("eraser"), 0);
}

TEST_F(Board, AWobblingTapPaintsASpotWhereTheFingerWas) {
  red->Click();
  input().press(1, on(10, 5));
  step();
  input().move(1, on(13, 3));
  step();
  input().move(1, on(11, 6));
  step();
  input().release(1, on(11, 6));
  step();
  EXPECT_TRUE(painted(110, 55));
  EXPECT_FALSE(painted(110 + 12, 55)) << "a spot, not a streak";
}

TEST_F(Board, WhileTheBoardIsShownTheRoomBehindItHoldsStillAndPutAwayItScrollsAgain) {
  // A finger beside the board (on the veil, on the brushes' row) lands on no touchable thing
  // of the room: it would scroll the room under the board.
  const float x0 = camX();
  input().press(1, {60, 60});
  step();
  for (int i = 1; i <= 10; ++i) {
    input().move(1, {60.f + 30.f * i, 60});
    step();
  }
  input().release(1, {360, 60});
  step(touchtest::framesFor(0.5));
  EXPECT_FLOAT_EQ(camX(), x0);
  painter->Hide();
  step();
  EXPECT_TRUE(moveCam()->canUse);
  input().press(1, {60, 60});
  step();
  for (int i = 1; i <= 10; ++i) {
    input().move(1, {60.f + 30.f * i, 60});
    step();
  }
  input().release(1, {360, 60});
  step(touchtest::framesFor(0.5));
  EXPECT_LT(camX(), x0) << "the board put away, the same swipe scrolls the room";
}

TEST_F(Board, ABoardPutAwayMidStrokeStopsTheRubbingAndLetsTheRoomScroll) {
  eraser->Click();
  input().press(1, on(0, 0));
  step();
  ASSERT_EQ(playing("eraser"), 1);
  ASSERT_FALSE(moveCam()->canUse);
  painter->Hide();
  step();
  EXPECT_EQ(playing("eraser"), 0);
  EXPECT_TRUE(moveCam()->canUse);
  input().release(1, on(0, 0));
  step();
  painter->Show();
  step();
  EXPECT_EQ(paint->strokeCount(), 0);
}

}  // namespace
}  // namespace painttest
