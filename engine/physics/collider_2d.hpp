#pragma once
// The 2D colliders' shared part: an outline in the object's local x-y plane, transformed
// into world x-y. Point tests and 2D rays work on that outline; 3D rays see it as a flat
// shape at the object's world z.

#include <optional>
#include <vector>

#include "engine/physics/collider.hpp"

namespace engine {

class Collider2D;

/// One hit of a 2D ray. The collider pointer is valid for the current frame only.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;          ///< where the ray enters the shape (the origin when it starts inside)
  Vec2 normal;         ///< outward edge normal at the hit (against the ray when inside)
  float distance = 0;  ///< along the ray; 0 when the origin is inside
};

class Collider2D : public Collider {
 public:
  bool is2D() const final { return true; }
  /// The outline in world x, y, up to date.
  const std::vector<Vec2>& worldPoints() const {
    refresh();
    return worldPoints_;
  }
  /// The plane of the shape for 3D rays: its object's world z.
  float worldZ() const {
    refresh();
    return z_;
  }
  /// True when the world point lies inside the outline or on it.
  bool overlapPoint(Vec2 p) const;
  /// Where a 2D ray from `origin` along `direction` (normalised) first meets the shape;
  /// distance 0 when the origin is inside. Works whether or not the collider is enabled.
  std::optional<RaycastHit2D> raycast2D(Vec2 origin, Vec2 direction, float maxDistance = kInfinity) const;

 protected:
  Collider2D() = default;
  /// The outline in local x, y, in order around the shape (either winding).
  virtual void localOutline(std::vector<Vec2>& out) const = 0;
  /// Shapes made of triangles (three corners each, local x, y) instead of one outline: a
  /// point is inside when it is inside some triangle. Empty for outline shapes.
  virtual void localTriangles(std::vector<Vec2>& /*out*/) const {}
  /// The triangles in world x, y (three points each), up to date.
  const std::vector<Vec2>& worldTriangles() const {
    refresh();
    return worldTris_;
  }

 private:
  friend class PhysicsWorld;
  void rebuild(const Mat4& m, Bounds& bounds) const final;
  bool raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const final;
  bool raycast2DShape(Vec2 origin, Vec2 direction, float maxDistance, RaycastHit2D& hit) const;

  mutable std::vector<Vec2> local_;
  mutable std::vector<Vec2> worldPoints_;
  mutable std::vector<Vec2> localTris_;
  mutable std::vector<Vec2> worldTris_;
  mutable float z_ = 0;
};

}  // namespace engine
