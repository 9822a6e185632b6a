// Sprites from SVG and PNG: sizes, side files, the disk cache, bad input, and premultiplied
// alpha on both backends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <iterator>
#include <thread>

#include "engine/data/resources.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/svg.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::colorNear;
using test::pixelNear;
using test::rgba;

// Each test starts with an empty resource cache and scale 1, and puts them back.
class SpriteTest : public testing::Test {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    setSvgRasterScale(1);
  }
  void TearDown() override {
    setSvgRasterScale(1);
    Resources::instance().setRoot(test::fixturesDir());
  }
};

Texture2D& tex2d(const Sprite& s) { return static_cast<Texture2D&>(*s.texture()); }

TEST_F(SpriteTest, SvgLoadsAtItsOwnSizeWithDefaults) {
  auto s = Resources::instance().load<Sprite>("Art/red_square");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isPlaceholder()) << s->loadError();
  EXPECT_EQ(s->name(), "red_square");
  EXPECT_EQ(s->resourcePath(), "Art/red_square");
  EXPECT_EQ(s->rect(), (IntRect{0, 0, 100, 100}));
  EXPECT_EQ(s->pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
  EXPECT_EQ(s->size(), (Vec2{1, 1}));
  EXPECT_TRUE(colorNear(tex2d(*s).getPixel(50, 50), rgba(255, 0, 0), 0));
  EXPECT_EQ(s->localBounds().center, (Vec3{0, 0, 0}));
  EXPECT_EQ(s->localBounds().extents, (Vec3{0.5f, 0.5f, 0}));
}

TEST_F(SpriteTest, RasterScaleChangesPixelsButNotWorldSize) {
  setSvgRasterScale(2);
  auto s = Resources::instance().load<Sprite>("Art/two_tone");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect(), (IntRect{0, 0, 400, 200}));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 200);
  EXPECT_EQ(s->size(), (Vec2{2, 1}));
  EXPECT_FLOAT_EQ(s->rasterScale(), 2);
  EXPECT_TRUE(colorNear(tex2d(*s).getPixel(10, 100), rgba(0, 0, 255), 0));
  EXPECT_TRUE(colorNear(tex2d(*s).getPixel(390, 100), rgba(255, 255, 0), 0));
}

TEST_F(SpriteTest, ViewBoxOnlySvgTakesItsSizeFromTheViewBox) {
  auto s = Resources::instance().load<Sprite>("Art/ring");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isPlaceholder()) << s->loadError();
  EXPECT_EQ(s->size(), (Vec2{1, 1}));
  EXPECT_FLOAT_EQ(s->alphaAtLocal({0, 0}), 0);        // the hole
  EXPECT_FLOAT_EQ(s->alphaAtLocal({0.4f, 0}), 1);     // on the ring
  EXPECT_FLOAT_EQ(s->alphaAtLocal({0.7f, 0}), 0);     // outside the sprite
}

TEST_F(SpriteTest, SideFileSetsPivotAndPixelsPerUnit) {
  auto s = Resources::instance().load<Sprite>("Art/feet");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->pivot(), (Vec2{0.5f, 0}));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 50);
  EXPECT_EQ(s->size(), (Vec2{2, 4}));
  EXPECT_EQ(s->localBounds().center, (Vec3{0, 2, 0}));
  EXPECT_EQ(s->localBounds().extents, (Vec3{1, 2, 0}));
  // A broken side file loses only its metadata.
  auto b = Resources::instance().load<Sprite>("Art/bad_meta");
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->isPlaceholder());
  EXPECT_EQ(b->pivot(), (Vec2{0.5f, 0.5f}));
}

TEST_F(SpriteTest, PngLoadsWithStraightAlphaKept) {
  auto s = Resources::instance().load<Sprite>("Art/blue_tile");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->isPlaceholder()) << s->loadError();
  EXPECT_EQ(s->rect(), (IntRect{0, 0, 20, 10}));
  EXPECT_TRUE(colorNear(tex2d(*s).getPixel(3, 9), rgba(0, 0, 255, 255), 0));  // top row
  EXPECT_TRUE(colorNear(tex2d(*s).getPixel(3, 0), rgba(0, 0, 255, 128), 0));  // bottom row
}

TEST_F(SpriteTest, BrokenArtLoadsAsAPlaceholderNamingFileAndReason) {
  struct Case {
    const char* path;
    const char* reason;
  } cases[] = {
      {"Art/broken", "not a readable SVG"},
      {"Art/nosize", "has no size"},
  };
  for (const auto& c : cases) {
    auto s = Resources::instance().load<Sprite>(c.path);
    ASSERT_TRUE(s) << c.path;
    EXPECT_TRUE(s->isPlaceholder()) << c.path;
    EXPECT_NE(s->loadError().find(c.path), std::string::npos) << s->loadError();
    EXPECT_NE(s->loadError().find(".svg"), std::string::npos) << s->loadError();
    EXPECT_NE(s->loadError().find(c.reason), std::string::npos) << s->loadError();
    EXPECT_EQ(s->size(), (Vec2{1, 1}));
  }
  // The PNG is found only when no SVG of that name exists: ask the PNG loader directly.
  Resources::instance().setRoot(test::fixturesDir() + "/Art");
  auto p = Resources::instance().load<Sprite>("broken");  // broken.svg wins the lookup
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->isPlaceholder());
  test::TempDir tmp;
  fs::create_directories(tmp.sub("a"));
  fs::copy_file(test::fixturesDir() + "/Art/broken.png", tmp.sub("a/bad.png"));
  Resources::instance().setRoot(tmp.sub("a"));
  auto png = Resources::instance().load<Sprite>("bad");
  ASSERT_TRUE(png);
  EXPECT_TRUE(png->isPlaceholder());
  EXPECT_NE(png->loadError().find("bad.png"), std::string::npos) << png->loadError();
}

TEST_F(SpriteTest, MissingSpriteIsAPlaceholderThroughLoadSprite) {
  std::string err;
  EXPECT_FALSE(Resources::instance().load<Sprite>("Art/nothing_here", &err));
  EXPECT_EQ(err, "no such resource");
  auto s = loadSprite("Art/nothing_here");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isPlaceholder());
  EXPECT_NE(s->loadError().find("Art/nothing_here"), std::string::npos);
  // Paths that leave the assets folder are refused, not looked up.
  EXPECT_TRUE(loadSprite("../fixtures/Art/red_square")->isPlaceholder());
}

// The disk cache: a second start (a fresh process has an empty memory cache, as after
// clearCache) takes the picture from disk without rasterizing.
class SvgCacheTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    previous_ = svgCacheFolder();
    setSvgCacheFolder(tmp_.sub("cache"));
    svgStats() = {};
  }
  void TearDown() override {
    setSvgCacheFolder(previous_);
    SpriteTest::TearDown();
  }
  std::vector<fs::path> entries() {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(tmp_.sub("cache"), ec)) out.push_back(e.path());
    return out;
  }
  test::TempDir tmp_;
  std::string previous_;
};

TEST_F(SvgCacheTest, SecondStartReadsTheCacheInsteadOfRasterizing) {
  auto first = Resources::instance().load<Sprite>("Art/two_tone");
  ASSERT_TRUE(first);
  finishSvgBackground();  // the pictures of a load render on worker threads
  EXPECT_EQ(svgStats().rasterized, 1);
  EXPECT_EQ(svgStats().cacheWrites, 1);
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0].extension(), ".dhimg");
  EXPECT_NE(entries()[0].filename().string().find("_1000.dhimg"), std::string::npos);

  Resources::instance().clearCache();  // as a new start would
  auto second = Resources::instance().load<Sprite>("Art/two_tone");
  ASSERT_TRUE(second);
  EXPECT_EQ(svgStats().rasterized, 1) << "rasterized again despite the cache";
  EXPECT_EQ(svgStats().cacheHits, 1);
  EXPECT_EQ(tex2d(*second).premultipliedPixels(), tex2d(*first).premultipliedPixels());
  EXPECT_EQ(second->size(), first->size());

  // Another scale is another entry.
  Resources::instance().clearCache();
  setSvgRasterScale(0.5f);
  auto half = Resources::instance().load<Sprite>("Art/two_tone");
  finishSvgBackground();
  EXPECT_EQ(svgStats().rasterized, 2);
  EXPECT_EQ(half->rect(), (IntRect{0, 0, 100, 50}));
  EXPECT_EQ(entries().size(), 2u);
}

TEST_F(SvgCacheTest, KeyIsTheContentNotTheName) {
  fs::create_directories(tmp_.sub("assets"));
  fs::copy_file(test::fixturesDir() + "/Art/red_square.svg", tmp_.sub("assets/a.svg"));
  fs::copy_file(test::fixturesDir() + "/Art/red_square.svg", tmp_.sub("assets/b.svg"));
  Resources::instance().setRoot(tmp_.sub("assets"));
  Resources::instance().load<Sprite>("a");
  Resources::instance().load<Sprite>("b");
  finishSvgBackground();
  EXPECT_EQ(svgStats().rasterized, 1);  // same bytes, same entry
  EXPECT_EQ(svgStats().cacheHits, 1);
  // Edited art is rasterized again.
  {
    std::ofstream out(tmp_.sub("assets/a.svg"), std::ios::trunc);
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#00f"/></svg>)";
  }
  Resources::instance().rescan();
  auto edited = Resources::instance().load<Sprite>("a");
  finishSvgBackground();
  EXPECT_EQ(svgStats().rasterized, 2);
  EXPECT_TRUE(colorNear(tex2d(*edited).getPixel(5, 5), rgba(0, 0, 255), 0));
}

TEST_F(SvgCacheTest, BrokenEntryIsRasterizedAgainAndReplaced) {
  Resources::instance().load<Sprite>("Art/red_square");
  finishSvgBackground();
  ASSERT_EQ(entries().size(), 1u);
  fs::path entry = entries()[0];
  {
    std::ofstream out(entry, std::ios::trunc | std::ios::binary);
    out << "DHIM\x01 truncated";
  }
  Resources::instance().clearCache();
  auto s = Resources::instance().load<Sprite>("Art/red_square");
  finishSvgBackground();
  EXPECT_FALSE(s->isPlaceholder());
  EXPECT_EQ(svgStats().cacheRejected, 1);
  EXPECT_EQ(svgStats().rasterized, 2);
  EXPECT_TRUE(colorNear(tex2d(*s).getPixel(50, 50), rgba(255, 0, 0), 0));
  // The replacement is good: the next start hits it.
  Resources::instance().clearCache();
  Resources::instance().load<Sprite>("Art/red_square");
  EXPECT_EQ(svgStats().cacheHits, 1);
  // No temporary files are left behind.
  for (auto& e : entries()) EXPECT_EQ(e.extension(), ".dhimg") << e;
}

TEST_F(SvgCacheTest, EmptyFolderTurnsTheCacheOff) {
  setSvgCacheFolder("");
  Resources::instance().load<Sprite>("Art/red_square");
  Resources::instance().clearCache();
  Resources::instance().load<Sprite>("Art/red_square");
  finishSvgBackground();
  EXPECT_EQ(svgStats().rasterized, 2);
  EXPECT_EQ(svgStats().cacheWrites, 0);
}

// A first start: the pictures render on worker threads, yet whatever is drawn or read is
// the finished picture, the same as a start from the cache and as rendering it on the spot.
TEST_F(SvgCacheTest, ColdLoadShowsTheSamePicturesAsAWarmOne) {
  const char* names[] = {"Art/two_tone", "Art/red_square", "Art/half_green", "Art/ring", "Art/star", "Art/feet"};
  setSvgWorkers(2);
  auto d = test::openDisplay(RendererChoice::OpenGL, 240, 60);
  ASSERT_TRUE(d);
  auto drawAll = [&](const std::vector<std::shared_ptr<Sprite>>& sprites) {
    d->beginFrame();
    {
      Painter p(*d);
      p.clear(Rect{0, 0, 240, 60}, rgba(30, 30, 60));
      for (size_t i = 0; i < sprites.size(); ++i) p.drawTexture(*sprites[i]->texture(), Rect{float(i) * 40, 10, 40, 40});
    }
    Image img = d->readPixels();
    d->endFrame();
    return img;
  };
  std::vector<std::shared_ptr<Sprite>> cold;
  for (const char* n : names) cold.push_back(Resources::instance().load<Sprite>(n));
  for (size_t i = 0; i < cold.size(); ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_FALSE(cold[i]->isPlaceholder());
    // Its size is known at once, before the pixels are there.
    std::string text;
    {
      std::ifstream in(test::fixturesDir() + "/" + names[i] + ".svg");
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    SvgRaster direct = rasterizeSvg(text, 1.f, names[i], false);
    ASSERT_TRUE(direct.texture);
    EXPECT_EQ(tex2d(*cold[i]).width(), direct.texture->width());
    EXPECT_EQ(tex2d(*cold[i]).height(), direct.texture->height());
    if (i == 0) {
      EXPECT_EQ(tex2d(*cold[i]).premultipliedPixels(), direct.texture->premultipliedPixels());
    }
  }
  Image coldFrame = drawAll(cold);
  finishSvgBackground();
  EXPECT_EQ(svgStats().rasterized, int(std::size(names)) + int(std::size(names)));  // the loads' and ours above
  Resources::instance().clearCache();
  svgStats() = {};
  std::vector<std::shared_ptr<Sprite>> warm;
  for (const char* n : names) warm.push_back(Resources::instance().load<Sprite>(n));
  EXPECT_EQ(svgStats().cacheHits, int(std::size(names)));
  EXPECT_EQ(svgStats().rasterized, 0);
  Image warmFrame = drawAll(warm);
  ASSERT_EQ(coldFrame.pixels.size(), warmFrame.pixels.size());
  EXPECT_TRUE(coldFrame.pixels == warmFrame.pixels) << "a cold start drew other pixels than a warm one";
  setSvgWorkers(0);
}

// A first start renders big art on every core at once; the workers keep the bytes of pixels
// they have in hand under a budget, and what they make is the picture all the same.
TEST_F(SvgCacheTest, WorkersKeepThePixelsInHandWithinTheirBudget) {
  // Distinct art (so none is shared or cached), slow enough to render that workers overlap.
  auto art = [](int i, int side) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) + "\" height=\"" +
                    std::to_string(side) + "\"><defs><filter id=\"b\"><feGaussianBlur stdDeviation=\"3\"/></filter></defs>";
    for (int k = 0; k < 24; ++k)
      s += "<circle filter=\"url(#b)\" cx=\"" + std::to_string((k * 37 + i * 11) % side) + "\" cy=\"" + std::to_string((k * 53) % side) +
           "\" r=\"" + std::to_string(side / 6) + "\" fill=\"rgb(" + std::to_string(i * 20 % 256) + "," + std::to_string(k * 10) +
           ",90)\" fill-opacity=\"0.6\"/>";
    return s + "</svg>";
  };
  auto waitForWorkers = [] {
    for (int i = 0; i < 3000 && svgPicturesWaiting() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return svgPicturesWaiting() == 0;
  };
  auto sameAsDirect = [](SvgRaster& soon, const std::string& text, const std::string& what) {
    ASSERT_TRUE(soon.texture) << soon.error;
    ASSERT_TRUE(soon.pending);
    std::vector<uint32_t> px = soon.pending->take();
    SvgRaster direct = rasterizeSvg(text, 1.f, what, false);
    ASSERT_TRUE(direct.texture);
    EXPECT_TRUE(px == direct.texture->premultipliedPixels()) << what << " came out other than rendered directly";
  };
  const size_t one = size_t(160) * 160 * 4;
  setSvgWorkers(4);
  setSvgPixelBudget(2 * one + one / 2);  // room for two at once
  svgPixelBytesInFlightPeak(true);

  std::vector<std::string> texts;
  std::vector<SvgRaster> soon;
  for (int i = 0; i < 8; ++i) {
    texts.push_back(art(i, 160));
    soon.push_back(rasterizeSvgSoon(texts.back(), 1.f, "small" + std::to_string(i)));
  }
  ASSERT_TRUE(waitForWorkers());
  const size_t smallPeak = svgPixelBytesInFlightPeak(true);
  EXPECT_GE(smallPeak, one);
  EXPECT_LE(smallPeak, 2 * one) << "four workers held more pictures than the budget has room for";

  // Art bigger than the whole budget still goes, but alone: the picture behind it waits.
  const size_t big = size_t(400) * 400 * 4;
  texts.push_back(art(8, 400));
  soon.push_back(rasterizeSvgSoon(texts.back(), 1.f, "big"));
  texts.push_back(art(9, 160));
  soon.push_back(rasterizeSvgSoon(texts.back(), 1.f, "after the big one"));
  ASSERT_TRUE(waitForWorkers()) << "a picture over the budget was never started";
  EXPECT_EQ(svgPixelBytesInFlightPeak(true), big);
  EXPECT_EQ(svgStats().rasterized, 10);

  for (size_t i = 0; i < soon.size(); ++i) sameAsDirect(soon[i], texts[i], "picture " + std::to_string(i));
  setSvgPixelBudget(kDefaultSvgPixelBudget);
  setSvgWorkers(0);
}

TEST_F(SvgCacheTest, StoppingTheWorkersLeavesQueuedPicturesToBeRenderedWhenNeeded) {
  setSvgWorkers(1);
  const char* names[] = {"Art/two_tone", "Art/red_square", "Art/half_green", "Art/ring", "Art/star"};
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const char* n : names) sprites.push_back(Resources::instance().load<Sprite>(n));
  setSvgWorkers(0);  // as the app does when it ends: the queue is dropped
  const int before = svgStats().rasterized;
  EXPECT_LE(before, int(std::size(names)));
  // Every one still shows its picture: the dropped ones are rendered now.
  EXPECT_TRUE(colorNear(tex2d(*sprites[1]).getPixel(50, 50), rgba(255, 0, 0), 0));
  for (auto& s : sprites) EXPECT_EQ(tex2d(*s).premultipliedPixels().size(), size_t(s->texture()->width() * s->texture()->height()));
  EXPECT_EQ(svgStats().rasterized, int(std::size(names)));
}

TEST_F(SvgCacheTest, PicturesAreRenderedWhereNoWorkersRunAndBrokenArtIsReportedAtOnce) {
  auto s = Resources::instance().load<Sprite>("Art/red_square");
  EXPECT_EQ(svgStats().rasterized, 1) << "with no workers a load renders at once";
  EXPECT_TRUE(colorNear(tex2d(*s).getPixel(50, 50), rgba(255, 0, 0), 0));
  setSvgWorkers(-1);
  // A file that does not parse is a placeholder straight away, not a picture shown clear.
  auto broken = Resources::instance().load<Sprite>("Art/broken");
  EXPECT_TRUE(broken->isPlaceholder());
  auto nosize = Resources::instance().load<Sprite>("Art/nosize");
  EXPECT_TRUE(nosize->isPlaceholder());
  setSvgWorkers(0);
}

// What a load may take from the root element without parsing the file: only a plain size in
// pixels, and only from a file that ends as an SVG ends. Anything else is parsed at the load.
TEST(SvgDeclaredSize, OnlyAPlainPixelSizeOfAWholeFileIsTakenWithoutParsing) {
  struct Case {
    const char* text;
    bool known;
    double w, h;
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="104" viewBox="0 0 120 104"><g/></svg>)", true, 120, 104},
      {"<?xml version=\"1.0\"?>\n<svg width='40.5px' height = '8'>\n<rect/></svg>\n", true, 40.5, 8},
      {R"(<svg stroke-width="3" width="10" height="20"></svg>)", true, 10, 20},
      {R"(<svg width="10mm" height="20mm"></svg>)", false, 0, 0},
      {R"(<svg width="100%" height="100%" viewBox="0 0 10 10"></svg>)", false, 0, 0},
      {R"(<svg viewBox="0 0 10 10"></svg>)", false, 0, 0},
      {R"(<svg width="10"></svg>)", false, 0, 0},
      {R"(<svg width="-4" height="4"></svg>)", false, 0, 0},
      {R"(<svg width="10" height="10"><rect width="10" height="10")", false, 0, 0},  // cut short
      {R"(<svgx width="10" height="10"></svg>)", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double w = 0, h = 0;
    ASSERT_EQ(svgDeclaredSize(c.text, w, h), c.known);
    if (c.known) {
      EXPECT_DOUBLE_EQ(w, c.w);
      EXPECT_DOUBLE_EQ(h, c.h);
    }
  }
}

// A file with a good root element that is broken further in is found out by the worker that
// parses it: the picture keeps its declared size, shows clear, and the error names the file.
TEST_F(SvgCacheTest, ArtBrokenPastItsRootIsShownClearWhenItsWorkerFindsOut) {
  test::TempDir art;
  fs::create_directories(art.sub("Art"));
  {
    std::ofstream out(art.sub("Art/inner.svg"));
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"><rect width="30" height="20" fill="red"></svg>)";
  }
  Resources::instance().setRoot(art.path());
  setSvgWorkers(2);
  auto s = Resources::instance().load<Sprite>("Art/inner");
  ASSERT_FALSE(s->isPlaceholder()) << "the load took the declared size";
  EXPECT_EQ(s->texture()->width(), 30);
  EXPECT_EQ(s->texture()->height(), 20);
  EXPECT_EQ(tex2d(*s).getPixel(15, 10).a, 0.f);
  finishSvgBackground();
  EXPECT_EQ(svgStats().cacheWrites, 0) << "nothing broken goes into the cache";
  EXPECT_EQ(svgStats().parsedHeld, 0);
  setSvgWorkers(0);
  Resources::instance().setRoot(test::fixturesDir());
}

class PremultipliedArtTest : public test::BackendTest {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    setSvgRasterScale(1);
  }
};
DH_BACKENDS(PremultipliedArtTest);

// Half-transparent vector and PNG art over a background gives the straight "over" blend.
TEST_P(PremultipliedArtTest, SemiTransparentArtBlendsCorrectly) {
  auto d = test::openDisplay(GetParam(), 80, 40);
  ASSERT_TRUE(d);
  auto green = Resources::instance().load<Sprite>("Art/half_green");
  auto blue = Resources::instance().load<Sprite>("Art/blue_tile");
  ASSERT_TRUE(green && blue);
  const Color bg = rgba(200, 0, 0);
  d->beginFrame();
  {
    Painter p(*d);
    p.clear(Rect{0, 0, 80, 40}, bg);
    p.drawTexture(*green->texture(), Rect{0, 0, 40, 40});
    p.drawTexture(*blue->texture(), Rect{40, 0, 40, 40});
  }
  // 50 % green over red: cairo stores 0.5 as alpha 128.
  float a = 128 / 255.f;
  EXPECT_TRUE(pixelNear(*d, 20, 20, Color{bg.r * (1 - a), a, 0, 1}, 2));
  EXPECT_TRUE(pixelNear(*d, 60, 35, rgba(0, 0, 255), 1));                     // opaque half
  EXPECT_TRUE(pixelNear(*d, 60, 5, Color{bg.r * (1 - a), 0, a, 1}, 2));       // alpha 128 half
  d->endFrame();
}

TEST(RenderTextureAsset, LoadsFromItsJsonAndRejectsBadSizes) {
  Resources::instance().setRoot(test::fixturesDir());
  auto rt = Resources::instance().load<RenderTexture>("RenderTextures/mirror.rendertexture");
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->width(), 64);
  EXPECT_EQ(rt->height(), 32);
  EXPECT_EQ(Resources::instance().load<RenderTexture>("RenderTextures/mirror.rendertexture"), rt);  // one target, shared
  std::string err;
  EXPECT_FALSE(Resources::instance().load<RenderTexture>("RenderTextures/bad.rendertexture", &err));
  EXPECT_NE(err.find("width"), std::string::npos) << err;
}

}  // namespace
}  // namespace engine
