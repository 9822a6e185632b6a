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
#include <cstdint>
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
  /// the way from the last point back to the first. Points and lengths share one block.
  TweenPath(const std::vector<Vec3>& points, PathType type, bool closed);
  TweenPath(TweenPath&&) noexcept;
  TweenPath& operator=(TweenPath&&) noexcept;
  TweenPath(const TweenPath&) = delete;
  TweenPath& operator=(const TweenPath&) = delete;
  ~TweenPath();

  /// How many lengths a path through `pointCount` points keeps (the floats buildIn needs).
  static size_t lengthCount(size_t pointCount, PathType type, bool closed);
  /// The same path over memory the caller owns and keeps while the path is used:
  /// `pointCount` points (read where they are, not copied) and lengthCount() floats to
  /// fill. A tween keeps both in its own block, next to the rest of it.
  static TweenPath over(const Vec3* points, size_t pointCount, PathType type, bool closed, float* lengths);

  /// Length along the path (the curve's length is measured on a fine polyline).
  float length() const { return length_; }
  /// The point at a fraction of the length, clamped to [0, 1]. The points themselves are
  /// returned exactly where they are reached; a closed path's fraction 1 is its first point.
  Vec3 pointAt(float fraction) const;
  /// The same, starting the search from the sample found last time (`*hint`, updated): a
  /// tween asks for points close together, so this is usually a step or two instead of a
  /// search of the whole path.
  Vec3 pointAt(float fraction, size_t* hint) const;
  /// Where a tween's last point was found, with the lengths at both ends of its sample: a
  /// point within the same sample (most steps) is then found without reading the lengths.
  struct Cursor {
    size_t sample = 0;
    float from = 0.f, to = -1.f;  // the sample's lengths; empty until first used
  };
  /// The same as pointAt(fraction, hint), bit for bit, with a cursor.
  Vec3 pointAt(float fraction, Cursor* cursor) const;
  /// Asks for the memory a look-up from `cursor` reads (see TweenValue::prefetch).
  void prefetch(const Cursor& cursor) const {
    if (!cumulative_) return;
    __builtin_prefetch(cumulative_ + (cursor.sample < samples_ ? cursor.sample : 0));
    __builtin_prefetch(points_);
  }
  /// The fraction of the length at which the path reaches point `i`.
  float fractionOfPoint(size_t i) const;

  size_t pointCount() const { return count_; }
  const Vec3& point(size_t i) const { return points_[i]; }
  PathType type() const { return type_; }
  bool closed() const { return closed_; }
  size_t segmentCount() const;

 private:
  void build(const Vec3* points, size_t count, PathType type, bool closed, float* lengths);
  /// The point at parameter u in [0, 1] of segment `seg` (exact at both ends).
  Vec3 segmentPoint(size_t seg, float u) const;
  const Vec3& pointWrapped(std::ptrdiff_t i) const;
  /// The one sample k with cumulative_[k] <= s < cumulative_[k + 1] (or the last), looked
  /// for from `hint` first.
  size_t sampleAt(float s, size_t hint) const;
  /// The point at the fraction `within` of sample `k` (cumulative_[k] to [k + 1]).
  Vec3 samplePoint(size_t k, float within) const;

  const Vec3* points_ = nullptr;
  float* cumulative_ = nullptr;  // length up to each sample; samplesPerSegment_ per segment, plus one
  float length_ = 0.f;  // the last of the lengths, kept here: every step needs it
  uint32_t count_ = 0;
  uint32_t samples_ = 0;
  int samplesPerSegment_ = 1;
  uint32_t sampleShift_ = 0;  // log2 of samplesPerSegment_
  float sampleScale_ = 1.f;   // 1 / samplesPerSegment_ (exact: a power of two)
  PathType type_ = PathType::Linear;
  bool closed_ = false;
  std::byte* owned_ = nullptr;  // the block of points and lengths, when the path made it
};

}  // namespace engine
