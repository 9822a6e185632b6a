#include "engine/ui/text.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Text::declareFields(Fields& f) {
  Graphic::declareFields(f);
  f.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("horizontalOverflow", &Text::horizontalOverflow)
      .field("verticalOverflow", &Text::verticalOverflow)
      .field("font", &Text::font);
}

namespace {
TextAlignment lineAlignOf(TextAnchor a) {
  switch (static_cast<int>(a) % 3) {
    case 1: return TextAlignment::Center;
    case 2: return TextAlignment::Right;
    default: return TextAlignment::Left;
  }
}
}  // namespace

TextStyle Text::styleFor(float canvasPixels) const {
  TextStyle s;
  s.pointSize = std::max(1.f, std::round(fontSize * canvasPixels));
  s.align = lineAlignOf(alignment);
  s.fontFile = font;
  if (horizontalOverflow == HorizontalWrapMode::Wrap) {
    float w = rectTransform().rect().width * canvasPixels;
    // A wrap width of 0 means "no wrapping" to the text facility: keep at least one pixel.
    s.wrapWidth = std::max(1, int(std::floor(w + 1e-3f)));
  }
  return s;
}

std::shared_ptr<Texture2D> Text::glyphs(float canvasPixels) const {
  if (!(canvasPixels > 0)) canvasPixels = 1;
  TextStyle s = styleFor(canvasPixels);
  CacheKey k{text, int(s.pointSize), s.wrapWidth, s.align, font};
  if (texture_ && k == key_) return texture_;
  key_ = k;
  error_.clear();
  texture_ = text::render(text, s, Color::white(), &error_);
  if (!error_.empty() && !reported_) {
    reported_ = true;  // once per element: a missing font would otherwise flood the log
    log::error("Text \"{}\": {}", gameObject().path(), error_);
  }
  return texture_;
}

Vec2 Text::preferredSize() const {
  Canvas* c = canvas();
  float px = c ? c->scaleFactor() : 1.f;
  if (!(px > 0)) px = 1;
  auto tex = glyphs(px);
  if (text.empty() || !tex) return {0, 0};
  return {tex->width() / px, tex->height() / px};
}

void Text::drawGraphic(UiDrawContext& ctx) {
  if (text.empty()) return;
  Color c = drawnColor();
  if (c.a <= 0) return;
  float px = ctx.canvasPixels > 0 ? ctx.canvasPixels : 1.f;
  auto tex = glyphs(px);
  if (!tex || tex->width() <= 1 || !error_.empty()) return;
  Rect r = rectTransform().rect();
  float texW = float(tex->width()), texH = float(tex->height());
  float shownH = texH;
  if (verticalOverflow == VerticalWrapMode::Truncate) {
    // Whole lines only: as many as fit in the rectangle's height, but always the first one,
    // so that a label a little too small for its font still reads.
    int skip = std::max(1, text::lineSkip(styleFor(px)));
    float fit = std::floor((r.height * px + 0.5f) / float(skip));
    shownH = std::min(texH, std::max(1.f, fit) * float(skip));
  }
  float w = texW / px, h = shownH / px;
  float fx = anchorFractionX(alignment), fd = anchorFractionDown(alignment);
  Rect dst{r.x + (r.width - w) * fx, r.yMax() - h - (r.height - h) * fd, w, h};
  drawTextureRect(ctx, *tex, {0, 0, 1, shownH / texH}, dst, c);
}

DH_REGISTER_COMPONENT(Text);

}  // namespace engine
