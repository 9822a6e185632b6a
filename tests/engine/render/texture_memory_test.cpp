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
