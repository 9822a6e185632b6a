#pragma once
// Colliders: shapes on scene objects that rays, points and boxes are tested against.
//
// A collider takes part in queries while it is enabled and its object is active in the
// hierarchy: it joins its world's PhysicsWorld in onEnable and leaves in onDisable.
// Its world shape (and so its bounds) is cached and rebuilt lazily, the first time it is
// consulted after its object's world matrix or its own shape changed; moving hundreds of
// colliders a frame therefore costs nothing until something asks (the first move after a
// query only notes the collider in its world's list of moved ones).
//
// Kinds:
//   3D: BoxCollider (centre, size), MeshCollider (triangles) — hit by 3D rays.
//   2D: BoxCollider2D (offset, size), PolygonCollider2D (points) — shapes in the object's
//       x-y plane, projected onto world x-y. 2D rays and point tests see only these; a 3D
//       ray sees them as flat shapes lying at the object's world z.
// Layers are the objects' layers (GameObject::layer(), 0..31); queries take a mask.

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/bounds.hpp"

namespace engine {

class Collider;
class PhysicsWorld;

/// A mask with every layer set.
inline constexpr uint32_t kAllLayers = 0xffffffffu;
/// No limit on a ray's length.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Which colliders a 3D query considers.
struct QueryFilter {
  uint32_t layerMask = kAllLayers;  ///< bit n set: layer n is seen
  bool colliders3D = true;          ///< boxes and meshes
  bool colliders2D = true;          ///< 2D shapes, as flat shapes at their world z

  /// Only the 3D colliders (what a plain physics ray of the game sees).
  static QueryFilter only3D(uint32_t mask = kAllLayers) { return {mask, true, false}; }
  /// Only the 2D colliders.
  static QueryFilter only2D(uint32_t mask = kAllLayers) { return {mask, false, true}; }
  /// True when objects on `layer` pass the mask (layers outside 0..31 pass only "all").
  bool acceptsLayer(int layer) const {
    if (layerMask == kAllLayers) return true;
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
  }
  /// Whether an object's layer matters at all (it is read only then).
  bool allLayers() const { return layerMask == kAllLayers; }
};

/// One hit of a 3D ray. The collider pointer is valid for the current frame only: keep a
/// Handle<Collider> to hold on to it.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;          ///< where the ray meets the shape (the origin when it starts inside)
  Vec3 normal;         ///< surface normal at the hit, facing the ray
  float distance = 0;  ///< along the ray; 0 when the origin is inside the shape
};

class Collider : public Component, private TransformListener {
 public:
  ~Collider() override;

  /// World axis-aligned bounds, up to date with the transform. Flat (2D) colliders have a
  /// zero z extent, centred on their object's world z.
  Bounds bounds() const {
    refresh();
    return bounds_;
  }
  /// True for the 2D kinds.
  virtual bool is2D() const = 0;
  /// The object's layer.
  int layer() const { return gameObject().layer(); }
  /// Tests this collider alone, enabled or not. Distances are along the ray in units of its
  /// direction's length (normalise it to get world units).
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity) const;
  /// True while the collider takes part in world queries.
  bool isRegistered() const { return world_ != nullptr; }
  /// Grows each time a collider is enabled: equal distances are reported in this order.
  uint64_t registrationOrder() const { return order_; }

  /// Rebuilds the cached world shape if the world matrix or the shape changed since the
  /// last time it was consulted.
  void refresh() const {
    const Mat4& m = transform().localToWorld();
    if (shapeDirty_ || !sameMatrix(m, cachedMatrix_)) rebuildNow(m);
  }

  void onEnable() final;
  void onDisable() final;
  void onCloned(const Component& source) override;

 protected:
  Collider() = default;
  /// Call after any change of the local shape (the setters of the kinds do).
  void invalidateShape();
  /// The bounds as last rebuilt (call refresh() first).
  const Bounds& cachedBounds() const { return bounds_; }
  /// Computes the world shape for matrix `m` and the world bounds.
  virtual void rebuild(const Mat4& m, Bounds& bounds) const = 0;
  /// Exact test against the (fresh) world shape; fills `hit` but its collider.
  virtual bool raycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

 private:
  friend class PhysicsWorld;
  // Bitwise: a matrix that was recomputed to the very same values counts as unchanged.
  static bool sameMatrix(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
  void rebuildNow(const Mat4& m) const;
  // The world hears of moves from the transform, so that a query refreshes only what moved.
  void transformMoved() override;

  mutable Mat4 cachedMatrix_;
  mutable Bounds bounds_;
  mutable bool shapeDirty_ = true;
  PhysicsWorld* world_ = nullptr;  // set while registered
  uint64_t order_ = 0;             // registration order, breaks distance ties
  int slot_ = -1;                  // index in the world's list of all colliders
  int queuedAt_ = -1;              // index in its world's list of moved colliders, while listed
};

}  // namespace engine
