/*
 * Draws a sprite as a quad and reports its world box. Both draw() and bounds() start from
 * localCorners(), so pivot and flips affect them alike.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace engine {

Bounds boundsOfPoints(const Vec3* p, int n) {
  // With no points there is no p[0] to start from.
  if (n <= 0) return Bounds();
  Vec3 mn = p[0], mx = p[0];
  for (int i = 1; i < n; ++i) {
    mn = {std::min(mn.x, p[i].x), std::min(mn.y, p[i].y), std::min(mn.z, p[i].z)};
    mx = {std::max(mx.x, p[i].x), std::max(mx.y, p[i].y), std::max(mx.z, p[i].z)};
  }
  return Bounds((mn + mx) * 0.5f, mx - mn);
}

void SpriteRenderer::declareFields(Fields& f) {
  Renderer::declareFields(f);
  f.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> s) {
  // The path is read before the move below empties s.
  sprite.path = s ? s->resourcePath() : std::string();
  sprite.asset = std::move(s);
}

// Needs a sprite to be set. A 2 x 1 unit sprite with pivot (0.5, 0) spans x -1..1 and y 0..1;
// flipY then puts its top corners at y -1.
void SpriteRenderer::localCorners(Vec3 out[4]) const {
  const Sprite& s = *sprite.get();
  Vec2 sz = s.size();
  float x0 = -s.pivot().x * sz.x, y0 = -s.pivot().y * sz.y;
  float x1 = x0 + sz.x, y1 = y0 + sz.y;
  float fx = flipX ? -1.f : 1.f, fy = flipY ? -1.f : 1.f;
  out[0] = {fx * x0, fy * y1, 0};
  out[1] = {fx * x1, fy * y1, 0};
  out[2] = {fx * x0, fy * y0, 0};
  out[3] = {fx * x1, fy * y0, 0};
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return Bounds(transform().position(), Vec3{});
  Vec3 c[4];
  localCorners(c);
  const Mat4& m = transform().localToWorld();
  // Under rotation any of the four corners can be the extreme one.
  for (Vec3& p : c) p = m.transformPoint(p);
  return boundsOfPoints(c, 4);
}

void SpriteRenderer::draw(RenderContext& ctx) {
  Vec3 c[4];
  localCorners(c);
  PointMap map = ctx.worldToTarget.after(transform().localToWorld());
  // c[3] is not passed, as three corners fix the parallelogram.
  ctx.painter.drawQuad(sprite->texture(), sprite->rect(), map(c[0]), map(c[1]), map(c[2]), color, &atlasHint_);
}

}  // namespace engine

using engine::SpriteRenderer;
DH_REGISTER_COMPONENT(SpriteRenderer);
