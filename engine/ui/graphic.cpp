/*
 * Gives UI graphics their rectangle, root canvas and hit test, plus two helpers that draw local
 * rectangles. The helpers take corners in local units with y up, map them through the context's
 * `localToScreen`, and hand screen-space shapes to its painter.
 */
#include "engine/ui/graphic.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Graphic::declareFields(Fields& f) {
  f.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::awake() { requireRectTransform(gameObject()); }

RectTransform& Graphic::rectTransform() const { return requireRectTransform(gameObject()); }

// Goes on from the canvas found above to the outermost enabled one; null when either step finds
// none.
Canvas* Graphic::canvas() const {
  Canvas* c = getComponentInParent<Canvas>(true);
  return c ? c->rootCanvas() : nullptr;
}

bool Graphic::hitTest(Vec2 local) const {
  Rect r = rectTransform().rect();
  // Inclusive on every edge: a finger exactly on the border of a button counts.
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

namespace {
// Multiplying a uv by the texture size rarely lands on an exact integer in floats, hence the
// tolerance.
bool nearInt(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }
}  // namespace

void Graphic::drawTextureRect(UiDrawContext& ctx, Texture& tex, Rect uv, Rect r, Color c) {
  if (c.a <= 0 || r.width == 0 || r.height == 0) return;
  const PointMap& m = ctx.localToScreen;
  // The top corners take `uv.y`: v grows downward in the texture while local y grows upward.
  Vec2 tl = m({r.x, r.yMax(), 0}), tr = m({r.xMax(), r.yMax(), 0});
  Vec2 bl = m({r.x, r.y, 0}), br = m({r.xMax(), r.y, 0});
  float W = float(tex.width()), H = float(tex.height());
  float px = uv.x * W, py = uv.y * H, pw = uv.width * W, ph = uv.height * H;
  // A source on whole texels goes out as an integer quad: in a texture 256 wide, u 0.25 and width
  // 0.5 give 64 and 128. A fractional or mirrored source keeps its exact uvs as triangles.
  if (nearInt(px) && nearInt(py) && nearInt(pw) && nearInt(ph) && pw > 0 && ph > 0) {
    IntRect src{int(std::lround(px)), int(std::lround(py)), int(std::lround(pw)), int(std::lround(ph))};
    ctx.painter.drawQuad(tex, src, tl, tr, bl, c);
    return;
  }
  std::vector<Vertex2D> v = {{tl, c, {uv.x, uv.y}},
                             {tr, c, {uv.xMax(), uv.y}},
                             {br, c, {uv.xMax(), uv.yMax()}},
                             {bl, c, {uv.x, uv.yMax()}}};
  ctx.painter.drawTriangles(&tex, v, {0, 1, 2, 0, 2, 3});
}

void Graphic::fillLocalRect(UiDrawContext& ctx, Rect r, Color c) {
  if (c.a <= 0 || r.width == 0 || r.height == 0) return;
  const PointMap& m = ctx.localToScreen;
  std::vector<Vertex2D> v = {{m({r.x, r.yMax(), 0}), c, {}},
                             {m({r.xMax(), r.yMax(), 0}), c, {}},
                             {m({r.xMax(), r.y, 0}), c, {}},
                             {m({r.x, r.y, 0}), c, {}}};
  // A null texture leaves just the vertex colours; the two triangles share the diagonal from top
  // left to bottom right.
  ctx.painter.drawTriangles(nullptr, v, {0, 1, 2, 0, 2, 3});
}

}  // namespace engine
