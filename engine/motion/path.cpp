#include "engine/motion/path.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace engine {

namespace {
// Enough for the speed along a curve to look even; a straight segment needs only its ends.
// A power of two, so that finding a sample's segment is a shift and its parameter a
// multiplication that rounds exactly as the division by the count would.
constexpr int kCurveSamplesLog2 = 5;
constexpr int kCurveSamples = 1 << kCurveSamplesLog2;
}  // namespace

namespace {
size_t segmentsOf(size_t count, bool closed) { return count < 2 ? 0 : closed ? count : count - 1; }
}  // namespace

size_t TweenPath::lengthCount(size_t pointCount, PathType type, bool closed) {
  const int per = type == PathType::CatmullRom ? kCurveSamples : 1;
  return segmentsOf(pointCount, closed && pointCount >= 2) * size_t(per) + 1;
}

TweenPath::TweenPath(const std::vector<Vec3>& points, PathType type, bool closed) {
  const size_t n = points.size(), m = lengthCount(n, type, closed);
  owned_ = static_cast<std::byte*>(::operator new(n * sizeof(Vec3) + m * sizeof(float)));
  Vec3* pts = new (owned_) Vec3[n];
  std::copy(points.begin(), points.end(), pts);
  build(pts, n, type, closed, new (owned_ + n * sizeof(Vec3)) float[m]);
}

TweenPath TweenPath::over(const Vec3* points, size_t pointCount, PathType type, bool closed, float* lengths) {
  TweenPath p;
  p.build(points, pointCount, type, closed, lengths);
  return p;
}

TweenPath::TweenPath(TweenPath&& o) noexcept { *this = std::move(o); }

TweenPath& TweenPath::operator=(TweenPath&& o) noexcept {
  if (this == &o) return *this;
  ::operator delete(owned_);
  points_ = o.points_, cumulative_ = o.cumulative_, length_ = o.length_, count_ = o.count_, samples_ = o.samples_;
  samplesPerSegment_ = o.samplesPerSegment_, sampleShift_ = o.sampleShift_, sampleScale_ = o.sampleScale_, type_ = o.type_, closed_ = o.closed_, owned_ = o.owned_;
  o.owned_ = nullptr, o.points_ = nullptr, o.cumulative_ = nullptr, o.length_ = 0.f, o.count_ = 0, o.samples_ = 0;
  return *this;
}

TweenPath::~TweenPath() { ::operator delete(owned_); }

void TweenPath::build(const Vec3* points, size_t count, PathType type, bool closed, float* lengths) {
  points_ = points;
  count_ = uint32_t(count);
  type_ = type;
  closed_ = closed && count >= 2;
  samplesPerSegment_ = type_ == PathType::CatmullRom ? kCurveSamples : 1;
  sampleShift_ = type_ == PathType::CatmullRom ? kCurveSamplesLog2 : 0;
  sampleScale_ = 1.f / float(samplesPerSegment_);
  cumulative_ = lengths;
  const size_t segs = segmentCount();
  size_t at = 0;
  cumulative_[at++] = 0.f;
  float total = 0.f;
  for (size_t s = 0; s < segs; ++s) {
    Vec3 prev = segmentPoint(s, 0.f);
    for (int k = 1; k <= samplesPerSegment_; ++k) {
      const Vec3 next = segmentPoint(s, float(k) / float(samplesPerSegment_));
      total += (next - prev).length();
      cumulative_[at++] = total;
      prev = next;
    }
  }
  samples_ = uint32_t(at);
  length_ = total;
}

size_t TweenPath::segmentCount() const { return segmentsOf(count_, closed_); }

const Vec3& TweenPath::pointWrapped(std::ptrdiff_t i) const {
  // Segments ask for at most one point before the first and two past the last: a step of
  // wrapping, not a division (four of these make every point of a curve).
  const auto n = static_cast<std::ptrdiff_t>(count_);
  while (i < 0) i += n;
  while (i >= n) i -= n;
  return points_[size_t(i)];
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
  const auto last = static_cast<std::ptrdiff_t>(count_) - 1;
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
  // The same walk as with a cursor, from a cursor that knows only the sample: its empty
  // range makes it look the sample up from the hint, as a hint alone would.
  Cursor c;
  c.sample = *hint;
  const Vec3 p = pointAt(fraction, &c);
  *hint = c.sample;
  return p;
}

size_t TweenPath::sampleAt(float s, size_t hint) const {
  const size_t n = samples_;
  size_t k = std::min(hint, n - 1);
  int steps = 0;
  constexpr int kMaxWalk = 16;
  while (k + 1 < n && cumulative_[k + 1] <= s && steps < kMaxWalk) ++k, ++steps;
  while (k > 0 && cumulative_[k] > s && steps < kMaxWalk) --k, ++steps;
  if (!(cumulative_[k] <= s && (k + 1 == n || s < cumulative_[k + 1]))) {
    const float* it = std::upper_bound(cumulative_, cumulative_ + n, s);
    k = size_t(std::max<std::ptrdiff_t>(0, (it - cumulative_) - 1));
  }
  return k;
}

Vec3 TweenPath::pointAt(float fraction, Cursor* cursor) const {
  if (count_ == 0) return {};
  const float total = length();
  if (!(total > 0.f)) return points_[0];
  const float f = std::isfinite(fraction) ? clamp01(fraction) : 0.f;
  if (f >= 1.f) return closed_ ? points_[0] : points_[count_ - 1];
  const float s = f * total;
  // The last sample whose length is at most s; zero-length samples are stepped over. Only
  // one k has cumulative_[k] <= s < cumulative_[k + 1] (or is the last sample, when s is
  // past it): the one upper_bound finds. Still within the sample found last time, that is
  // the cursor's; otherwise a tween's next point lies a few samples from its last one, so
  // a short walk from there finds it, touching one or two cache lines instead of a
  // search's seven; a long jump falls back to the search.
  if (!(cursor->from <= s && s < cursor->to)) {
    const size_t k = sampleAt(s, cursor->sample);
    cursor->sample = k;
    cursor->from = cumulative_[k];
    // The last sample has no end: any s past it is found there (and is the path's end).
    cursor->to = k + 1 < samples_ ? cumulative_[k + 1] : std::numeric_limits<float>::infinity();
  }
  const size_t k = cursor->sample;
  if (k + 1 >= samples_) return closed_ ? points_[0] : points_[count_ - 1];
  const float a = cursor->from, b = cursor->to;
  return samplePoint(k, b > a ? (s - a) / (b - a) : 0.f);
}

Vec3 TweenPath::samplePoint(size_t k, float within) const {
  // k / per, k % per and a division by per, with per a power of two (see kCurveSamples):
  // scaling by 1 / per is exact, so u is the same float the division gives.
  const size_t seg = k >> sampleShift_;
  const size_t inSeg = k & ((size_t(1) << sampleShift_) - 1);
  const float u = (float(inSeg) + within) * sampleScale_;
  return segmentPoint(seg, u);
}

float TweenPath::fractionOfPoint(size_t i) const {
  const float total = length();
  if (!(total > 0.f) || i == 0) return 0.f;
  const size_t at = std::min(i * size_t(samplesPerSegment_), size_t(samples_) - 1);
  return cumulative_[at] / total;
}

}  // namespace engine
