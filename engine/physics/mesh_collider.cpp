/*
 * Keeps an indexed triangle list in local space and tests 3D rays against a world-space copy of
 * its vertices. setMesh filters the indices and marks the shape stale; the next refresh() then has
 * rebuild transform the vertices and derive the bounds. raycastShape reads that copy without
 * refreshing it, so the collider must be refreshed before it is called.
 */
#include "engine/physics/mesh_collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine {

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_.clear();
  triangles_.reserve(triangles.size());
  const int n = static_cast<int>(vertices_.size());
  size_t dropped = 0;
  // Whole triples only: of 7 indices, i = 0 and i = 3 are handled and the seventh is left out,
  // which the warning counts as one more dropped triangle.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      ++dropped;
      continue;
    }
    triangles_.insert(triangles_.end(), {a, b, c});
  }
  if (dropped || triangles.size() % 3 != 0)
    log::warn("MeshCollider on \"{}\": dropped {} triangle(s) naming missing vertices ({} indices given)",
              gameObject().path(), dropped + (triangles.size() % 3 != 0 ? 1 : 0), triangles.size());
  invalidateShape();
}

void MeshCollider::setMesh(const std::vector<Vec2>& vertices, std::vector<int> triangles) {
  std::vector<Vec3> v;
  v.reserve(vertices.size());
  for (Vec2 p : vertices) v.emplace_back(p, 0.f);
  setMesh(std::move(v), std::move(triangles));
}

void MeshCollider::rebuild(const Mat4& m, Bounds& bounds) const {
  world_.resize(vertices_.size());
  // Without vertices the loop below would leave lo at +infinity and hi at -infinity, so the bounds
  // are placed at the object's position instead.
  if (vertices_.empty()) {
    bounds = Bounds(m.translation(), {});
    return;
  }
  Vec3 lo{kInfinity, kInfinity, kInfinity}, hi{-kInfinity, -kInfinity, -kInfinity};
  for (size_t i = 0; i < vertices_.size(); ++i) {
    Vec3 w = m.transformPoint(vertices_[i]);
    world_[i] = w;
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  bounds = Bounds::fromMinMax(lo, hi);
}

bool MeshCollider::raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  // Moller-Trumbore on the world-space triangles, both faces; the nearest crossing wins.
  const int n = static_cast<int>(world_.size());
  float best = kInfinity;
  Vec3 bestNormal;
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int ia = triangles_[i], ib = triangles_[i + 1], ic = triangles_[i + 2];
    if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;  // loaded as data
    Vec3 a = world_[ia], e1 = world_[ib] - a, e2 = world_[ic] - a;
    Vec3 p = ray.direction.cross(e2);
    float det = e1.dot(p);
    // Near zero when the ray is parallel to the triangle or the triangle has no area; 1 / det
    // would blow up.
    if (std::fabs(det) < 1e-12f) continue;
    float inv = 1.f / det;
    Vec3 s = ray.origin - a;
    float u = s.dot(p) * inv;
    // The tolerance keeps rounding from letting a ray slip between two triangles that share an
    // edge.
    if (u < -1e-6f || u > 1 + 1e-6f) continue;
    Vec3 q = s.cross(e1);
    float v = ray.direction.dot(q) * inv;
    if (v < -1e-6f || u + v > 1 + 1e-6f) continue;
    float t = e2.dot(q) * inv;
    // On equal distances the earlier triangle keeps its normal.
    if (t < 0 || t >= best) continue;
    best = t;
    Vec3 nrm = e1.cross(e2).normalized();
    bestNormal = nrm.dot(ray.direction) > 0 ? -nrm : nrm;
  }
  if (best > maxDistance) return false;
  hit.distance = best;
  hit.point = ray.at(best);
  hit.normal = bestNormal;
  return true;
}

// Values written through these fields bypass setMesh's index check, so raycastShape repeats it.
void MeshCollider::declareFields(Fields& f) {
  f.field("vertices", &MeshCollider::vertices_).field("triangles", &MeshCollider::triangles_);
}

DH_REGISTER_COMPONENT(MeshCollider);

}  // namespace engine
