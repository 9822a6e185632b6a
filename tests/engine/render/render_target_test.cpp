// Render targets with read-back (a mirror, a photo capture) and textures written pixel by
// pixel (a drawing board).
#include <gtest/gtest.h>

#include "engine/data/resources.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/svg.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::colorNear;
using test::rgba;

class RenderTargetTest : public test::BackendTest {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    setSvgRasterScale(1);
  }
  // A second camera looking at x = 10, drawing into a 64 x 32 target.
  Camera* mirrorCamera(test::RenderWorld& rw, std::shared_ptr<RenderTexture> rt) {
    GameObject* go = rw.world.createObject("MirrorCam");
    go->transform().setPosition({10, 0, -10});
    auto* cam = go->addComponent<Camera>();
    cam->orthographicSize = 0.32f;  // 32 px high target: 50 px per unit
    cam->backgroundColor = rgba(0, 0, 80);
    cam->setTargetTexture(std::move(rt));
    return cam;
  }
};
DH_BACKENDS(RenderTargetTest);

TEST_P(RenderTargetTest, CameraDrawsIntoATargetThatReadsBack) {
  test::RenderWorld rw(GetParam());
  auto rt = std::make_shared<RenderTexture>(64, 32);
  Camera* cam = mirrorCamera(rw, rt);
  EXPECT_EQ(cam->pixelRect(), (Rect{0, 0, 64, 32}));
  auto* thing = rw.sprite("Art/two_tone", {10, 0, 0});  // 100 x 50 px: covers the target
  thing->transform().setLocalScale({0.5f, 0.5f, 1});    // 50 x 25 px in the middle
  rw.frame();
  Image img = rt->readPixels();
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 32);
  EXPECT_TRUE(colorNear(test::imagePixel(img, 20, 16), rgba(0, 0, 255), 0));
  EXPECT_TRUE(colorNear(test::imagePixel(img, 44, 16), rgba(255, 255, 0), 0));
  EXPECT_TRUE(colorNear(test::imagePixel(img, 2, 2), rgba(0, 0, 80), 0));  // background
  EXPECT_TRUE(colorNear(rt->readPixel(44, 16), rgba(255, 255, 0), 0));
  // The main camera does not see x = 10: only the background on screen.
  EXPECT_TRUE(rw.at(160, 90, Color::black(), 0));
}

// The mirror: a sprite over the render target, shown by the main camera in the same frame.
TEST_P(RenderTargetTest, MirrorShowsTheTargetOnScreenTheSameFrame) {
  test::RenderWorld rw(GetParam());
  auto rt = std::make_shared<RenderTexture>(64, 32);
  Camera* cam = mirrorCamera(rw, rt);
  cam->depth = 10;  // a higher depth still draws first: targets go before the screen
  rw.sprite("Art/two_tone", {10, 0, 0});
  GameObject* mirror = rw.world.createObject("Mirror");
  auto* sr = mirror->addComponent<SpriteRenderer>();
  sr->setSprite(Sprite::create(rt, {0.5f, 0.5f}, 64.f));  // 1 x 0.5 units: 50 x 25 px
  rw.frame();
  EXPECT_TRUE(rw.at(160 - 12, 90, rgba(0, 0, 255), 1));
  EXPECT_TRUE(rw.at(160 + 12, 90, rgba(255, 255, 0), 1));
  EXPECT_TRUE(rw.at(160, 90 + 20, Color::black(), 0));
  // A readable copy of it, as the mirror keeps one, shown the same way.
  auto copy = std::make_shared<Texture2D>(1, 1);
  ASSERT_TRUE(copy->readPixels(*rt));
  EXPECT_EQ(copy->width(), 64);
  EXPECT_TRUE(colorNear(copy->getPixel(12, 16), rgba(0, 0, 255), 0));
  sr->setSprite(Sprite::create(copy, {0.5f, 0.5f}, 64.f));
  rw.frame();
  EXPECT_TRUE(rw.at(160 - 12, 90, rgba(0, 0, 255), 1));
  EXPECT_TRUE(rw.at(160 + 12, 90, rgba(255, 255, 0), 1));
}

TEST_P(RenderTargetTest, CaptureRendersADisabledCameraOnce) {
  test::RenderWorld rw(GetParam());
  auto usual = std::make_shared<RenderTexture>(64, 32);
  Camera* cam = mirrorCamera(rw, usual);
  cam->setEnabled(false);
  rw.sprite("Art/red_square", {10, 0, 0});
  rw.frame();
  // A fresh target of another size, rendered once, read back, then the old target back.
  auto shot = std::make_shared<RenderTexture>(32, 16);
  cam->setTargetTexture(shot);
  cam->render();
  cam->setTargetTexture(usual);
  Image img = shot->readPixels();
  ASSERT_EQ(img.width, 32);
  // 32 x 16 target with size 0.32: 25 px per unit, the square is 25 px wide at the centre.
  EXPECT_TRUE(colorNear(test::imagePixel(img, 16, 8), rgba(255, 0, 0), 0));
  EXPECT_TRUE(colorNear(test::imagePixel(img, 1, 8), rgba(0, 0, 80), 0));
  EXPECT_EQ(cam->target(), usual.get());
}

TEST_P(RenderTargetTest, TransparentTargetsReadBackStraightAlpha) {
  test::RenderWorld rw(GetParam());
  auto rt = std::make_shared<RenderTexture>(64, 32);
  Camera* cam = mirrorCamera(rw, rt);
  cam->backgroundColor = Color::clear();
  auto* r = rw.sprite("Art/red_square", {10, 0, 0});
  r->color = Color{1, 1, 1, 0.5f};
  rw.frame();
  Color c = rt->readPixel(32, 16);
  EXPECT_TRUE(colorNear(c, rgba(255, 0, 0, 128), 3)) << test::describe(c);
  EXPECT_TRUE(colorNear(rt->readPixel(1, 1), Color::clear(), 0));
  // Shown on screen over a blue background, the half-transparent red blends as it should
  // (on software through a straight-alpha copy of the target).
  rw.camera->backgroundColor = rgba(0, 0, 255);
  GameObject* shown = rw.world.createObject("Shown");
  shown->addComponent<SpriteRenderer>()->setSprite(Sprite::create(rt, {0.5f, 0.5f}, 64.f));
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(128, 0, 127), 3));
  EXPECT_TRUE(rw.at(160 + 20, 90 + 10, rgba(0, 0, 255), 1));  // clear parts of the target
  r->color = Color{1, 1, 1, 1};
  rw.frame();  // the copy follows the target's new picture
  EXPECT_TRUE(rw.at(160, 90, rgba(255, 0, 0), 1));
}

TEST_P(RenderTargetTest, DrawingBoardWrittenPixelByPixel) {
  test::RenderWorld rw(GetParam());
  // A 100 x 60 board shown 1:1 (100 px per unit at 50 px per unit needs 2 units: ppu 50).
  auto board = std::make_shared<Texture2D>(100, 60, Color::clear());
  board->setFilter(FilterMode::Point);
  board->apply();
  GameObject* go = rw.world.createObject("Board");
  auto* sr = go->addComponent<SpriteRenderer>();
  sr->setSprite(Sprite::create(board, {0.5f, 0.5f}, 50.f));
  // A dab of radius 5 around texture pixel (20, 10), bottom-left origin, as a brush does.
  const Color ink = rgba(255, 128, 0);
  for (int i = 15; i < 25; ++i)
    for (int j = 5; j < 15; ++j)
      if ((i - 20) * (i - 20) + (j - 10) * (j - 10) <= 25) board->setPixel(i, j, ink);
  board->apply();
  rw.frame();
  // The board's bottom-left is at screen (110, 60).
  EXPECT_TRUE(rw.at(110 + 20, 60 + 10, ink, 0));
  EXPECT_TRUE(rw.at(110 + 20, 60 + 20, Color::black(), 0));
  EXPECT_TRUE(rw.at(110 + 28, 60 + 10, Color::black(), 0));
  // An eraser writes transparent white back.
  board->setPixel(20, 10, Color{1, 1, 1, 0});
  board->apply();
  rw.frame();
  EXPECT_TRUE(rw.at(110 + 20, 60 + 10, Color::black(), 0));
  EXPECT_TRUE(rw.at(110 + 21, 60 + 10, ink, 0));
}

TEST(RenderTargetLife, TargetsAreRemadeOnANewDisplay) {
  auto rt = std::make_shared<RenderTexture>(8, 8);
  for (RendererChoice c : {RendererChoice::OpenGL, RendererChoice::Software}) {
    auto d = test::openDisplay(c, 16, 16);
    ASSERT_TRUE(d);
    EXPECT_TRUE(colorNear(rt->readPixel(4, 4), Color::clear(), 0)) << "a new target starts clear";
    {
      Painter p(*d, rt.get());
      ASSERT_TRUE(p.ok());
      EXPECT_EQ(p.targetWidth(), 8);
      p.clear(Rect{0, 0, 8, 4}, rgba(0, 255, 0));
    }
    EXPECT_TRUE(colorNear(rt->readPixel(4, 1), rgba(0, 255, 0), 0)) << test::backendName(c);
    EXPECT_TRUE(colorNear(rt->readPixel(4, 6), Color::clear(), 0));
  }
  EXPECT_TRUE(rt->readPixels().empty()) << "no display: nothing to read";
}

}  // namespace
}  // namespace engine
