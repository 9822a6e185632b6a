// Text through SDL_ttf: Chinese and Latin in one font, wrapping, colour, a missing font, and
// the text renderer in the world.
#include <gtest/gtest.h>

#include "engine/render/svg.hpp"
#include "engine/render/text.hpp"
#include "engine/render/text_renderer.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

// Opaque-ish pixels of a texture, and the bounding box of them.
struct Ink {
  int count = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Ink inkOf(const Texture2D& t) {
  Ink k;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      if (t.getPixel(x, y).a > 0.5f) {
        ++k.count;
        k.x0 = std::min(k.x0, x);
        k.y0 = std::min(k.y0, y);
        k.x1 = std::max(k.x1, x);
        k.y1 = std::max(k.y1, y);
      }
  return k;
}

TEST(Text, OneFontCoversChineseAndLatin) {
  std::string err;
  ASSERT_TRUE(text::defaultFontAvailable(&err)) << err;
  for (char32_t cp : {U'好', U'评', U'R', U'é', U'★', U'，'}) EXPECT_TRUE(text::hasGlyph(cp)) << uint32_t(cp);
  TextStyle style;
  style.pointSize = 48;
  auto t = text::render("请给个好评吧 Rate it Now", style, Color::white(), &err);
  ASSERT_TRUE(t);
  EXPECT_EQ(err, "");
  EXPECT_GT(t->width(), 400);
  EXPECT_GE(t->height(), 48);
  EXPECT_LT(t->height(), 100);
  Ink k = inkOf(*t);
  EXPECT_GT(k.count, 1000);
  Vec2 m = text::measure("请给个好评吧 Rate it Now", style);
  EXPECT_NEAR(m.x, t->width(), 2);
  EXPECT_GT(text::lineSkip(style), 40);
}

TEST(Text, WrapsChineseWithoutSpacesAndKeepsColour) {
  TextStyle one;
  one.pointSize = 32;
  TextStyle wrapped = one;
  wrapped.wrapWidth = 100;  // about three characters
  const char* s = "请给个好评吧请给个好评吧";
  auto a = text::render(s, one);
  auto b = text::render(s, wrapped);
  EXPECT_LE(b->width(), 100);
  EXPECT_GE(b->height(), 3 * a->height());
  // Explicit line breaks split lines with no wrap width too.
  auto c = text::render("ab\ncd", one);
  EXPECT_GE(c->height(), 2 * text::render("ab", one)->height() - 2);
  // The colour is exact on every inked pixel.
  auto red = text::render("好", one, rgba(255, 0, 0));
  int checked = 0;
  for (int y = 0; y < red->height(); ++y)
    for (int x = 0; x < red->width(); ++x) {
      Color px = red->getPixel(x, y);
      if (px.a > 0.9f) {
        EXPECT_TRUE(test::colorNear(Color{px.r, px.g, px.b, 1}, rgba(255, 0, 0), 2));
        ++checked;
      }
    }
  EXPECT_GT(checked, 20);
}

TEST(Text, EmptyTextAndMissingFontAreSafe) {
  auto e = text::render("", TextStyle{});
  EXPECT_EQ(e->width(), 1);
  EXPECT_EQ(e->height(), 1);
  TextStyle bad;
  bad.fontFile = "/no/such/font.ttf";
  std::string err;
  auto t = text::render("hello", bad, Color::white(), &err);
  EXPECT_EQ(t->width(), 1);
  EXPECT_NE(err.find("/no/such/font.ttf"), std::string::npos) << err;
  // The default font missing names the package that provides it.
  text::setDefaultFontFile("/no/such/default.ttc");
  EXPECT_FALSE(text::defaultFontAvailable(&err));
  EXPECT_NE(err.find(text::kFontPackage), std::string::npos) << err;
  text::setDefaultFontFile("");
  EXPECT_TRUE(text::defaultFontAvailable());
}

class TextRendererTest : public test::BackendTest {
 protected:
  void SetUp() override { setSvgRasterScale(1); }
};
DH_BACKENDS(TextRendererTest);

TEST_P(TextRendererTest, DrawsTintedTextAtItsPivot) {
  test::RenderWorld rw(GetParam());
  GameObject* go = rw.world.createObject("Label");
  go->transform().setPosition({0, 0, 0});
  auto* tr = go->addComponent<TextRenderer>();
  tr->text = "好 Hi";
  tr->fontSize = 40;
  tr->pixelsPerUnit = 50;  // one texture pixel per screen pixel with this camera
  tr->color = rgba(0, 255, 0);
  rw.frame();
  Texture2D* t = tr->texture();
  ASSERT_TRUE(t);
  Vec2 sz = tr->size();
  EXPECT_NEAR(sz.x * 50, t->width(), 1e-3f);
  // Green ink inside the text block centred on the screen, nothing outside it.
  Image img = rw.display->readPixels();
  int green = 0, outside = 0;
  float hw = t->width() / 2.f, hh = t->height() / 2.f;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Color c = test::imagePixel(img, x, y);
      if (c.g < 0.5f) continue;
      bool in = std::fabs(x + 0.5f - 160) <= hw + 1 && std::fabs(y + 0.5f - 90) <= hh + 1;
      (in ? green : outside)++;
      EXPECT_LT(c.r, 0.1f);
    }
  EXPECT_GT(green, 100);
  EXPECT_EQ(outside, 0);
  // Pivot at the bottom-left: the block starts at the object.
  tr->pivot = {0, 0};
  rw.frame();
  Bounds b = tr->bounds();
  EXPECT_NEAR(b.min().x, 0, 1e-4f);
  EXPECT_NEAR(b.min().y, 0, 1e-4f);
  // Changing the colour does not remake the texture; changing the text does.
  const Texture2D* before = tr->texture();
  tr->color = rgba(255, 0, 0);
  EXPECT_EQ(tr->texture(), before);
  tr->text = "好";
  EXPECT_NE(tr->texture(), before);
}

}  // namespace
}  // namespace engine
