#pragma once
// Axis-aligned boxes in world space: what colliders report as their bounds and what the hit
// tests of the game compare. All tests are inclusive: a point on a face is inside, boxes
// that touch intersect.

#include <optional>

#include "engine/core/math.hpp"

namespace engine {

struct Bounds {
  Vec3 center;
  Vec3 extents;  ///< half the size on each axis, never negative

  constexpr Bounds() = default;
  constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
  /// The box spanning two corners (given in any order).
  static Bounds fromMinMax(Vec3 a, Vec3 b);

  Vec3 size() const { return extents * 2.f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  void setMinMax(Vec3 a, Vec3 b) { *this = fromMinMax(a, b); }

  /// Inclusive on all three axes.
  bool contains(Vec3 p) const;
  /// Inclusive on x and y only: for flat (2D) bounds, whose z extent is zero.
  bool contains2D(Vec2 p) const;
  /// True when the boxes overlap or touch.
  bool intersects(const Bounds& o) const;
  /// Grows to include the point.
  void encapsulate(Vec3 p);
  /// Grows to include the other box.
  void encapsulate(const Bounds& o);
  /// Grows by `amount` in total on each axis (half on each side).
  void expand(float amount);
  /// The point of the box nearest to `p` (p itself when inside).
  Vec3 closestPoint(Vec3 p) const;
  /// Distance along the ray to where it enters the box (0 when the origin is inside), or
  /// nothing when it misses. The ray direction need not be normalised: the distance is in
  /// units of its length.
  std::optional<float> intersectRay(const Ray& ray) const;

  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
