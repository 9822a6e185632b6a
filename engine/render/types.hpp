#pragma once
// Small value types of the render layer: rectangles (screen, viewport, texture regions).
// World bounds are the physics layer's Bounds (one type for sprite and collider bounds); the
// render layer uses only its inline members, so it needs that header and not the library.
//
// Screen space, used by every screen rectangle and screen point of the engine: pixels of the
// drawable (the window's back buffer, or the render target a camera draws into), origin at
// the BOTTOM-LEFT corner, x to the right, y UP. SDL's own coordinates (top-left origin, y
// down, window points) are converted at the edges: Display::windowToScreen for input.

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/bounds.hpp"

namespace engine {

/// A rectangle of floats: position of its minimum corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 size() const { return {width, height}; }
  /// Inclusive of the minimum edges, exclusive of the maximum ones.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  /// The common part of two rectangles (zero size when they do not meet).
  Rect intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
};

/// A rectangle of whole pixels.
struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const IntRect&) const = default;
  constexpr bool empty() const { return width <= 0 || height <= 0; }
};

template <>
struct FieldTraits<Rect> {
  static std::string kind() { return "rect"; }
  static Json save(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
  /// [x, y, width, height].
  static void load(Rect& r, const Json& j, LoadContext& c) { loadFloats(&r.x, 4, j, c, "[x, y, width, height]"); }
  static void copy(Rect& d, const Rect& s, CloneContext&) { d = s; }
};

}  // namespace engine
