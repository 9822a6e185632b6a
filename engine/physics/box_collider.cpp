#include "engine/physics/box_collider.hpp"

#include <cmath>

namespace engine {

namespace {

Vec3 column(const Mat4& m, int i) {
  const float* c = m.m + size_t(i) * 4;
  return {c[0], c[1], c[2]};
}
void setColumn(Mat4& m, int i, Vec3 v) {
  float* c = m.m + size_t(i) * 4;
  c[0] = v.x;
  c[1] = v.y;
  c[2] = v.z;
}

// A unit vector at right angles to `a` (|a| > 0).
Vec3 anyPerpendicular(Vec3 a) {
  Vec3 other = std::fabs(a.x) < 0.9f * a.length() ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  return a.cross(other).normalized();
}

}  // namespace

void BoxCollider::rebuild(const Mat4& m, Bounds& bounds) const {
  Vec3 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f, std::fabs(size_.z) * 0.5f};
  lo_ = center_ - half;
  hi_ = center_ + half;

  // World bounds: the box's centre and the absolute matrix applied to the half size.
  Vec3 c = m.transformPoint(center_);
  Vec3 cols[3] = {column(m, 0), column(m, 1), column(m, 2)};
  Vec3 ext{};
  const float h[3] = {half.x, half.y, half.z};
  for (int i = 0; i < 3; ++i) {
    ext.x += std::fabs(cols[i].x) * h[i];
    ext.y += std::fabs(cols[i].y) * h[i];
    ext.z += std::fabs(cols[i].z) * h[i];
  }
  bounds.center = c;
  bounds.extents = ext;

  // A zero scale squashes the box flat and leaves the matrix without an inverse. Replace each
  // lost axis by a unit normal and give the box no thickness along it: rays then still hit
  // the flat box where they cross it.
  Mat4 frame = m;
  bool lost[3];
  int lostCount = 0;
  for (int i = 0; i < 3; ++i) {
    lost[i] = cols[i].dot(cols[i]) < 1e-12f;
    lostCount += lost[i] ? 1 : 0;
  }
  if (lostCount == 1) {
    int i = lost[0] ? 0 : lost[1] ? 1 : 2;
    Vec3 n = cols[(i + 1) % 3].cross(cols[(i + 2) % 3]).normalized();
    setColumn(frame, i, n);
  } else if (lostCount == 2) {
    int keep = !lost[0] ? 0 : !lost[1] ? 1 : 2;
    Vec3 a = cols[keep].normalized();
    Vec3 b = anyPerpendicular(a);
    setColumn(frame, (keep + 1) % 3, b);
    setColumn(frame, (keep + 2) % 3, a.cross(b));
  } else if (lostCount == 3) {
    setColumn(frame, 0, {1, 0, 0});
    setColumn(frame, 1, {0, 1, 0});
    setColumn(frame, 2, {0, 0, 1});
  }
  if (lost[0]) lo_.x = hi_.x = 0;
  if (lost[1]) lo_.y = hi_.y = 0;
  if (lost[2]) lo_.z = hi_.z = 0;
  toLocal_ = frame.inverseAffine();
}

bool BoxCollider::raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // In box space the affine map keeps the ray parameter, so t is the world distance.
  Vec3 o3 = toLocal_.transformPoint(ray.origin);
  Vec3 d3 = toLocal_.transformVector(ray.direction);
  const float o[3] = {o3.x, o3.y, o3.z};
  const float d[3] = {d3.x, d3.y, d3.z};
  const float lo[3] = {lo_.x, lo_.y, lo_.z};
  const float hi[3] = {hi_.x, hi_.y, hi_.z};
  float tmin = 0, tmax = kInfinity;
  int entryAxis = -1;
  float entrySign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float inv = 1.f / d[i];
    float t0 = (lo[i] - o[i]) * inv;
    float t1 = (hi[i] - o[i]) * inv;
    float sign = -1;  // entering through the low face: the normal points down this axis
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    if (t0 > tmin) {
      tmin = t0;
      entryAxis = i;
      entrySign = sign;
    }
    tmax = std::min(tmax, t1);
    if (tmin > tmax) return false;
  }
  if (tmin > maxDistance) return false;
  hit.distance = tmin;
  hit.point = ray.at(tmin);
  if (entryAxis < 0) {
    hit.normal = -ray.direction.normalized();  // started inside
  } else {
    // Normals go through the inverse transpose: world component j is the entry axis' entry
    // of column j of toLocal_.
    const float* a = toLocal_.m;
    Vec3 n{a[entryAxis], a[4 + entryAxis], a[8 + entryAxis]};
    hit.normal = (n * entrySign).normalized();
  }
  return true;
}

void BoxCollider::declareFields(Fields& f) {
  f.field("center", &BoxCollider::center_).field("size", &BoxCollider::size_);
}

DH_REGISTER_COMPONENT(BoxCollider);

}  // namespace engine
