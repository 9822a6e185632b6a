// The display: backends, letterboxing, read-back, screenshots, and premultiplied textures
// drawn through the painter.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/display.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/texture.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::colorNear;
using test::pixelNear;
using test::rgba;

// Tests of the display and the painter on the renderer backends: opening, letterboxing, resizing,
// read-back, screenshots, blending, quads, clips and texture uploads. The usual path is to open a
// display, call beginFrame, draw through a Painter in its own scope, read pixels once that scope
// has ended, and then call endFrame. Pixel positions count y from the bottom, while Image::at
// counts rows from the top. Checks that don't depend on the renderer use plain TEST with one
// backend.
class DisplayTest : public test::BackendTest {};
DH_BACKENDS(DisplayTest);

TEST_P(DisplayTest, OpensHeadlessOnTheOffscreenDriver) {
  // Headless picks the offscreen driver by itself: no DISPLAY, no SDL_VIDEODRIVER needed.
  std::string saved = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
  // The environment belongs to the whole process. The old value was copied into a string first,
  // because the pointer from getenv need not stay valid after unsetenv.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  auto d = test::openDisplay(GetParam(), 320, 180);
  // Put back before the ASSERT below, which would leave the test early if the display failed to
  // open and so change the driver for later tests.
  if (!saved.empty()) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->videoDriver(), "offscreen");
  EXPECT_EQ(d->width(), 320);
  EXPECT_EQ(d->height(), 180);
  EXPECT_EQ(Display::current(), d.get());
  // GL takes the premultiplied blend; software cannot and un-premultiplies on upload.
  EXPECT_EQ(d->premultipliedBlend(), GetParam() == RendererChoice::OpenGL);
}

TEST_P(DisplayTest, BeginFrameFillsBarsAndReadBackSeesDrawing) {
  auto d = test::openDisplay(GetParam(), 64, 48);
  ASSERT_TRUE(d);
  d->beginFrame();
  EXPECT_TRUE(pixelNear(*d, 0, 0, Color::black(), 0));
  {
    Painter p(*d);
    // The painter works on the whole window: this rectangle also covers the rows that letterboxing
    // leaves outside the content.
    p.clear(Rect{0, 0, 32, 48}, rgba(255, 0, 0));   // left half red
    p.fillRect(Rect{32, 0, 32, 24}, rgba(0, 0, 255, 128));  // bottom-right quarter: half blue
  }
  EXPECT_TRUE(pixelNear(*d, 5, 40, rgba(255, 0, 0), 0));
  // Alpha 128 over black gives 255 x 128 / 255 = 128. The tolerance of 2 allows for rounding in
  // the backends.
  EXPECT_TRUE(pixelNear(*d, 50, 5, rgba(0, 0, 128), 2));   // y up: bottom rows are y = 0
  EXPECT_TRUE(pixelNear(*d, 50, 40, Color::black(), 0));
  Image all = d->readPixels();
  ASSERT_EQ(all.width, 64);
  EXPECT_TRUE(colorNear(test::imagePixel(all, 50, 5), rgba(0, 0, 128), 2));
  // With the rows upside down this would be the bottom row, which is half blue at x = 50.
  EXPECT_TRUE(colorNear(fromArgb(all.at(50, 0)), Color::black(), 0));  // top row, from the top
  d->endFrame();
}

// content is the expected contentRect() in pixels for a window of w x h, before the fit mode is
// changed.
struct LetterboxCase {
  int w, h;
  Rect content;
};

TEST(Letterbox, ContentIsTheScaledDesignFrameCentred) {
  const LetterboxCase cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}},
      {960, 540, {0, 0, 960, 540}},
      {1000, 1000, {0, 218, 1000, 563}},   // square: bars above and below
      {2400, 1080, {240, 0, 1920, 1080}},  // wide phone: bars left and right
      {1080, 1920, {0, 656, 1080, 608}},   // portrait
  };
  for (const auto& c : cases) {
    auto d = test::openDisplay(RendererChoice::Software, c.w, c.h);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->contentRect(), c.content) << c.w << "x" << c.h;
    // The smaller ratio wins, so the whole design frame fits. For 1000 x 1000 that is 1000 / 1920
    // = 0.5208, giving a height of 562.5, rounded to 563, and a bar of 218.5, cut to 218.
    EXPECT_NEAR(d->designScale(), std::min(c.w / 1920.f, c.h / 1080.f), 1e-5f);
    // Expand uses the full window, so the bars vanish whatever the aspect ratio.
    d->setFitMode(FitMode::Expand);
    EXPECT_EQ(d->contentRect(), (Rect{0, 0, float(c.w), float(c.h)})) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, ScreenAndDesignConversions) {
  // The scale is 1 here and the content starts at x = 240, so design x is screen x - 240: 2160
  // becomes 1920.
  auto d = test::openDisplay(RendererChoice::Software, 2400, 1080);
  ASSERT_TRUE(d);
  // Window coordinates are top-left based; screen space is bottom-left based.
  Vec2 s = d->windowToScreen({100, 0});
  EXPECT_FLOAT_EQ(s.x, 100);
  // The window's top row, y = 0, is the screen's upper edge: 1080 - 0.
  EXPECT_FLOAT_EQ(s.y, 1080);
  Vec2 dp = d->screenToDesign({240, 0});
  EXPECT_FLOAT_EQ(dp.x, 0);
  EXPECT_FLOAT_EQ(dp.y, 0);
  dp = d->screenToDesign({2160, 1080});
  EXPECT_FLOAT_EQ(dp.x, 1920);
  EXPECT_FLOAT_EQ(dp.y, 1080);
}

TEST_P(DisplayTest, ResizeEventRecomputesTheFrame) {
  auto d = test::openDisplay(GetParam(), 320, 180);
  ASSERT_TRUE(d);
  SDL_SetWindowSize(d->sdlWindow(), 400, 400);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The event is built by hand instead of being polled, so it has to name this display's window
  // itself.
  e.window.windowID = SDL_GetWindowID(d->sdlWindow());
  EXPECT_TRUE(d->handleEvent(e));
  EXPECT_EQ(d->width(), 400);
  EXPECT_EQ(d->height(), 400);
  EXPECT_EQ(d->contentRect(), (Rect{0, 87, 400, 225}));
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  // False tells the caller that the display did not take the event.
  EXPECT_FALSE(d->handleEvent(other));
  EXPECT_FALSE(d->toggleFullscreen());  // headless: nothing to make full screen
}

TEST_P(DisplayTest, ScreenshotWritesThePngOfTheFrame) {
  test::TempDir tmp;
  auto d = test::openDisplay(GetParam(), 40, 30);
  ASSERT_TRUE(d);
  d->beginFrame();
  {
    Painter p(*d);
    p.clear(Rect{0, 0, 20, 30}, rgba(10, 200, 30));
  }
  std::string err;
  // Taken in the middle of the frame, so it holds what has been drawn up to this point.
  ASSERT_TRUE(d->screenshot(tmp.sub("now.png"), &err)) << err;
  // This only asks for the picture. The file is written by endFrame, so it can't be loaded before
  // that.
  d->screenshotAtEndOfFrame(tmp.sub("end.png"));
  d->endFrame();
  EXPECT_EQ(d->lastScreenshotError(), "");
  for (const char* name : {"now.png", "end.png"}) {
    Image img = loadImageFile(tmp.sub(name), &err);
    ASSERT_EQ(img.width, 40) << name << ": " << err;
    ASSERT_EQ(img.height, 30);
    // PNG is lossless, so the colours must match exactly.
    EXPECT_TRUE(colorNear(test::imagePixel(img, 5, 5), rgba(10, 200, 30), 0)) << name;
    EXPECT_TRUE(colorNear(test::imagePixel(img, 35, 5), Color::black(), 0)) << name;
  }
}

TEST_P(DisplayTest, ScreenshotToABadPathReportsAndKeepsRunning) {
  auto d = test::openDisplay(GetParam(), 16, 16);
  ASSERT_TRUE(d);
  d->beginFrame();
  std::string err;
  EXPECT_FALSE(d->screenshot("/nonexistent-folder/x/shot.png", &err));
  EXPECT_NE(err.find("/nonexistent-folder/x/shot.png"), std::string::npos) << err;
  d->screenshotAtEndOfFrame("/nonexistent-folder/x/late.png");
  d->endFrame();
  // The delayed screenshot has no return value to carry a failure, so the error is kept on the
  // display.
  EXPECT_NE(d->lastScreenshotError().find("late.png"), std::string::npos);
  d->beginFrame();
  d->endFrame();
  // The next frame clears the error, so a caller has to read it before then.
  EXPECT_EQ(d->lastScreenshotError(), "");
}

// A texture with known straight colours at known alphas, drawn over a known background: the
// result must be the "over" blend of the straight colour on both backends.
TEST_P(DisplayTest, PremultipliedTexturesBlendLikeStraightAlpha) {
  auto d = test::openDisplay(GetParam(), 32, 8);
  ASSERT_TRUE(d);
  // Four texels over 32 pixels make blocks 8 wide, sampled below at their middles: x = 4, 12, 20
  // and 28.
  Texture2D tex(4, 1);
  const Color cols[4] = {rgba(255, 0, 0, 255), rgba(255, 0, 0, 128), rgba(0, 255, 0, 64), rgba(255, 255, 255, 0)};
  for (int x = 0; x < 4; ++x) tex.setPixel(x, 0, cols[x]);
  tex.apply();
  // Point sampling keeps neighbouring texels from mixing at the block edges.
  tex.setFilter(FilterMode::Point);
  const Color bg = rgba(0, 0, 200);
  d->beginFrame();
  {
    Painter p(*d);
    p.clear(Rect{0, 0, 32, 8}, bg);
    p.drawTexture(tex, Rect{0, 0, 32, 8});
  }
  for (int x = 0; x < 4; ++x) {
    Color c = cols[x];
    // Straight alpha "over": background + (colour - background) x alpha. Texel 1 has alpha 128 /
    // 255, so red comes to 128 and blue drops from 200 to about 100. Texel 3 is white with alpha 0
    // and must leave the background as it was.
    Color want{lerp(bg.r, c.r, c.a), lerp(bg.g, c.g, c.a), lerp(bg.b, c.b, c.a), 1};
    EXPECT_TRUE(pixelNear(*d, x * 8 + 4, 4, want, 2)) << "texel " << x;
  }
  // Tint and fade: alpha 0.5 on the opaque red texel, tinted to half red.
  d->beginFrame();
  {
    Painter p(*d);
    p.clear(Rect{0, 0, 32, 8}, bg);
    p.drawTexture(tex, Rect{0, 0, 32, 8}, Color{0.5f, 1, 1, 0.5f});
  }
  // Red is 1 x 0.5 tint x 0.5 alpha = 0.25, and half of the background's blue remains.
  EXPECT_TRUE(pixelNear(*d, 4, 4, Color{0.25f, 0, bg.b * 0.5f, 1}, 2));
  d->endFrame();
}

TEST_P(DisplayTest, QuadsRotateMirrorAndShear) {
  auto d = test::openDisplay(GetParam(), 40, 40);
  ASSERT_TRUE(d);
  // Left half red, right half green. (Not 2 x 1 texels: SDL's software triangles map
  // texture coordinates onto texel centres, which a 2-texel texture would show.)
  Texture2D tex(16, 8);
  for (int x = 0; x < 16; ++x)
    for (int y = 0; y < 8; ++y) tex.setPixel(x, y, x < 8 ? rgba(255, 0, 0) : rgba(0, 255, 0));
  tex.apply();
  tex.setFilter(FilterMode::Point);
  IntRect all{0, 0, 16, 8};
  struct Case {
    const char* what;
    // Three corners fix the quad; the fourth is tr + bl - tl. In the sheared case that is (20,
    // 10), so at y = 20 the quad spans x 5 to 25 and the colours meet at 15.
    Vec2 tl, tr, bl;
    Vec2 redAt, greenAt;
  } cases[] = {
      {"plain", {10, 30}, {30, 30}, {10, 10}, {15, 20}, {25, 20}},
      {"mirrored", {30, 30}, {10, 30}, {30, 10}, {25, 20}, {15, 20}},
      {"rotated 90 clockwise", {30, 30}, {30, 10}, {10, 30}, {20, 25}, {20, 15}},
      {"upside down", {10, 10}, {30, 10}, {10, 30}, {15, 20}, {25, 20}},
      {"sheared", {10, 30}, {30, 30}, {0, 10}, {8, 20}, {22, 20}},
  };
  for (const auto& c : cases) {
    d->beginFrame();
    {
      Painter p(*d);
      p.drawQuad(tex, all, c.tl, c.tr, c.bl);
    }
    EXPECT_TRUE(pixelNear(*d, int(c.redAt.x), int(c.redAt.y), rgba(255, 0, 0), 4)) << c.what;
    EXPECT_TRUE(pixelNear(*d, int(c.greenAt.x), int(c.greenAt.y), rgba(0, 255, 0), 4)) << c.what;
    // This point lies outside all five quads, so colour here means a corner went astray.
    EXPECT_TRUE(pixelNear(*d, 2, 38, Color::black(), 0)) << c.what;
    d->endFrame();
  }
}

TEST_P(DisplayTest, ClipLimitsDrawingAndNests) {
  auto d = test::openDisplay(GetParam(), 40, 40);
  ASSERT_TRUE(d);
  d->beginFrame();
  {
    Painter p(*d);
    p.pushClip(Rect{0, 0, 20, 40});
    p.pushClip(Rect{10, 0, 30, 20});  // intersected: x 10..20, y 0..20
    p.fillRect(Rect{0, 0, 40, 40}, rgba(255, 255, 255));
    p.popClip();
    p.popClip();
  }
  EXPECT_TRUE(pixelNear(*d, 15, 10, rgba(255, 255, 255), 0));
  // The three black points tell the clips apart: (5, 10) and (15, 30) lie only in the outer one,
  // (25, 10) only in the inner one. If the second clip replaced the first, (25, 10) would be
  // white.
  EXPECT_TRUE(pixelNear(*d, 5, 10, Color::black(), 0));
  EXPECT_TRUE(pixelNear(*d, 25, 10, Color::black(), 0));
  EXPECT_TRUE(pixelNear(*d, 15, 30, Color::black(), 0));
  d->endFrame();
}

// A painter made while another draws (a capture from inside a draw) gives the outer one its
// target and clip back.
TEST_P(DisplayTest, InnerPainterHandsTargetAndClipBack) {
  auto d = test::openDisplay(GetParam(), 40, 40);
  ASSERT_TRUE(d);
  RenderTexture rt(8, 8);
  d->beginFrame();
  {
    Painter outer(*d);
    outer.pushClip(Rect{0, 0, 20, 40});
    {
      // The inner painter must end before the outer one draws again, since its end is what
      // restores the target and clip.
      Painter inner(*d, &rt);
      inner.clear(Rect{0, 0, 8, 8}, rgba(0, 255, 0));
    }
    outer.fillRect(Rect{0, 0, 40, 40}, rgba(255, 255, 255));
  }
  EXPECT_TRUE(pixelNear(*d, 10, 10, rgba(255, 255, 255), 0));
  // Still black only if the outer clip, x 0 to 20, came back along with the target.
  EXPECT_TRUE(pixelNear(*d, 30, 10, Color::black(), 0));
  EXPECT_TRUE(colorNear(rt.readPixel(4, 4), rgba(0, 255, 0), 0));
  d->endFrame();
}

TEST(TextureLife, TexturesOutliveDisplaysAndMoveBetweenBackends) {
  // The texture lives outside the loop while each pass closes its display, so a backend copy from
  // one pass is no use in the next and must be made again from the texture's own pixels.
  Texture2D tex(1, 1, rgba(0, 128, 255));
  for (RendererChoice c : {RendererChoice::OpenGL, RendererChoice::Software, RendererChoice::OpenGL}) {
    auto d = test::openDisplay(c, 8, 8);
    ASSERT_TRUE(d);
    d->beginFrame();
    {
      Painter p(*d);
      p.drawTexture(tex, Rect{0, 0, 8, 8});
    }
    EXPECT_TRUE(pixelNear(*d, 4, 4, rgba(0, 128, 255), 1)) << test::backendName(c);
    d->endFrame();
  }
}

TEST(TextureLife, SetPixelShowsOnlyAfterApply) {
  auto d = test::openDisplay(RendererChoice::OpenGL, 8, 8);
  ASSERT_TRUE(d);
  Texture2D tex(2, 2, rgba(255, 0, 0));
  tex.setFilter(FilterMode::Point);
  // The frame is left open on purpose, so the caller can read pixels after the painter is gone.
  auto draw = [&] {
    d->beginFrame();
    Painter p(*d);
    p.drawTexture(tex, Rect{0, 0, 8, 8});
  };
  draw();
  tex.setPixel(0, 0, rgba(0, 0, 255));  // bottom-left texel
  // getPixel reads the texture's own pixels, which change at once; only drawing waits for apply.
  EXPECT_TRUE(colorNear(tex.getPixel(0, 0), rgba(0, 0, 255), 0));
  draw();
  EXPECT_TRUE(pixelNear(*d, 1, 1, rgba(255, 0, 0), 0)) << "not applied yet";
  tex.apply();
  draw();
  EXPECT_TRUE(pixelNear(*d, 1, 1, rgba(0, 0, 255), 0));
  // Each texel covers 4 x 4 pixels, so (1, 6) shows the upper-left texel, which was not touched.
  EXPECT_TRUE(pixelNear(*d, 1, 6, rgba(255, 0, 0), 0));
  d->endFrame();
  // Outside the texture: ignored, reads clear.
  tex.setPixel(-1, 0, Color::white());
  // Valid x values are 0 and 1, so 2 is the first one past the edge.
  tex.setPixel(2, 0, Color::white());
  EXPECT_EQ(tex.getPixel(5, 5), Color::clear());
}

TEST(PixelMath, UnpremultiplyInvertsPremultiplyForEveryValue) {
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; ++c) {
      uint32_t p = premultiply(packArgb(uint8_t(a), uint8_t(c), uint8_t(c), uint8_t(c)));
      // In premultiplied form no colour channel exceeds alpha.
      ASSERT_LE(redOf(p), a);
      // Premultiplied values are compared, not the starting colours, because many straight colours
      // share one premultiplied value: at alpha 0 all 256 become 0.
      uint32_t back = premultiply(unpremultiply(p));
      ASSERT_EQ(back, p) << "alpha " << a << " colour " << c;
    }
  }
}

}  // namespace
}  // namespace engine
