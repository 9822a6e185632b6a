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
//
// The colliders' world x-y bounds are kept in a dynamic AABB tree (Box2D's), so a query
// looks only at the colliders near its ray, point or box instead of at every one. A 3D ray
// is cut to the box that holds every collider and looked up by the trace of that piece on
// x-y (a camera ray straight into the screen is a single point there). Moves are not
// scanned for: a collider's transform tells it when it moves, and the next query brings
// just those colliders up to date.

#include <cstdint>
#include <functional>
#include <memory>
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
  // A collider's world matrix and bounds as last brought up to date, and its leaf in the tree.
  struct Entry {
    Mat4 matrix;
    Bounds bounds;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    int proxy = -1;      // leaf in the tree; -1 while its bounds are not finite
    bool flat = false;
    bool stale = true;   // shape or matrix may have changed
    bool queued = false; // listed in moved_
  };
  struct Index;
  void add(Collider* c);
  void remove(Collider* c);
  void markStale(Collider* c);
  /// Brings every collider that moved or changed since the last query up to date.
  void sync() const;
  /// The entry's bounds, brought up to date with its transform and shape.
  const Bounds& fresh(Entry& e) const;
  bool accepts(const Entry& e, const QueryFilter& f) const {
    if (e.flat ? !f.colliders2D : !f.colliders3D) return false;
    return f.allLayers() || f.acceptsLayer(e.collider->layer());
  }
  /// The colliders that may meet the ray within [0, maxDistance] (x-y only when `flatRay`),
  /// into candidates_, in no particular order.
  void gatherRay(const Ray& ray, float maxDistance, bool flatRay) const;
  /// The colliders whose x-y bounds may meet the box [lo, hi], into candidates_.
  void gatherBox(Vec2 lo, Vec2 hi) const;

  mutable std::vector<Entry> all_;     // by slot_
  mutable std::vector<Collider*> moved_;
  mutable std::vector<Collider*> candidates_;
  std::unique_ptr<Index> index_;
  uint64_t nextOrder_ = 1;
};

}  // namespace engine
