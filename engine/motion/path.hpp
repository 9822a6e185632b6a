#pragma once
// The geometry of a path tween: a line through points, straight or curved, measured along
// its length so that a tween moves along it at an even speed (before its ease).
//
// A Catmull-Rom path is the uniform spline through every point, with the tangent at each
// point parallel to the line between its neighbours. An open path extends itself past its
// ends by mirroring the second and the second-last points, so it leaves its first point
// heading for the second. A closed path goes on from its last point back to its first,
// and its neighbours wrap round, so the joint is as smooth as every other point.

#include <cstddef>
#include <vector>

#include "engine/core/enum.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// How a path joins its points: straight lines, or a smooth curve through every point.
DH_ENUM(PathType, Linear = 0, CatmullRom = 1)

class TweenPath {
 public:
  TweenPath() = default;
  /// A path through `points` in order (the first is where it begins). A closed path adds
  /// the way from the last point back to the first.
  TweenPath(std::vector<Vec3> points, PathType type, bool closed);

  /// Length along the path (the curve's length is measured on a fine polyline).
  float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
  /// The point at a fraction of the length, clamped to [0, 1]. The points themselves are
  /// returned exactly where they are reached; a closed path's fraction 1 is its first point.
  Vec3 pointAt(float fraction) const;
  /// The same, starting the search from the sample found last time (`*hint`, updated): a
  /// tween asks for points close together, so this is usually a step or two instead of a
  /// search of the whole path.
  Vec3 pointAt(float fraction, size_t* hint) const;
  /// The fraction of the length at which the path reaches `points()[i]`.
  float fractionOfPoint(size_t i) const;

  const std::vector<Vec3>& points() const { return points_; }
  PathType type() const { return type_; }
  bool closed() const { return closed_; }
  size_t segmentCount() const;

 private:
  /// The point at parameter u in [0, 1] of segment `seg` (exact at both ends).
  Vec3 segmentPoint(size_t seg, float u) const;
  const Vec3& pointWrapped(std::ptrdiff_t i) const;

  std::vector<Vec3> points_;
  PathType type_ = PathType::Linear;
  bool closed_ = false;
  int samplesPerSegment_ = 1;
  std::vector<float> cumulative_;  // length up to each sample; samplesPerSegment_ per segment, plus one
};

}  // namespace engine
