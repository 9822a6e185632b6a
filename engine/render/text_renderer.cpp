/*
 * Draws a string as a textured quad in the object's local space. Drawing, sizing and bounds all
 * fetch the texture through one path, which renders the text again only when an input it compares
 * has changed. The texture is made at the current raster scale, and that scale is divided out
 * again to get the size in world units.
 */
#include "engine/render/text_renderer.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/svg.hpp"

namespace engine {

void TextRenderer::declareFields(Fields& f) {
  Renderer::declareFields(f);
  f.field("text", &TextRenderer::text)
      .field("fontSize", &TextRenderer::fontSize)
      .field("color", &TextRenderer::color)
      .field("maxWidth", &TextRenderer::maxWidth)
      .field("alignment", &TextRenderer::alignment)
      .field("pivot", &TextRenderer::pivot)
      .field("pixelsPerUnit", &TextRenderer::pixelsPerUnit);
}

void TextRenderer::rebuild() {
  float scale = svgRasterScale();
  // Colour and pivot are not compared because they apply only when drawing, so changing them keeps
  // the texture.
  if (tex_ && builtText_ == text && builtSize_ == fontSize && builtWrap_ == maxWidth && builtAlign_ == alignment &&
      builtScale_ == scale)
    return;
  builtText_ = text;
  builtSize_ = fontSize;
  builtWrap_ = maxWidth;
  builtAlign_ = alignment;
  builtScale_ = scale;
  TextStyle style;
  style.pointSize = fontSize * scale;
  // A maxWidth of 4 at 100 pixels per unit and scale 2 wraps at 800 pixels; zero or less turns
  // wrapping off.
  style.wrapWidth = maxWidth > 0 ? int(std::lround(maxWidth * pixelsPerUnit * scale)) : 0;
  style.align = alignment;
  std::string err;
  tex_ = text::render(text, style, Color::white(), &err);
  // A failed render still leaves a texture in tex_, so the warning is not repeated until an input
  // changes.
  if (!err.empty()) log::warn("text on \"{}\": {}", gameObject().path(), err);
}

Texture2D* TextRenderer::texture() {
  if (text.empty()) return nullptr;
  rebuild();
  return tex_.get();
}

Vec2 TextRenderer::size() {
  Texture2D* t = texture();
  if (!t) return {};
  // texture() ran first, so builtScale_ matches the pixels: 200 pixels at 100 per unit and scale 2
  // make 1 unit. The floor prevents division by zero.
  float ppu = std::max(1e-4f, pixelsPerUnit * builtScale_);
  return {t->width() / ppu, t->height() / ppu};
}

Bounds TextRenderer::bounds() const {
  // Bounds are asked for during culling: build the texture here too (a const view of a
  // cache that the text itself decides).
  Vec2 sz = const_cast<TextRenderer*>(this)->size();
  Vec3 c[4];
  float x0 = -pivot.x * sz.x, y0 = -pivot.y * sz.y;
  c[0] = {x0, y0, 0};
  c[1] = {x0 + sz.x, y0, 0};
  c[2] = {x0, y0 + sz.y, 0};
  c[3] = {x0 + sz.x, y0 + sz.y, 0};
  const Mat4& m = transform().localToWorld();
  for (Vec3& p : c) p = m.transformPoint(p);
  return boundsOfPoints(c, 4);
}

void TextRenderer::draw(RenderContext& ctx) {
  Texture2D* t = texture();
  if (!t) return;
  Vec2 sz = size();
  float x0 = -pivot.x * sz.x, y0 = -pivot.y * sz.y;
  PointMap map = ctx.worldToTarget.after(transform().localToWorld());
  ctx.painter.drawQuad(*t, IntRect{0, 0, t->width(), t->height()}, map({x0, y0 + sz.y, 0}), map({x0 + sz.x, y0 + sz.y, 0}),
                       map({x0, y0, 0}), color);
}

}  // namespace engine

using engine::TextRenderer;
DH_REGISTER_COMPONENT(TextRenderer);
