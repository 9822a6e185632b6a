/*
 * Boxes are kept as a centre and half size, while the tests and encapsulate work on the min and
 * max corners derived from them. Growing to include a point rebuilds the box through fromMinMax,
 * which orders the corners on each axis and so keeps the extents from going negative. expand
 * changes the extents directly and clamps them instead.
 */
#include "engine/physics/bounds.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Bounds Bounds::fromMinMax(Vec3 a, Vec3 b) {
  Vec3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  Vec3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  Bounds r;
  r.center = (lo + hi) * 0.5f;
  r.extents = (hi - lo) * 0.5f;
  return r;
}

bool Bounds::contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::contains2D(Vec2 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

bool Bounds::intersects(const Bounds& o) const {
  Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

void Bounds::encapsulate(Vec3 p) {
  Vec3 lo = min(), hi = max();
  *this = fromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                     {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

void Bounds::encapsulate(const Bounds& o) {
  // Two opposite corners are enough: an axis-aligned box that holds both holds everything between
  // them.
  encapsulate(o.min());
  encapsulate(o.max());
}

void Bounds::expand(float amount) {
  float h = amount * 0.5f;
  // Shrinking stops at zero: an extent of 1 with amount -3 gives 1 - 1.5, stored as 0.
  extents = {std::max(0.f, extents.x + h), std::max(0.f, extents.y + h), std::max(0.f, extents.z + h)};
}

Vec3 Bounds::closestPoint(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

std::optional<float> Bounds::intersectRay(const Ray& ray) const {
  // Slab test. An axis the ray runs parallel to only checks that the origin lies in the slab,
  // so flat boxes (zero extent on one axis) are hit where the ray crosses them.
  float tmin = 0.f;
  float tmax = std::numeric_limits<float>::infinity();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vec3 lo3 = min(), hi3 = max();
  const float lo[3] = {lo3.x, lo3.y, lo3.z};
  const float hi[3] = {hi3.x, hi3.y, hi3.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
      continue;
    }
    float inv = 1.f / d[i];
    float t0 = (lo[i] - o[i]) * inv;
    float t1 = (hi[i] - o[i]) * inv;
    // Along a negative direction the high face comes first: origin 5, direction -2 and slab 0..1
    // give t0 = 2.5 and t1 = 2, swapped to enter at 2.
    if (t0 > t1) std::swap(t0, t1);
    tmin = std::max(tmin, t0);
    tmax = std::min(tmax, t1);
    // Since tmin starts at 0, a box wholly behind the origin (negative tmax) also misses here.
    if (tmin > tmax) return std::nullopt;
  }
  return tmin;
}

}  // namespace engine
