#pragma once
// A box in the object's local space: `center` and `size` in local units, turned, scaled and
// moved with the object. A box squashed flat by a zero scale is still hit where a ray
// crosses it.

#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider final : public Collider {
 public:
  bool is2D() const override { return false; }
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c) {
    center_ = c;
    invalidateShape();
  }
  Vec3 size() const { return size_; }
  void setSize(Vec3 s) {
    size_ = s;
    invalidateShape();
  }

  static void declareFields(Fields& f);

 protected:
  void rebuild(const Mat4& m, Bounds& bounds) const override;
  bool raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
  // World-to-box space (lost axes replaced by unit normals) and the box there.
  mutable Mat4 toLocal_;
  mutable Vec3 lo_, hi_;
};

}  // namespace engine
