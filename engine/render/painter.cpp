#include "engine/render/painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sdl_blend.hpp"
#include "engine/render/sdl_quads.hpp"
#include "engine/render/sprite_atlas.hpp"

namespace engine {

namespace {

uint8_t channelByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); }


// A vertex colour as the backend wants it: premultiplied where the premultiplied blend is
// used, straight otherwise.
SDL_Color vertexColor(Color c, bool premul) {
  float a = clamp01(c.a);
  if (premul) return {channelByte(c.r * a), channelByte(c.g * a), channelByte(c.b * a), channelByte(a)};
  return {channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(a)};
}

std::vector<SDL_Vertex>& scratch() {
  static std::vector<SDL_Vertex> v;
  return v;
}

// The quads gathered for one geometry call. One set serves every painter: a painter made
// while another one draws sends the outer one's quads before it starts.
struct Gathered {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};
Gathered& gathered() {
  static Gathered g;
  return g;
}

constexpr float kShearTolerance = 1e-3f;

// Painters in use, innermost last: one made while another draws (a capture from inside a
// draw) hands the target and clip back to the outer one when it goes.
std::vector<Painter*>& livePainters() {
  static std::vector<Painter*> v;
  return v;
}

}  // namespace

Painter::Painter(Display& display, RenderTexture* target) : display_(display), target_(target) {
  flushLive();
  savedTarget_ = display.sdlTarget();
  if (target) {
    SDL_Texture* t = target->gpu(display);
    if (!t) return;
    display.setSdlTarget(t);
    target->markDrawn();
    w_ = target->width();
    h_ = target->height();
  } else {
    display.setSdlTarget(nullptr);
    w_ = display.width();
    h_ = display.height();
  }
  ok_ = true;
  livePainters().push_back(this);
  applyClip();
}

Painter::~Painter() {
  flush();
  SDL_RenderSetClipRect(display_.sdlRenderer(), nullptr);
  display_.setSdlTarget(savedTarget_);
  auto& live = livePainters();
  if (ok_ && !live.empty() && live.back() == this) live.pop_back();
  if (!live.empty() && &live.back()->display_ == &display_) live.back()->applyClip();
}

Rect Painter::clip() const { return clips_.empty() ? Rect{0, 0, float(w_), float(h_)} : clips_.back(); }

void Painter::flush() {
  if (!batchTex_) return;
  Gathered& g = gathered();
  SDL_Texture* t = static_cast<SDL_Texture*>(batchTex_);
  batchTex_ = nullptr;
  if (!g.indices.empty()) {
    ++display_.stats().sdlCalls;
    if (SDL_RenderGeometry(display_.sdlRenderer(), t, g.vertices.data(), int(g.vertices.size()), g.indices.data(), int(g.indices.size())) != 0)
      log::warn("painter: gathered quads refused: {}", SDL_GetError());
  }
  g.vertices.clear();
  g.indices.clear();
}

void Painter::flushLive() {
  for (Painter* p : livePainters()) p->flush();
}

void Painter::pushClip(Rect r) {
  flush();
  clips_.push_back(clip().intersect(r));
  applyClip();
}

void Painter::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

void Painter::applyClip() {
  if (!ok_) return;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(display_.sdlRenderer(), nullptr);
    return;
  }
  const Rect& c = clips_.back();
  int x0 = int(std::lround(c.x)), x1 = int(std::lround(c.xMax()));
  int y0 = int(std::lround(c.y)), y1 = int(std::lround(c.yMax()));
  // An empty clip must still clip everything: SDL treats a 0-size rect as "no clip".
  SDL_Rect r{x0, h_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) r = SDL_Rect{-10, -10, 1, 1};
  SDL_RenderSetClipRect(display_.sdlRenderer(), &r);
}

void Painter::clear(Rect area, Color c) {
  if (!ok_) return;
  flush();
  Rect a = clip().intersect(area);
  if (a.empty()) return;
  SDL_Renderer* r = display_.sdlRenderer();
  // Targets hold premultiplied colour.
  float al = clamp01(c.a);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, channelByte(c.r * al), channelByte(c.g * al), channelByte(c.b * al), channelByte(al));
  SDL_FRect fr{a.x, float(h_) - a.yMax(), a.width, a.height};
  SDL_RenderFillRectF(r, &fr);
}

void Painter::fillRect(Rect area, Color c) {
  if (!ok_ || area.empty() || c.a <= 0) return;
  flush();
  SDL_Renderer* r = display_.sdlRenderer();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a));
  SDL_FRect fr{area.x, float(h_) - area.yMax(), area.width, area.height};
  SDL_RenderFillRectF(r, &fr);
  ++display_.stats().drawCalls;
  ++display_.stats().sdlCalls;
}

bool Painter::prepare(Texture& tex, Color tint, void*& out) {
  SDL_Texture* t = tex.forDrawing(display_);
  // Refreshing a target's copy switches SDL's target for a moment, which drops the clip.
  if (!tex.hasCpuPixels() && !display_.premultipliedBlend()) applyClip();
  if (!t) return false;
  float a = clamp01(tint.a);
  if (a <= 0) return false;
  if (display_.premultipliedBlend()) SDL_SetTextureColorMod(t, channelByte(tint.r * a), channelByte(tint.g * a), channelByte(tint.b * a));
  else SDL_SetTextureColorMod(t, channelByte(tint.r), channelByte(tint.g), channelByte(tint.b));
  SDL_SetTextureAlphaMod(t, channelByte(a));
  out = t;
  return true;
}

void Painter::drawQuad(Texture& tex, IntRect src, Vec2 tl, Vec2 tr, Vec2 bl, Color tint) {
  if (!ok_ || src.empty()) return;
  // Targets are refreshed and read back on the way (see prepare), so they are sent alone.
  if (display_.gathersQuads() && tex.hasCpuPixels()) {
    gatherQuad(tex, src, tl, tr, bl, tint);
    return;
  }
  flush();
  void* handle = nullptr;
  if (!prepare(tex, tint, handle)) return;
  SDL_Texture* t = static_cast<SDL_Texture*>(handle);
  const float H = float(h_);
  // Into SDL's y-down pixels.
  Vec2 p0{tl.x, H - tl.y}, p1{tr.x, H - tr.y}, p2{bl.x, H - bl.y};
  Vec2 ax = p1 - p0, ay = p2 - p0;
  float w = ax.length(), h = ay.length();
  if (w < 1e-4f || h < 1e-4f) return;
  SDL_Renderer* r = display_.sdlRenderer();
  ++display_.stats().drawCalls;
  ++display_.stats().sdlCalls;
  if (std::fabs(ax.dot(ay)) <= kShearTolerance * w * h) {
    // A rotated, scaled (maybe mirrored) rectangle: SDL's copy does it exactly.
    float theta = std::atan2(ax.y, ax.x);
    Vec2 down{-std::sin(theta), std::cos(theta)};
    bool flipV = ay.dot(down) < 0;
    Vec2 c = p0 + (ax + ay) * 0.5f;
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    SDL_Rect s{src.x, src.y, src.width, src.height};
    double deg = double(theta) * double(kRad2Deg);
    if (!flipV && std::fabs(deg) < 1e-3) SDL_RenderCopyF(r, t, &s, &dst);
    else SDL_RenderCopyExF(r, t, &s, &dst, deg, nullptr, flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  // Sheared: two triangles.
  float tw = float(tex.width()), th = float(tex.height());
  float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.width) / tw, v1 = (src.y + src.height) / th;
  // Geometry takes its colour from the vertices, not from the texture's colour mod.
  SDL_Color col = vertexColor(tint, display_.premultipliedBlend());
  Vec2 p3 = p1 + ay;
  SDL_Vertex v[4] = {{{p0.x, p0.y}, col, {u0, v0}}, {{p1.x, p1.y}, col, {u1, v0}}, {{p2.x, p2.y}, col, {u0, v1}}, {{p3.x, p3.y}, col, {u1, v1}}};
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(r, t, v, 4, idx, 6);
}

void Painter::gatherQuad(Texture& tex, IntRect src, Vec2 tl, Vec2 tr, Vec2 bl, Color tint) {
  SDL_Texture* t = tex.forDrawing(display_);
  if (!t) return;
  gatherInto(t, tex.width(), tex.height(), src, tl, tr, bl, tint);
}

void Painter::drawQuad(const std::shared_ptr<Texture>& tex, IntRect src, Vec2 tl, Vec2 tr, Vec2 bl, Color tint, SpriteAtlas::Hint* hint) {
  if (!tex) return;
  if (!ok_ || src.empty()) return;
  if (display_.gathersQuads() && tex->hasCpuPixels()) {
    const uint64_t copies = SpriteAtlas::copyCount();
    const SpriteAtlas::Place* at = SpriteAtlas::find(tex, display_, this, hint);
    // Filling a page switches SDL's target for a moment, which drops the clip.
    if (SpriteAtlas::copyCount() != copies) applyClip();
    if (at) {
      // Only the part of the page that is the picture's own is ever sampled: the source
      // rectangle lies inside the picture, and its border repeats its edges.
      IntRect s{std::clamp(src.x, 0, tex->width()), std::clamp(src.y, 0, tex->height()), 0, 0};
      s.width = std::clamp(src.x + src.width, 0, tex->width()) - s.x;
      s.height = std::clamp(src.y + src.height, 0, tex->height()) - s.y;
      if (s.width <= 0 || s.height <= 0) return;
      if (s.x != src.x || s.y != src.y || s.width != src.width || s.height != src.height) {
        // A region reaching past the picture samples its clamped edge on its own texture:
        // the page cannot promise that, so it is drawn from its own texture.
        gatherQuad(*tex, src, tl, tr, bl, tint);
        return;
      }
      s.x += at->x;
      s.y += at->y;
      gatherInto(at->page, SpriteAtlas::kPageSide, SpriteAtlas::kPageSide, s, tl, tr, bl, tint);
      return;
    }
  }
  drawQuad(*tex, src, tl, tr, bl, tint);
}

void Painter::gatherInto(void* handle, int texW, int texH, IntRect src, Vec2 tl, Vec2 tr, Vec2 bl, Color tint) {
  SDL_Texture* t = static_cast<SDL_Texture*>(handle);
  if (clamp01(tint.a) <= 0) return;
  // The same steps as drawQuad's, ending in the vertices SDL would make of its calls.
  const float H = float(h_);
  Vec2 p0{tl.x, H - tl.y}, p1{tr.x, H - tr.y}, p2{bl.x, H - bl.y};
  Vec2 ax = p1 - p0, ay = p2 - p0;
  float w = ax.length(), h = ay.length();
  if (w < 1e-4f || h < 1e-4f) return;
  ++display_.stats().drawCalls;
  if (t != batchTex_) {
    flush();
    batchTex_ = t;
  }
  Gathered& g = gathered();
  const SDL_Color col = vertexColor(tint, display_.premultipliedBlend());
  if (std::fabs(ax.dot(ay)) <= kShearTolerance * w * h) {
    // Most sprites are not turned: their angle is exactly 0, whose sine and cosine need no
    // library call (the same values, to the bit, as the calls give).
    const bool level = ax.y == 0.f && ax.x > 0.f;
    float theta = level ? 0.f : std::atan2(ax.y, ax.x);
    Vec2 down = level ? Vec2{-0.f, 1.f} : Vec2{-std::sin(theta), std::cos(theta)};
    bool flipV = ay.dot(down) < 0;
    Vec2 c = p0 + (ax + ay) * 0.5f;
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    SDL_Rect s{src.x, src.y, src.width, src.height};
    double deg = double(theta) * double(kRad2Deg);
    if (!flipV && std::fabs(deg) < 1e-3) deg = 0;
    detail::appendCopyQuad(g.vertices, g.indices, texW, texH, s, dst, deg, flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE, col);
    return;
  }
  float tw = float(texW), th = float(texH);
  float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.width) / tw, v1 = (src.y + src.height) / th;
  Vec2 p3 = p1 + ay;
  const int base = int(g.vertices.size());
  g.vertices.push_back({{p0.x, p0.y}, col, {u0, v0}});
  g.vertices.push_back({{p1.x, p1.y}, col, {u1, v0}});
  g.vertices.push_back({{p2.x, p2.y}, col, {u0, v1}});
  g.vertices.push_back({{p3.x, p3.y}, col, {u1, v1}});
  for (int i : {0, 1, 2, 1, 3, 2}) g.indices.push_back(base + i);
}

void Painter::drawTexture(Texture& tex, Rect dst, Color tint) {
  drawQuad(tex, IntRect{0, 0, tex.width(), tex.height()}, {dst.x, dst.yMax()}, {dst.xMax(), dst.yMax()}, {dst.x, dst.y}, tint);
}

void Painter::drawTriangles(Texture* tex, const std::vector<Vertex2D>& verts, const std::vector<int>& indices) {
  if (!ok_ || verts.empty()) return;
  flush();
  SDL_Renderer* r = display_.sdlRenderer();
  bool premul = display_.premultipliedBlend();
  SDL_Texture* t = nullptr;
  if (tex) {
    t = tex->forDrawing(display_);
    if (!tex->hasCpuPixels() && !premul) applyClip();
    if (!t) return;
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  } else {
    SDL_SetRenderDrawBlendMode(r, premul ? detail::premultipliedBlendMode() : SDL_BLENDMODE_BLEND);
  }
  std::vector<SDL_Vertex>& v = scratch();
  v.resize(verts.size());
  const float H = float(h_);
  for (size_t i = 0; i < verts.size(); ++i) {
    const Vertex2D& s = verts[i];
    v[i] = SDL_Vertex{{s.position.x, H - s.position.y}, vertexColor(s.color, premul), {s.uv.x, s.uv.y}};
  }
  if (!indices.empty()) {
    for (int i : indices)
      if (i < 0 || i >= int(verts.size())) {
        log::warn("painter: triangle index {} outside {} vertices; nothing drawn", i, verts.size());
        return;
      }
  }
  ++display_.stats().drawCalls;
  ++display_.stats().sdlCalls;
  if (SDL_RenderGeometry(r, t, v.data(), int(v.size()), indices.empty() ? nullptr : indices.data(), int(indices.size())) != 0)
    log::warn("painter: triangles refused: {}", SDL_GetError());
}

}  // namespace engine
