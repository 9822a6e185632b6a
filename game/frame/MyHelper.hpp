#pragma once
// The point-in-outline test that finds the ground under a dragged thing.

#include <vector>

#include "engine/core/math.hpp"

namespace game {

class MyHelper {
 public:
  /// "No height": the value hitPoint starts with (the lowest float).
  static constexpr float kNoHeight = -3.4028235e38f;

  /// A vertical test of `checkPoint` against the closed outline `polygonPoints` (x, y; the
  /// last point joins the first). Only edges that span checkPoint.x count (vertical edges
  /// never do). `hitPoint` becomes (checkPoint.x, f, checkPoint.z) for the highest spanning
  /// edge at or below the point, where f is that edge's height there; a horizontal edge
  /// counts wherever it lies. It stays at kNoHeight on every axis when no edge qualifies.
  /// `isUp` is true when no spanning edge lies at or above the point. Returns false when the
  /// point lies inside (an odd number of edges at or above it), else true.
  static bool IsInPolygon(engine::Vec3 checkPoint, const std::vector<engine::Vec3>& polygonPoints, bool& isUp,
                          engine::Vec3& hitPoint);

  MyHelper() = delete;
};

}  // namespace game
