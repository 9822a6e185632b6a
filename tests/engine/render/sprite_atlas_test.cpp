// Small pictures drawn from shared atlas pages: the frame must look as if every picture were
// drawn from its own texture (no neighbour bleeding in at the edges, tints, turns, flips and
// sub-rectangles of a sheet kept), pictures that come and go or change must never show
// another's pixels, and a crowd of pictures must go to SDL in far fewer calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/render/render_service.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

// The atlas is only used where quads are gathered: the GL backend.
struct AtlasWorld : test::RenderWorld {
  AtlasWorld() : test::RenderWorld(RendererChoice::OpenGL) {}
};

struct AtlasSwitch {
  explicit AtlasSwitch(bool on) : was(SpriteAtlas::enabled()) { SpriteAtlas::setEnabled(on); }
  ~AtlasSwitch() { SpriteAtlas::setEnabled(was); }
  bool was;
};

// A picture with hard, bright edges unlike its neighbours', so that a sample taken from
// the wrong place shows.
std::shared_ptr<Texture2D> edgyTexture(int w, int h, int seed) {
  Image img(w, h);
  uint32_t s = uint32_t(seed) * 2654435761u + 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1103515245u + 12345u;
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const uint32_t a = edge ? 255u : 90u + ((s >> 24) % 166u);
      const uint32_t rgb = edge ? ((seed % 2) ? 0xFF00FFu : 0x00FF00u) : ((s >> 8) & 0xFFFFFFu);
      img.at(x, y) = (a << 24) | rgb;
    }
  return Texture2D::fromImage(img);
}

// A picture made in one and the same block every time (one at a time), its shared count
// kept apart: a picture made after another went has the address the other had, as an
// allocator may well hand out (make_shared would keep the block while weak references live).
alignas(std::max_align_t) unsigned char gSameBlock[sizeof(Texture2D)];
std::shared_ptr<Texture2D> inTheSameBlock(int w, int h) {
  return std::shared_ptr<Texture2D>(::new (static_cast<void*>(gSameBlock)) Texture2D(w, h), [](Texture2D* t) { t->~Texture2D(); });
}

SpriteRenderer* emptySprite(test::RenderWorld& rw) {
  return rw.world.createObject("s")->addComponent<SpriteRenderer>();
}

Image drawAtlasOnce(test::RenderWorld& rw) {
  rw.frame();
  Image img = rw.display->readPixels();
  rw.display->endFrame();
  return img;
}

// The largest difference of any channel of any pixel, and how many pixels differ at all.
struct Difference {
  int worst = 0;
  int pixels = 0;
};
Difference compare(const Image& a, const Image& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height) return {255, -1};
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF)));
    d.worst = std::max(d.worst, worst);
    d.pixels += worst > 0;
  }
  return d;
}

// Many pictures of different sizes, each used by several sprites: turned, flipped, scaled,
// tinted, two cut from one sheet, in a sorting group and loose.
std::vector<SpriteRenderer*> buildCrowd(test::RenderWorld& rw, std::vector<std::shared_ptr<Texture2D>>& keep) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int k = 0; k < 12; ++k) {
    keep.push_back(edgyTexture(9 + 5 * k, 7 + 3 * k, k));
    sprites.push_back(Sprite::create(keep.back(), {0.5f, 0.5f}, 24));
  }
  keep.push_back(edgyTexture(40, 20, 31));
  sprites.push_back(Sprite::create(keep.back(), IntRect{0, 0, 20, 20}, {0.5f, 0.5f}, 20));
  sprites.push_back(Sprite::create(keep.back(), IntRect{20, 0, 20, 20}, {0.3f, 0.6f}, 20));
  GameObject* group = rw.world.createObject("group");
  group->addComponent<SortingGroup>()->sortingOrder = 1;
  std::vector<SpriteRenderer*> out;
  for (int i = 0; i < 120; ++i) {
    GameObject* go = rw.world.createObject("s", i % 4 == 0 ? group : nullptr);
    go->transform().setLocalPosition({-3.2f + float((i * 37) % 64) / 10.f, -1.8f + float((i * 53) % 36) / 10.f, float(i % 4)});
    if (i % 3 == 0) go->transform().setEulerAngles({0, 0, float((i * 29) % 360) - 180.f});
    if (i % 7 == 0) go->transform().setLocalScale({1.6f, 0.7f, 1});
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(sprites[size_t(i % sprites.size())]);
    r->color = Color{0.5f + float(i % 5) / 10.f, 1.f - float(i % 4) / 6.f, 0.8f, 0.4f + float(i % 7) / 10.f};
    r->flipX = i % 9 == 0;
    r->flipY = i % 13 == 0;
    r->sortingOrder = i % 3;
    out.push_back(r);
  }
  return out;
}

TEST(SpriteAtlas, ACrowdLooksAsDrawnFromItsOwnTexturesInFewerCalls) {
  AtlasWorld rw;
  ASSERT_TRUE(rw.display);
  if (!rw.display->gathersQuads()) GTEST_SKIP() << "this GL driver does not gather quads";
  std::vector<std::shared_ptr<Texture2D>> keep;
  buildCrowd(rw, keep);

  Image own, paged;
  int ownCalls = 0, pagedCalls = 0;
  {
    AtlasSwitch off(false);
    own = drawAtlasOnce(rw);
    ownCalls = rw.display->stats().sdlCalls;
  }
  {
    AtlasSwitch on(true);
    drawAtlasOnce(rw);  // fills the pages
    paged = drawAtlasOnce(rw);
    pagedCalls = rw.display->stats().sdlCalls;
  }
  const Difference d = compare(own, paged);
  // The page's texture coordinates are other floats than the picture's own, so a filtered
  // sample may land one step of the filter's weights away: never a visible colour.
  EXPECT_LE(d.worst, 2) << d.pixels << " pixels differ";
  EXPECT_LT(d.pixels, int(own.pixels.size()) / 50);
  EXPECT_LE(pagedCalls * 4, ownCalls) << "own textures: " << ownCalls << " calls, pages: " << pagedCalls;
}

TEST(SpriteAtlas, PicturesDrawnOneToOneAreExact) {
  // Drawn at their own size on whole pixels, filtering reads texel centres only: the page
  // gives the very same pixels, edges included (no neighbour's colour bleeds in).
  AtlasWorld rw;
  ASSERT_TRUE(rw.display);
  if (!rw.display->gathersQuads()) GTEST_SKIP() << "this GL driver does not gather quads";
  rw.world.service<RenderService>().setAutoDraw(false);
  std::vector<std::shared_ptr<Texture2D>> pics;
  for (int k = 0; k < 8; ++k) pics.push_back(edgyTexture(6 + 7 * k, 5 + 4 * k, k));
  auto drawAll = [&](bool atlas) {
    AtlasSwitch sw(atlas);
    rw.display->beginFrame();
    {
      Painter p(*rw.display);
      int x = 2;
      for (int k = 0; k < 8; ++k) {
        const auto& t = pics[size_t(k)];
        const std::shared_ptr<Texture> any = t;
        float y = 20.f + float(k % 2) * 70.f;
        p.drawQuad(any, IntRect{0, 0, t->width(), t->height()}, {float(x), y + float(t->height())},
                   {float(x + t->width()), y + float(t->height())}, {float(x), y}, Color{1, 1, 1, 1});
        x += t->width() / 2 + 3;
      }
    }
    Image img = rw.display->readPixels();
    rw.display->endFrame();
    return img;
  };
  Image own = drawAll(false);
  Image paged = drawAll(true);
  const Difference d = compare(own, paged);
  EXPECT_EQ(d.pixels, 0) << "worst channel difference " << d.worst;
  EXPECT_GT(SpriteAtlas::stats().placed, 0);
}

TEST(SpriteAtlas, AGonePictureIsNeverDrawnForANewOne) {
  // A picture that goes and a new one made at the same address (likely: the same size,
  // freed and allocated again) must show the new one's pixels; as must a picture whose
  // pixels changed.
  AtlasWorld rw;
  ASSERT_TRUE(rw.display);
  if (!rw.display->gathersQuads()) GTEST_SKIP() << "this GL driver does not gather quads";
  AtlasSwitch on(true);
  auto* r = emptySprite(rw);
  auto spriteOf = [](Color c) { return Sprite::create(Texture2D::fromImage(Image(16, 16, toArgb(c))), {0.5f, 0.5f}, 16); };
  r->setSprite(spriteOf(Color{1, 0, 0, 1}));
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(255, 0, 0), 2));
  for (Color c : {Color{0, 0, 1, 1}, Color{0, 1, 0, 1}, Color{1, 1, 0, 1}}) {
    r->setSprite(nullptr);  // the old picture goes first, so its address is free again
    r->setSprite(spriteOf(c));
    rw.frame();
    EXPECT_TRUE(rw.at(160, 90, c, 2));
  }
  // Straight through a painter, with no renderer holding on to the old picture, and each
  // new picture made in the very block the last one had: the page's record of the picture
  // must see that the one it knew is gone.
  rw.world.service<RenderService>().setAutoDraw(false);
  for (Color c : {Color{1, 0, 1, 1}, Color{0, 1, 1, 1}, Color{1, 1, 1, 1}}) {
    std::shared_ptr<Texture2D> pic = inTheSameBlock(16, 16);
    pic->fill(c);
    pic->apply();
    rw.frame();
    {
      Painter p(*rw.display);
      p.drawQuad(std::shared_ptr<Texture>(pic), IntRect{0, 0, 16, 16}, {150, 100}, {170, 100}, {150, 80});
    }
    EXPECT_TRUE(rw.at(160, 90, c, 2));
    pic.reset();
  }
  rw.world.service<RenderService>().setAutoDraw(true);
  // New pixels in the same picture.
  auto tex = std::static_pointer_cast<Texture2D>(r->getSprite()->texture());
  tex->fill(Color{0, 1, 1, 1});
  tex->apply();
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(0, 255, 255), 2));
}

TEST(SpriteAtlas, APictureInAPageGivesItsOwnGpuCopyBackAndIsStillDrawn) {
  // The page holds the picture, so its own copy, made once to fill the page, is idle from
  // then on and goes like any idle picture's: the atlas does not double what art costs.
  AtlasWorld rw;
  ASSERT_TRUE(rw.display);
  if (!rw.display->gathersQuads()) GTEST_SKIP() << "this GL driver does not gather quads";
  AtlasSwitch on(true);
  auto tex = edgyTexture(30, 30, 3);
  tex->setReloadable([px = tex->premultipliedPixels()] { return px; });
  auto* r = emptySprite(rw);
  r->setSprite(Sprite::create(tex, {0.5f, 0.5f}, 30));
  rw.frame();
  const Color first = rw.display->readPixel(160, 90);
  for (uint64_t i = 0; i < Display::kIdleTextureFrames + 2 * Display::kIdleCheckFrames; ++i) rw.frame();
  EXPECT_FALSE(tex->hasGpuCopy());
  EXPECT_FALSE(tex->pixelsResident());
  EXPECT_TRUE(test::colorNear(rw.display->readPixel(160, 90), first, 0)) << "still drawn, from the page";
}

TEST(SpriteAtlas, FullPagesMakeRoomAndLeaveOtherTexturesAlone) {
  // More pictures than the pages hold, shown a batch at a time as rooms are: each batch
  // still shows its own pictures, and pictures too big for a page or drawn with point
  // filtering are drawn from their own textures.
  AtlasWorld rw;
  ASSERT_TRUE(rw.display);
  if (!rw.display->gathersQuads()) GTEST_SKIP() << "this GL driver does not gather quads";
  AtlasSwitch on(true);
  SpriteAtlas::reset();
  const int side = SpriteAtlas::kMaxSide;  // (side + 2)^2 each: 9 per page
  const int batches = 3, perBatch = SpriteAtlas::kMaxPages * 6;
  auto* r = emptySprite(rw);
  const uint64_t resetsBefore = SpriteAtlas::stats().pageResets;
  for (int b = 0; b < batches; ++b) {
    for (int i = 0; i < perBatch; ++i) {
      const Color c{float(i % 4) / 3.f, float(b) / 2.f, float(i / 4) / float(perBatch / 4), 1};
      r->setSprite(Sprite::create(Texture2D::fromImage(Image(side, side, toArgb(c))), {0.5f, 0.5f}, float(side)));
      rw.frame();
      ASSERT_TRUE(rw.at(160, 90, c, 2)) << "batch " << b << ", picture " << i;
      rw.display->endFrame();  // a new frame: pages drawn from before may be emptied
    }
  }
  EXPECT_GT(SpriteAtlas::stats().pageResets, resetsBefore);
  EXPECT_LE(SpriteAtlas::stats().pages, SpriteAtlas::kMaxPages);

  auto big = Texture2D::fromImage(Image(side + 1, 8, toArgb(Color{0, 0, 1, 1})));
  r->setSprite(Sprite::create(big, {0.5f, 0.5f}, 8));
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(0, 0, 255), 2));
  auto point = Texture2D::fromImage(Image(8, 8, toArgb(Color{1, 0, 1, 1})));
  point->setFilter(FilterMode::Point);
  r->setSprite(Sprite::create(point, {0.5f, 0.5f}, 8));
  const uint64_t copies = SpriteAtlas::copyCount();
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(255, 0, 255), 2));
  EXPECT_EQ(SpriteAtlas::copyCount(), copies) << "a point-filtered picture went into a page";
}

}  // namespace
}  // namespace engine
