#pragma once
// The per-world index of colliders and the queries the game asks of it.
//
//   PhysicsWorld& physics = world.service<PhysicsWorld>();
//   auto hit = physics.raycast(camera.screenPointToRay(p));           // nearest, 2D and 3D
//   auto hits = physics.raycast2DAll(pos.xy(), {0, -1});               // all, nearest first
//
// Results are sorted by distance; equal distances keep the order in which the colliders
// were enabled, so a query gives the same answer every run. Colliders are consulted
// lazily (see collider.hpp): a query rebuilds only the shapes that moved since they were
// last consulted. Queries never call game code.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"

namespace engine {

class PhysicsWorld : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- 3D rays ----
  /// Every collider the ray meets within `maxDistance`, nearest first. 2D colliders are met
  /// where the ray crosses their plane. Distances are in units of the ray direction's length.
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity, QueryFilter filter = {}) const;
  /// As raycastAll, into `out` (cleared first); returns the number of hits.
  size_t raycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance = kInfinity,
                    QueryFilter filter = {}) const;
  /// The nearest hit only.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity, QueryFilter filter = {}) const;

  // ---- 2D rays (2D colliders only) ----
  /// Every 2D collider the ray meets, nearest first; distance 0 for those containing the
  /// origin. `direction` is normalised here (a zero direction hits only what contains the
  /// origin).
  std::vector<RaycastHit2D> raycast2DAll(Vec2 origin, Vec2 direction, float maxDistance = kInfinity,
                                         uint32_t layerMask = kAllLayers) const;
  size_t raycast2DAll(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& out, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers) const;
  /// The first hit only.
  std::optional<RaycastHit2D> raycast2D(Vec2 origin, Vec2 direction, float maxDistance = kInfinity,
                                        uint32_t layerMask = kAllLayers) const;

  // ---- overlaps ----
  /// The first (earliest enabled) 2D collider containing the world point, or null.
  Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
  /// Every 2D collider containing the point, in the order they were enabled.
  std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers) const;
  /// Every collider whose bounds intersect `box`, in the order they were enabled.
  std::vector<Collider*> overlapBounds(const Bounds& box, QueryFilter filter = {}) const;

  // ---- bookkeeping ----
  /// Colliders taking part in queries (enabled, on active objects).
  size_t colliderCount() const { return all_.size(); }
  /// Calls fn for each of them, in the order they were enabled.
  void forEachCollider(const std::function<void(Collider&)>& fn) const;

 private:
  friend class Collider;
  // What a query scans: a compact copy of each collider's world matrix and bounds, so that
  // checking hundreds of colliders for moves reads one array and each transform's matrix,
  // not the colliders themselves.
  struct Entry {
    Mat4 matrix;
    Bounds bounds;
    Collider* collider = nullptr;
    const Transform* transform = nullptr;
    bool flat = false;
    bool stale = true;
  };
  void add(Collider* c);
  void remove(Collider* c);
  void markStale(Collider* c);
  /// The entry's bounds, brought up to date with its transform and shape.
  const Bounds& fresh(Entry& e) const;
  bool accepts(const Entry& e, const QueryFilter& f) const {
    if (e.flat ? !f.colliders2D : !f.colliders3D) return false;
    return f.allLayers() || f.acceptsLayer(e.collider->layer());
  }

  mutable std::vector<Entry> all_;
  mutable std::vector<Entry> flat_;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
