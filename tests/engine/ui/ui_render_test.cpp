// The UI drawn through the real renderer on the offscreen display, on both backends: images
// (plain, sprite, translucent), over the world, clipped by masks and camera rectangles, in
// the letterboxed frame; raw images of a render target and of a drawing board; Chinese and
// Latin text.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "ui_test_support.hpp"

namespace engine {
namespace {

constexpr Color rgba(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

testing::AssertionResult near(Color got, Color want, int tol = 3) {
  auto d = [](float a, float b) { return std::fabs(a - b) * 255.f; };
  float worst = std::max({d(got.r, want.r), d(got.g, want.g), d(got.b, want.b)});
  if (worst <= float(tol) + 0.5f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << "), want ("
                                     << want.r * 255 << ", " << want.g * 255 << ", " << want.b * 255 << ")";
}

const char* backendName(RendererChoice c) { return c == RendererChoice::Software ? "software" : "opengl"; }

class UiRenderTest : public testing::TestWithParam<RendererChoice> {
 protected:
  std::unique_ptr<Display> display;
  std::unique_ptr<World> world;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;

  void open(int w = 320, int h = 180, FitMode fit = FitMode::Letterbox) {
    DisplayOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.renderer = GetParam();
    o.fit = fit;
    o.setRasterScale = false;
    std::string err;
    display = Display::create(o, &err);
    ASSERT_TRUE(display) << err;
    ASSERT_EQ(display->rendererName(), backendName(GetParam()));
    world = std::make_unique<World>();
    world->setFixedDelta(1.f / 60);
    canvasObject = world->createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
  }
  void TearDown() override {
    if (display && display->inFrame()) display->endFrame();
    world.reset();
    display.reset();
  }
  /// A camera over the whole screen clearing to `bg`, 100 pixels per unit at 180 high.
  Camera* camera(Color bg, Rect viewport = {0, 0, 1, 1}) {
    GameObject* go = world->createObject("Camera");
    go->transform().setPosition({0, 0, -10});
    Camera* cam = go->addComponent<Camera>();
    cam->orthographicSize = 0.9f;
    cam->backgroundColor = bg;
    cam->viewport = viewport;
    return cam;
  }
  /// Draws one frame and leaves it open for reading.
  void frame() {
    if (display->inFrame()) display->endFrame();
    display->beginFrame();
    world->step(1.f / 60);
  }
  Color px(int x, int y) { return display->readPixel(x, y); }
};

std::shared_ptr<Sprite> twoTone() {
  auto tex = std::make_shared<Texture2D>(2, 1);
  tex->setPixel(0, 0, rgba(0, 0, 255));
  tex->setPixel(1, 0, rgba(255, 255, 0));
  tex->setFilter(FilterMode::Point);
  tex->apply();
  return Sprite::create(tex, {0.5f, 0.5f}, 100.f, "two_tone");
}

TEST_P(UiRenderTest, ImagesPlainSpriteAndTranslucent) {
  open();
  camera(Color::white());
  // At 320 x 180 one canvas unit is 1/6 pixel.
  test::makeImage(canvasObject, "Red", {600, 600}, {0, 0}, rgba(255, 0, 0));
  UiImage& tone = test::makeImage(canvasObject, "Tone", {600, 300}, {-600, 0});
  tone.setSprite(twoTone());
  test::makeImage(canvasObject, "Veil", {300, 300}, {660, 0}, {0, 0, 1, 0.5f});
  frame();
  EXPECT_TRUE(near(px(160, 90), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(160 + 60, 90), Color::white()));  // just right of the red square
  EXPECT_TRUE(near(px(30, 90), rgba(0, 0, 255)));
  EXPECT_TRUE(near(px(90, 90), rgba(255, 255, 0)));
  EXPECT_TRUE(near(px(270, 90), rgba(128, 128, 255), 4));

  // Native size: the sprite is 2 x 1 pixels at 100 pixels per unit, so 2 x 1 canvas units.
  tone.setNativeSize();
  EXPECT_EQ(tone.rectTransform().sizeDelta(), (Vec2{2, 1}));
}

TEST_P(UiRenderTest, UiIsDrawnOverTheWorld) {
  open();
  camera(Color::white());
  GameObject* thing = world->createObject("Thing");
  auto* sr = thing->addComponent<SpriteRenderer>();
  auto tex = std::make_shared<Texture2D>(100, 100, rgba(0, 200, 0));
  sr->setSprite(Sprite::create(tex));
  sr->sortingOrder = 30000;  // however high its order, the UI is over it
  // A red panel over the left half of the sprite (the sprite is 100 pixels wide at 160).
  test::makeImage(canvasObject, "Panel", {300, 600}, {-150, 0}, rgba(255, 0, 0));
  frame();
  EXPECT_TRUE(near(px(140, 90), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(190, 90), rgba(0, 200, 0)));
  EXPECT_TRUE(near(px(250, 90), Color::white()));
}

TEST_P(UiRenderTest, MaskClipsChildren) {
  open();
  camera(Color::white());
  UiImage& view = test::makeImage(canvasObject, "Viewport", {600, 600}, {}, rgba(0, 0, 255));
  view.gameObject().addComponent<Mask>()->showMaskGraphic = false;
  test::makeImage(&view.gameObject(), "Wide", {1800, 300}, {}, rgba(255, 0, 0));
  frame();
  EXPECT_TRUE(near(px(160, 90), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(160 + 80, 90), Color::white()));  // the wide image, outside the mask
  EXPECT_TRUE(near(px(160, 90 + 40), Color::white()));  // the hidden mask graphic
}

TEST_P(UiRenderTest, LetterboxedFrameHoldsTheCanvas) {
  open(400, 180);  // wider than 16:9: bars of 40 pixels left and right
  ASSERT_EQ(display->contentRect(), (Rect{40, 0, 320, 180}));
  RectTransform& corner = test::makeRect(canvasObject, "Corner", {120, 120}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  corner.gameObject().addComponent<UiImage>()->color = rgba(255, 0, 0);
  RectTransform& far = test::makeRect(canvasObject, "Far", {120, 120}, {0, 0}, {1, 1}, {1, 1}, {1, 1});
  far.gameObject().addComponent<UiImage>()->color = rgba(0, 0, 255);
  frame();
  EXPECT_TRUE(near(px(45, 5), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(35, 5), Color::black()));  // the bar
  EXPECT_TRUE(near(px(355, 175), rgba(0, 0, 255)));
  EXPECT_TRUE(near(px(365, 175), Color::black()));
}

TEST_P(UiRenderTest, CameraSpaceCanvasStaysInItsCamera) {
  open();
  Camera* left = camera(Color::white(), {0, 0, 0.5f, 1});
  GameObject* board = world->createObject("Board");
  Canvas* bc = board->addComponent<Canvas>();
  bc->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  bc->worldCamera = left;
  test::makeImage(board, "Strip", {4000, 300}, {}, rgba(255, 0, 0));
  frame();
  EXPECT_TRUE(near(px(80, 90), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(240, 90), Color::black()));  // beyond the camera: not drawn
}

TEST_P(UiRenderTest, RawImagesOfARenderTargetAndADrawingBoard) {
  open();
  camera(Color::white());
  // A mirror camera drawing into a texture, first.
  GameObject* mirrorCam = world->createObject("MirrorCamera");
  mirrorCam->transform().setPosition({50, 50, -10});
  Camera* mc = mirrorCam->addComponent<Camera>();
  mc->backgroundColor = rgba(255, 0, 255);
  auto target = std::make_shared<RenderTexture>(64, 64);
  mc->setTargetTexture(target);
  RawImage& mirror = *test::makeRect(canvasObject, "Mirror", {300, 300}, {-600, 0}).gameObject().addComponent<RawImage>();
  mirror.setTexture(target);

  // A board written pixel by pixel: left half green, right half red; showing only the
  // right half through the uv rectangle.
  auto board = std::make_shared<Texture2D>(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) board->setPixel(x, y, x < 2 ? rgba(0, 255, 0) : rgba(255, 0, 0));
  board->setFilter(FilterMode::Point);
  board->apply();
  RawImage& paint = *test::makeRect(canvasObject, "Paint", {300, 300}, {600, 0}).gameObject().addComponent<RawImage>();
  paint.setTexture(board);
  paint.uvRect = {0.5f, 0, 0.5f, 1};
  frame();
  EXPECT_TRUE(near(px(60, 90), rgba(255, 0, 255)));
  EXPECT_TRUE(near(px(250, 90), rgba(255, 0, 0)));
  EXPECT_TRUE(near(px(270, 90), rgba(255, 0, 0)));

  // Written again: the next frame shows it.
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) board->setPixel(x, y, rgba(0, 0, 255));
  board->apply();
  frame();
  EXPECT_TRUE(near(px(260, 90), rgba(0, 0, 255)));
  paint.setNativeSize();
  EXPECT_EQ(paint.rectTransform().sizeDelta(), (Vec2{2, 2}));
}

TEST_P(UiRenderTest, ChineseAndLatinTextReachThePixels) {
  std::string fontError;
  ASSERT_TRUE(text::defaultFontAvailable(&fontError)) << fontError;
  open(960, 540);  // canvas scale 0.5
  camera(Color::black());
  RectTransform& rt = test::makeRect(canvasObject, "Label", {1200, 200});
  Text& label = *rt.gameObject().addComponent<Text>();
  label.text = "你好 Hello";
  label.fontSize = 120;  // 60 screen pixels
  label.alignment = TextAnchor::MiddleLeft;
  label.color = Color::white();
  frame();
  // Where the Chinese ends and the Latin starts, in screen pixels.
  TextStyle style;
  style.pointSize = 60;
  float cjkWidth = text::measure("你好", style).x;
  float latinStart = text::measure("你好 ", style).x;
  float latinWidth = text::measure("Hello", style).x;
  ASSERT_GT(cjkWidth, 60);
  ASSERT_GT(latinWidth, 60);
  // The label's rectangle is 600 x 100 pixels in the middle of the screen.
  int x0 = 480 - 300, y0 = 270 - 50;
  Image shot = display->readPixels(IntRect{x0, y0, 600, 100});
  int cjk = 0, latin = 0;
  for (int row = 0; row < shot.height; ++row) {
    for (int x = 0; x < shot.width; ++x) {
      if (redOf(shot.at(x, row)) < 128) continue;
      if (x < cjkWidth) ++cjk;
      if (x >= latinStart && x < latinStart + latinWidth) ++latin;
    }
  }
  EXPECT_GT(cjk, 200) << "no Chinese glyph pixels";
  EXPECT_GT(latin, 200) << "no Latin glyph pixels";
  // Nothing past the end of the text.
  int beyond = 0;
  for (int row = 0; row < shot.height; ++row)
    for (int x = int(latinStart + latinWidth) + 4; x < shot.width; ++x) beyond += redOf(shot.at(x, row)) >= 128;
  EXPECT_EQ(beyond, 0);

  // The colour tints the glyphs.
  label.color = rgba(255, 0, 0);
  frame();
  shot = display->readPixels(IntRect{x0, y0, 600, 100});
  int green = 0, red = 0;
  for (uint32_t p : shot.pixels) {
    red += redOf(p) >= 128;
    green += greenOf(p) >= 128;
  }
  EXPECT_GT(red, 400);
  EXPECT_EQ(green, 0);
}

TEST_P(UiRenderTest, TextWrapsInsideItsRectangle) {
  open(960, 540);
  camera(Color::black());
  RectTransform& rt = test::makeRect(canvasObject, "Label", {300, 600});
  Text& label = *rt.gameObject().addComponent<Text>();
  label.text = "请给个好评吧请给个好评吧";
  label.fontSize = 60;
  label.verticalOverflow = VerticalWrapMode::Overflow;
  frame();
  auto glyphs = label.glyphs(0.5f);
  ASSERT_TRUE(glyphs);
  EXPECT_LE(glyphs->width(), 150);  // wrapped at the 150 pixel width
  EXPECT_GT(glyphs->height(), 60);  // on several lines
  label.horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_GT(label.glyphs(0.5f)->width(), 150);
}

TEST_P(UiRenderTest, TextTruncatesToWholeLinesButKeepsTheFirst) {
  open(960, 540);
  camera(Color::black());
  TextStyle style;
  style.pointSize = 40;
  const int line = text::lineSkip(style);
  ASSERT_GT(line, 30);
  // Room for two and a half lines (canvas units are half pixels here).
  RectTransform& rt = test::makeRect(canvasObject, "Label", {600, 2.5f * line * 2}, {}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1});
  Text& label = *rt.gameObject().addComponent<Text>();
  label.text = "一二\n三四\n五六";
  label.fontSize = 80;
  frame();
  // The rectangle's top-left corner is at the middle of the screen.
  auto lit = [&](int fromRow, int toRow) {
    Image shot = display->readPixels(IntRect{480, 270 - toRow, 300, toRow - fromRow});
    int n = 0;
    for (uint32_t p : shot.pixels) n += redOf(p) >= 128;
    return n;
  };
  EXPECT_GT(lit(0, line), 50);             // first line
  EXPECT_GT(lit(line, 2 * line), 50);      // second line
  EXPECT_EQ(lit(2 * line, 3 * line), 0);   // the third does not fit: not drawn

  label.verticalOverflow = VerticalWrapMode::Overflow;
  frame();
  EXPECT_GT(lit(2 * line, 3 * line), 50);

  // A rectangle too low for even one line still shows the first.
  label.verticalOverflow = VerticalWrapMode::Truncate;
  rt.setSizeDelta({600, 20});
  frame();
  EXPECT_GT(lit(0, line), 50);
  EXPECT_EQ(lit(line, 3 * line), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, UiRenderTest, testing::Values(RendererChoice::OpenGL, RendererChoice::Software),
                         [](const testing::TestParamInfo<RendererChoice>& i) { return std::string(backendName(i.param)); });

}  // namespace
}  // namespace engine
