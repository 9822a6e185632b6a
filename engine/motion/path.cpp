#include "engine/motion/path.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Enough for the speed along a curve to look even; a straight segment needs only its ends.
constexpr int kCurveSamples = 32;
}  // namespace

TweenPath::TweenPath(std::vector<Vec3> points, PathType type, bool closed)
    : points_(std::move(points)), type_(type), closed_(closed && points_.size() >= 2) {
  samplesPerSegment_ = type_ == PathType::CatmullRom ? kCurveSamples : 1;
  const size_t segs = segmentCount();
  cumulative_.clear();
  cumulative_.reserve(segs * size_t(samplesPerSegment_) + 1);
  cumulative_.push_back(0.f);
  float total = 0.f;
  for (size_t s = 0; s < segs; ++s) {
    Vec3 prev = segmentPoint(s, 0.f);
    for (int k = 1; k <= samplesPerSegment_; ++k) {
      const Vec3 next = segmentPoint(s, float(k) / float(samplesPerSegment_));
      total += (next - prev).length();
      cumulative_.push_back(total);
      prev = next;
    }
  }
}

size_t TweenPath::segmentCount() const {
  if (points_.size() < 2) return 0;
  return closed_ ? points_.size() : points_.size() - 1;
}

const Vec3& TweenPath::pointWrapped(std::ptrdiff_t i) const {
  const auto n = static_cast<std::ptrdiff_t>(points_.size());
  return points_[size_t(((i % n) + n) % n)];
}

Vec3 TweenPath::segmentPoint(size_t seg, float u) const {
  const auto i = static_cast<std::ptrdiff_t>(seg);
  const Vec3& p1 = pointWrapped(i);
  const Vec3& p2 = pointWrapped(i + 1);
  // The ends exactly: a path reaches its waypoints, not a rounding error beside them.
  if (u <= 0.f) return p1;
  if (u >= 1.f) return p2;
  if (type_ == PathType::Linear) return lerp(p1, p2, u);
  Vec3 p0, p3;
  const auto last = static_cast<std::ptrdiff_t>(points_.size()) - 1;
  if (closed_) {
    p0 = pointWrapped(i - 1);
    p3 = pointWrapped(i + 2);
  } else {
    p0 = i > 0 ? points_[size_t(i - 1)] : p1 * 2.f - p2;
    p3 = i + 2 <= last ? points_[size_t(i + 2)] : p2 * 2.f - p1;
  }
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
          (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
         0.5f;
}

Vec3 TweenPath::pointAt(float fraction) const {
  size_t hint = 0;
  return pointAt(fraction, &hint);
}

Vec3 TweenPath::pointAt(float fraction, size_t* hint) const {
  if (points_.empty()) return {};
  const float total = length();
  if (!(total > 0.f)) return points_.front();
  const float f = std::isfinite(fraction) ? clamp01(fraction) : 0.f;
  if (f >= 1.f) return closed_ ? points_.front() : points_.back();
  const float s = f * total;
  // The last sample whose length is at most s; zero-length samples are stepped over. Only
  // one k has cumulative_[k] <= s < cumulative_[k + 1] (or is the last sample, when s is
  // past it): the one upper_bound finds. A tween's next point lies a few samples from its
  // last one, so a short walk from the hint finds it, touching one or two cache lines
  // instead of a search's seven; a long jump falls back to the search.
  const size_t n = cumulative_.size();
  size_t k = std::min(*hint, n - 1);
  int steps = 0;
  constexpr int kMaxWalk = 16;
  while (k + 1 < n && cumulative_[k + 1] <= s && steps < kMaxWalk) ++k, ++steps;
  while (k > 0 && cumulative_[k] > s && steps < kMaxWalk) --k, ++steps;
  if (!(cumulative_[k] <= s && (k + 1 == n || s < cumulative_[k + 1]))) {
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    k = size_t(std::max<std::ptrdiff_t>(0, (it - cumulative_.begin()) - 1));
  }
  *hint = k;
  if (k + 1 >= cumulative_.size()) return closed_ ? points_.front() : points_.back();
  const float a = cumulative_[k], b = cumulative_[k + 1];
  const float within = b > a ? (s - a) / (b - a) : 0.f;
  const size_t seg = k / size_t(samplesPerSegment_);
  const float u = (float(k % size_t(samplesPerSegment_)) + within) / float(samplesPerSegment_);
  return segmentPoint(seg, u);
}

float TweenPath::fractionOfPoint(size_t i) const {
  const float total = length();
  if (!(total > 0.f) || i == 0) return 0.f;
  const size_t at = std::min(i * size_t(samplesPerSegment_), cumulative_.size() - 1);
  return cumulative_[at] / total;
}

}  // namespace engine
