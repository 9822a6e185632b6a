#pragma once
// A triangle mesh in the object's local space (the hit shape of a vector piece, built from
// its renderer's triangles). Hit by 3D rays on either side of each triangle; a ray that
// starts inside a closed mesh reports the first triangle it crosses.

#include <vector>

#include "engine/physics/collider.hpp"

namespace engine {

class MeshCollider final : public Collider {
 public:
  bool is2D() const override { return false; }
  const std::vector<Vec3>& vertices() const { return vertices_; }
  /// Three vertex indices per triangle.
  const std::vector<int>& triangles() const { return triangles_; }
  /// Replaces the mesh. Triangles that name a missing vertex are dropped (and logged).
  void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
  /// Same, for a flat mesh in the local x-y plane.
  void setMesh(const std::vector<Vec2>& vertices, std::vector<int> triangles);

  static void declareFields(Fields& f);

 protected:
  void rebuild(const Mat4& m, Bounds& bounds) const override;
  bool raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  mutable std::vector<Vec3> world_;  // vertices in world space
};

}  // namespace engine
