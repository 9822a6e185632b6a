#include "engine/physics/collider_2d.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Points this close to an edge count as on it (world units).
constexpr float kEdgeEps = 1e-5f;

bool onSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 e = b - a;
  float len2 = e.dot(e);
  if (len2 <= 0) return (p - a).dot(p - a) <= kEdgeEps * kEdgeEps;
  float s = std::clamp((p - a).dot(e) / len2, 0.f, 1.f);
  Vec2 q = a + e * s;
  return (p - q).dot(p - q) <= kEdgeEps * kEdgeEps;
}

}  // namespace

void Collider2D::rebuild(const Mat4& m, Bounds& bounds) const {
  local_.clear();
  localOutline(local_);
  localTris_.clear();
  localTriangles(localTris_);
  localTris_.resize(localTris_.size() / 3 * 3);
  worldPoints_.resize(local_.size());
  worldTris_.resize(localTris_.size());
  z_ = m.translation().z;
  if (local_.empty() && localTris_.empty()) {
    bounds = Bounds({m.translation()}, {});
    return;
  }
  // The bounds come from the transformed points themselves, so they are right wherever the
  // object sits, however it is scaled or turned.
  Vec2 lo{kInfinity, kInfinity}, hi{-kInfinity, -kInfinity};
  auto take = [&](const std::vector<Vec2>& from, std::vector<Vec2>& to) {
    for (size_t i = 0; i < from.size(); ++i) {
      Vec2 w = m.transformPoint(Vec3(from[i], 0)).xy();
      to[i] = w;
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
  };
  take(local_, worldPoints_);
  take(localTris_, worldTris_);
  bounds = Bounds::fromMinMax(Vec3(lo, z_), Vec3(hi, z_));
}

namespace {

// Inside or on the edge of triangle a, b, c (either winding).
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0;
  bool pos = d1 > 0 || d2 > 0 || d3 > 0;
  if (!(neg && pos)) return true;
  return onSegment(p, a, b) || onSegment(p, b, c) || onSegment(p, c, a);
}

}  // namespace

bool Collider2D::overlapPoint(Vec2 p) const {
  refresh();
  if (!worldTris_.empty()) {
    if (!cachedBounds().contains2D(p)) return false;
    for (size_t i = 0; i + 2 < worldTris_.size(); i += 3)
      if (inTriangle(p, worldTris_[i], worldTris_[i + 1], worldTris_[i + 2])) return true;
    return false;
  }
  const std::vector<Vec2>& pts = worldPoints_;
  if (pts.size() < 3 || !cachedBounds().contains2D(p)) return false;
  // Even-odd crossing test; points on the outline count as inside so that a ray starting on
  // an edge reports distance 0 like one starting within.
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Vec2 a = pts[j], b = pts[i];
    if (onSegment(p, a, b)) return true;
    if ((a.y > p.y) != (b.y > p.y)) {
      float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

bool Collider2D::raycast2DShape(Vec2 origin, Vec2 dir, float maxDistance, RaycastHit2D& hit) const {
  const std::vector<Vec2>& pts = worldPoints_;
  const bool tris = !worldTris_.empty();
  if (!tris && pts.size() < 3) return false;
  if (overlapPoint(origin)) {
    hit.point = origin;
    hit.normal = -dir;
    hit.distance = 0;
    return true;
  }
  if (dir.x == 0 && dir.y == 0) return false;
  float best = kInfinity;
  Vec2 bestNormal;
  // From outside, the first edge met of any triangle is where the ray enters their union.
  const size_t edges = tris ? worldTris_.size() : pts.size();
  for (size_t i = 0; i < edges; ++i) {
    Vec2 a, b;
    if (tris) {
      size_t t0 = i / 3 * 3;
      a = worldTris_[i];
      b = worldTris_[i % 3 == 2 ? t0 : i + 1];
    } else {
      a = pts[i == 0 ? pts.size() - 1 : i - 1];
      b = pts[i];
    }
    Vec2 e = b - a;
    float denom = cross(dir, e);
    if (std::fabs(denom) < 1e-12f) continue;  // parallel: the neighbouring edges catch it
    Vec2 ao = a - origin;
    float t = cross(ao, e) / denom;
    float s = cross(ao, dir) / denom;
    if (t < 0 || s < -1e-6f || s > 1 + 1e-6f) continue;
    if (t < best) {
      best = t;
      Vec2 n{e.y, -e.x};
      if (n.dot(dir) > 0) n = -n;
      float len = n.length();
      bestNormal = len > 0 ? n / len : Vec2{};
    }
  }
  if (best > maxDistance) return false;
  hit.point = origin + dir * best;
  hit.normal = bestNormal;
  hit.distance = best;
  return true;
}

std::optional<RaycastHit2D> Collider2D::raycast2D(Vec2 origin, Vec2 direction, float maxDistance) const {
  refresh();
  float len = direction.length();
  Vec2 dir = len > 0 ? direction / len : Vec2{};
  RaycastHit2D hit;
  if (!raycast2DShape(origin, dir, maxDistance, hit)) return std::nullopt;
  hit.collider = const_cast<Collider2D*>(this);
  return hit;
}

bool Collider2D::raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  if (std::fabs(ray.direction.z) < 1e-12f) return false;  // runs along the plane: no crossing
  float t = (z_ - ray.origin.z) / ray.direction.z;
  if (t < 0 || t > maxDistance) return false;
  Vec3 p = ray.at(t);
  if (!overlapPoint(p.xy())) return false;
  hit.point = p;
  hit.normal = {0, 0, ray.direction.z > 0 ? -1.f : 1.f};
  hit.distance = t;
  return true;
}

}  // namespace engine
