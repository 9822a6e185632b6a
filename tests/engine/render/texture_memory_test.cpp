// Loaded art lets its CPU pixels go: a picture costs pixel memory only while something reads
// it, and once drawn only its GPU copy. Reading, drawing and editing still see the same pixels.
#include <gtest/gtest.h>

#include "engine/data/resources.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/svg.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

class TextureMemoryTest : public test::BackendTest {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    Resources::instance().clearCache();
    setSvgRasterScale(1);
  }
};
DH_BACKENDS(TextureMemoryTest);

Texture2D& textureOf(const Sprite& s) { return static_cast<Texture2D&>(*s.texture()); }

TEST_P(TextureMemoryTest, LoadedArtKeepsNoPixelsUntilReadAndDropsThemOnceDrawn) {
  test::RenderWorld rw(GetParam());
  auto* r = rw.sprite("Art/two_tone", {0, 0, 0});
  Texture2D& t = textureOf(*r->sprite.get());
  ASSERT_TRUE(t.isReloadable());
  EXPECT_FALSE(t.pixelsResident()) << "a picture not yet shown holds no pixels";

  // Read: the same pixels as a fresh load.
  EXPECT_TRUE(test::colorNear(t.getPixel(1, 1), rgba(0, 0, 255), 0));
  EXPECT_TRUE(t.pixelsResident());

  // Drawn: on the screen, and the CPU copy is gone again.
  rw.frame();
  EXPECT_TRUE(rw.at(160 - 25, 90, rgba(0, 0, 255), 0));
  EXPECT_FALSE(t.pixelsResident());

  // Edited: the texture keeps its own pixels from then on, and the edit is what is drawn.
  t.fill(rgba(255, 0, 0));
  t.apply();
  rw.frame();
  EXPECT_FALSE(t.isReloadable());
  EXPECT_TRUE(t.pixelsResident());
  EXPECT_TRUE(rw.at(160 - 25, 90, rgba(255, 0, 0), 0));
}

TEST_P(TextureMemoryTest, ArtNotDrawnForAWhileGivesItsGpuCopyBackAndIsDrawnAgainWhenShown) {
  // The picture's own GPU copy; drawn from a page of the sprite atlas it would need none
  // (sprite_atlas_test checks that one).
  const bool atlasWas = SpriteAtlas::enabled();
  SpriteAtlas::setEnabled(false);
  struct Restore {
    bool on;
    ~Restore() { SpriteAtlas::setEnabled(on); }
  } restore{atlasWas};
  test::RenderWorld rw(GetParam());
  auto* r = rw.sprite("Art/two_tone", {0, 0, 0});
  Texture2D& t = textureOf(*r->sprite.get());
  rw.frame();
  ASSERT_TRUE(t.hasGpuCopy());
  r->gameObject().setActive(false);  // its room is hidden
  for (uint64_t i = 0; i < Display::kIdleTextureFrames - Display::kIdleCheckFrames; ++i) rw.frame();
  EXPECT_TRUE(t.hasGpuCopy()) << "not yet: a short absence keeps it";
  for (uint64_t i = 0; i < 2 * Display::kIdleCheckFrames; ++i) rw.frame();
  EXPECT_FALSE(t.hasGpuCopy());
  EXPECT_FALSE(t.pixelsResident());
  r->gameObject().setActive(true);
  rw.frame();
  EXPECT_TRUE(t.hasGpuCopy());
  EXPECT_TRUE(rw.at(160 - 25, 90, rgba(0, 0, 255), 0)) << "drawn as before";
  EXPECT_TRUE(rw.at(160 + 25, 90, rgba(255, 255, 0), 0));
}

// A budget on the GPU copies: at a frame's end the pictures drawn longest ago go, one by one,
// until the rest fit; what the frame drew stays even when it alone is over the budget (a
// texture dropped while its draw is still queued would be drawn from freed memory).
TEST_P(TextureMemoryTest, OverTheBudgetThePicturesDrawnLongestAgoGoAndWhatAFrameDrewStays) {
  test::RenderWorld rw(GetParam());
  auto* a = rw.sprite("Art/two_tone", {-1.6f, 0, 0}, nullptr, "A");
  auto* b = rw.sprite("Art/red_square", {0.6f, 0, 0}, nullptr, "B");
  auto* c = rw.sprite("Art/star", {2.0f, 0, 0}, nullptr, "C");
  Texture2D& ta = textureOf(*a->sprite.get());
  Texture2D& tb = textureOf(*b->sprite.get());
  Texture2D& tc = textureOf(*c->sprite.get());
  auto bytes = [](const Texture& t) { return size_t(t.width()) * size_t(t.height()) * 4; };
  // Room for any two of them, not for all three.
  rw.display->setTextureBudget(bytes(ta) + bytes(tb));
  ASSERT_LT(bytes(tc), bytes(ta));

  // Looked at between frames: a frame has ended (and let go of what it must), the next one
  // has not drawn anything yet.
  auto endFrame = [&] { rw.display->endFrame(); };

  rw.frame();
  endFrame();  // over the budget, but all three were drawn in this frame
  EXPECT_TRUE(ta.hasGpuCopy() && tb.hasGpuCopy() && tc.hasGpuCopy()) << "all drawn by the frame: none goes";
  rw.frame();
  EXPECT_TRUE(rw.at(160 - 80 - 25, 90, rgba(0, 0, 255), 0));

  a->gameObject().setActive(false);
  rw.frame();
  endFrame();
  EXPECT_FALSE(ta.hasGpuCopy()) << "A was drawn longest ago";
  EXPECT_TRUE(tb.hasGpuCopy() && tc.hasGpuCopy()) << "only as many go as must";

  // A back, B hidden: B is now the one drawn longest ago, and A is drawn as before.
  a->gameObject().setActive(true);
  b->gameObject().setActive(false);
  rw.frame();
  EXPECT_TRUE(rw.at(160 - 80 - 25, 90, rgba(0, 0, 255), 0));
  EXPECT_TRUE(rw.at(160 - 80 + 25, 90, rgba(255, 255, 0), 0));
  endFrame();
  EXPECT_TRUE(ta.hasGpuCopy() && tc.hasGpuCopy());
  EXPECT_FALSE(tb.hasGpuCopy());
  EXPECT_FALSE(ta.pixelsResident() || tb.pixelsResident() || tc.pixelsResident()) << "no CPU copies either";

  const TextureMemory m = Texture::memory();
  EXPECT_GE(m.gpuBytes, bytes(ta) + bytes(tc));
  EXPECT_LE(m.gpuBytes, bytes(ta) + bytes(tb)) << "the report sums what the copies hold";
}

// With the disk cache, a picture let go and drawn again is read back from there, not drawn
// again from its SVG, and shows exactly the pixels it showed before.
TEST_P(TextureMemoryTest, APictureLetGoComesBackFromTheDiskCacheWithTheSamePixels) {
  test::TempDir tmp;
  const std::string previous = svgCacheFolder();
  setSvgCacheFolder(tmp.sub("cache"));
  svgStats() = {};
  {
    test::RenderWorld rw(GetParam());
    auto* r = rw.sprite("Art/two_tone", {0, 0, 0});
    auto* other = rw.sprite("Art/star", {0, 0, 1});
    other->gameObject().setActive(false);
    Texture2D& t = textureOf(*r->sprite.get());
    rw.frame();
    const Image before = rw.display->readPixels();
    const int rendered = svgStats().rasterized;

    rw.display->setTextureBudget(1);  // nothing stays that a frame did not draw
    r->gameObject().setActive(false);
    other->gameObject().setActive(true);
    rw.frame();
    rw.frame();
    ASSERT_FALSE(t.hasGpuCopy());
    ASSERT_FALSE(t.pixelsResident());

    other->gameObject().setActive(false);
    r->gameObject().setActive(true);
    const int reloads = svgStats().reloads;
    rw.frame();
    const Image after = rw.display->readPixels();
    EXPECT_EQ(svgStats().reloads, reloads + 1) << "made again from what the texture keeps";
    EXPECT_EQ(svgStats().rasterized, rendered) << "read from the disk cache, not drawn again";
    ASSERT_EQ(before.pixels.size(), after.pixels.size());
    EXPECT_TRUE(before.pixels == after.pixels) << "the picture came back with other pixels";
  }
  setSvgCacheFolder(previous);
}

TEST(TextureReload, ASourceThatNoLongerMatchesShowsClearNotGarbage) {
  auto t = Texture2D::fromPremultiplied(2, 2, {0xff0000ffu, 0xff0000ffu, 0xff0000ffu, 0xff0000ffu});
  int calls = 0;
  t->setReloadable([&] {
    ++calls;
    return std::vector<uint32_t>(3, 0xffffffffu);  // the file changed size meanwhile
  });
  EXPECT_EQ(t->getPixel(0, 0).a, 0.f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t->getPixel(1, 1).a, 0.f);
  EXPECT_EQ(calls, 1) << "made again once, then kept while read";
}

}  // namespace
}  // namespace engine
