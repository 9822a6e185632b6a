// Gathering quads of one texture into one geometry call: the frame must be the very same,
// pixel for pixel, as drawing each quad on its own, whatever the mix of textures, tints,
// turns, flips, shears, clips and sorting; and where a backend cannot promise that, nothing
// is gathered.
#include <gtest/gtest.h>

#include "engine/render/painter.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

class GatherTest : public test::BackendTest {};
DH_BACKENDS(GatherTest);

// A picture with soft edges and uneven alpha, so that any change of a sample shows.
std::shared_ptr<Texture2D> patternTexture(int w, int h, int seed) {
  Image img(w, h);
  uint32_t s = uint32_t(seed) * 2654435761u + 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1103515245u + 12345u;
      uint32_t a = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 40u : 120u + ((s >> 24) % 136u);
      img.at(x, y) = (a << 24) | (((s >> 8) & 0xFF) << 16) | (uint32_t(x * 255 / w) << 8) | uint32_t(y * 255 / h);
    }
  return Texture2D::fromImage(img);
}

// A crowd of overlapping sprites from three textures, in sorting groups and loose, with
// every kind of placement the painter has a path for.
void buildCrowd(test::RenderWorld& rw) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int k = 0; k < 3; ++k) {
    auto tex = patternTexture(23 + 7 * k, 17 + 5 * k, k);
    sprites.push_back(Sprite::create(tex, {0.5f, 0.5f}, 20));
  }
  // A sheet: two sprites cut from one texture, so runs share a texture across sprites.
  auto sheet = patternTexture(40, 20, 9);
  sprites.push_back(Sprite::create(sheet, IntRect{0, 0, 20, 20}, {0.5f, 0.5f}, 20));
  sprites.push_back(Sprite::create(sheet, IntRect{20, 0, 20, 20}, {0.3f, 0.6f}, 20));

  GameObject* group = rw.world.createObject("group");
  group->addComponent<SortingGroup>()->sortingOrder = 1;
  GameObject* squashed = rw.world.createObject("squashed");
  squashed->transform().setLocalScale({1.7f, 0.6f, 1});
  squashed->transform().setEulerAngles({0, 0, 20});
  for (int i = 0; i < 160; ++i) {
    GameObject* parent = i % 5 == 0 ? group : (i % 11 == 0 ? squashed : nullptr);
    GameObject* go = rw.world.createObject("s", parent);
    go->transform().setLocalPosition({-3.2f + float((i * 37) % 64) / 10.f, -1.8f + float((i * 53) % 36) / 10.f, float(i % 4)});
    if (i % 3 == 0) go->transform().setEulerAngles({0, 0, float((i * 29) % 360) - 180.f});
    if (i % 11 == 0) go->transform().setEulerAngles({0, 0, 35});  // turned inside a squashed parent: sheared
    if (i % 7 == 0) go->transform().setLocalScale({1.3f, 0.8f, 1});
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(sprites[size_t(i % 4 == 3 ? (i / 4) % 5 : (i / 2) % 3)]);
    r->color = Color{0.4f + float(i % 6) / 10.f, 1.f - float(i % 4) / 5.f, 0.7f + float(i % 3) / 10.f, 0.3f + float(i % 8) / 10.f};
    r->flipX = i % 9 == 0;
    r->flipY = i % 13 == 0;
    r->sortingOrder = i % 3;
  }
}

Image drawOnce(test::RenderWorld& rw) {
  rw.frame();
  Image img = rw.display->readPixels();
  rw.display->endFrame();
  return img;
}

int differingPixels(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

TEST_P(GatherTest, GatheredFrameEqualsOneCallPerQuadPixelForPixel) {
  test::RenderWorld rw(GetParam());
  ASSERT_TRUE(rw.display);
  // The GL backend draws copies as triangles, so gathering must be on there.
  if (GetParam() == RendererChoice::OpenGL) {
    EXPECT_TRUE(rw.display->quadsMatchCopies());
  }
  buildCrowd(rw);
  // Gathering alone: pictures drawn from the sprite atlas are checked in sprite_atlas_test.
  const bool atlasWas = SpriteAtlas::enabled();
  SpriteAtlas::setEnabled(false);
  struct Restore {
    bool on;
    ~Restore() { SpriteAtlas::setEnabled(on); }
  } restore{atlasWas};
  // An overlay between the camera's quads and the next frame: a fill and more quads.
  auto tex = patternTexture(9, 9, 4);
  rw.world.service<RenderService>().addOverlay(0, [&](Painter& p) {
    p.drawTexture(*tex, Rect{10, 10, 60, 40}, Color{1, 0.5f, 0.5f, 0.8f});
    p.fillRect(Rect{40, 20, 30, 30}, Color{0, 1, 0, 0.5f});
    p.drawTexture(*tex, Rect{20, 60, 100, 30});  // gathered, then a clip that must not cut it
    p.pushClip(Rect{50, 0, 40, 180});
    p.drawTexture(*tex, Rect{30, 30, 80, 50});
    p.drawTexture(*tex, Rect{35, 35, 80, 50}, Color{0.2f, 0.2f, 1, 0.6f});
    p.popClip();
    p.drawTexture(*tex, Rect{200, 100, 50, 50});
  });

  rw.display->setGatherQuads(true);
  Image gatheredImg = drawOnce(rw);
  int gatheredCalls = rw.display->stats().sdlCalls, quads = rw.display->stats().drawCalls;
  rw.display->setGatherQuads(false);
  Image single = drawOnce(rw);
  int singleCalls = rw.display->stats().sdlCalls;

  EXPECT_EQ(quads, rw.display->stats().drawCalls);
  EXPECT_EQ(differingPixels(gatheredImg, single), 0);
  if (rw.display->quadsMatchCopies()) {
    EXPECT_LT(gatheredCalls, singleCalls) << "runs of one texture went as one call each";
  } else {
    EXPECT_EQ(gatheredCalls, singleCalls);
  }
  // And again gathered: nothing left over from the frame before changes it.
  rw.display->setGatherQuads(true);
  EXPECT_EQ(differingPixels(drawOnce(rw), single), 0);
}

TEST_P(GatherTest, ShearedQuadIsTintedLikeAnyOther) {
  // A sheared quad goes through triangles, whose colour comes from their vertices: the tint
  // must reach it there too, gathered or not.
  for (bool gather : {true, false}) {
    SCOPED_TRACE(gather ? "gathered" : "one call per quad");
    test::RenderWorld rw(GetParam());
    ASSERT_TRUE(rw.display);
    rw.display->setGatherQuads(gather);
    auto white = Texture2D::fromImage(Image(8, 8, 0xFFFFFFFFu));
    GameObject* parent = rw.world.createObject("parent");
    parent->transform().setLocalScale({2, 1, 1});
    GameObject* go = rw.world.createObject("s", parent);
    go->transform().setEulerAngles({0, 0, 30});
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(Sprite::create(white, {0.5f, 0.5f}, 8));
    r->color = Color{1, 0, 0, 1};
    rw.frame();
    EXPECT_TRUE(rw.at(160, 90, rgba(255, 0, 0), 2));
    r->color = Color{0, 0, 1, 0.5f};
    rw.frame();
    EXPECT_TRUE(rw.at(160, 90, rgba(0, 0, 128), 3));
  }
}

TEST_P(GatherTest, PixelsReadInTheMiddleOfDrawingIncludeGatheredQuads) {
  test::RenderWorld rw(GetParam());
  ASSERT_TRUE(rw.display);
  auto white = Texture2D::fromImage(Image(4, 4, 0xFFFFFFFFu));
  rw.world.service<RenderService>().setAutoDraw(false);
  rw.frame();
  Color seen;
  {
    Painter p(*rw.display);
    p.drawTexture(*white, Rect{100, 50, 40, 40}, Color{1, 1, 0, 1});
    seen = rw.display->readPixel(120, 70);  // still inside the painter's run
  }
  EXPECT_TRUE(test::colorNear(seen, rgba(255, 255, 0), 1));
}

}  // namespace
}  // namespace engine
