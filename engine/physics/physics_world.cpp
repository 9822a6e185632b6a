#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

PhysicsWorld::PhysicsWorld(World&) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders still listed (a world torn down without their hooks) must not call back.
  for (Entry& e : all_) {
    e.collider->world_ = nullptr;
    e.collider->slot_ = e.collider->slot2D_ = -1;
  }
}

// ---------------------------------------------------------------------------- index

void PhysicsWorld::add(Collider* c) {
  if (c->world_) return;
  c->world_ = this;
  c->order_ = nextOrder_++;
  Entry e;
  e.collider = c;
  e.transform = &c->transform();
  e.flat = c->is2D();
  c->slot_ = static_cast<int>(all_.size());
  all_.push_back(e);
  if (e.flat) {
    c->slot2D_ = static_cast<int>(flat_.size());
    flat_.push_back(e);
  }
}

void PhysicsWorld::remove(Collider* c) {
  if (c->world_ != this) return;
  // Swap with the last: O(1), and results are sorted by (distance, order) anyway.
  if (c->slot_ >= 0) {
    all_[size_t(c->slot_)] = all_.back();
    all_[size_t(c->slot_)].collider->slot_ = c->slot_;
    all_.pop_back();
  }
  if (c->slot2D_ >= 0) {
    flat_[size_t(c->slot2D_)] = flat_.back();
    flat_[size_t(c->slot2D_)].collider->slot2D_ = c->slot2D_;
    flat_.pop_back();
  }
  c->slot_ = c->slot2D_ = -1;
  c->world_ = nullptr;
}

void PhysicsWorld::markStale(Collider* c) {
  if (c->slot_ >= 0) all_[size_t(c->slot_)].stale = true;
  if (c->slot2D_ >= 0) flat_[size_t(c->slot2D_)].stale = true;
}

const Bounds& PhysicsWorld::fresh(Entry& e) const {
  const Mat4& m = e.transform->localToWorld();
  if (e.stale || !Collider::sameMatrix(m, e.matrix)) {
    e.collider->refresh();
    e.matrix = m;
    e.bounds = e.collider->bounds_;
    e.stale = false;
  }
  return e.bounds;
}

// ---------------------------------------------------------------------------- helpers

namespace {

// The bounds test of every collider in a query, with the ray's reciprocal worked out once.
// An axis the ray runs parallel to only checks that the origin lies within the slab.
struct RayCull {
  Vec3 o, inv;
  bool par[3];
  explicit RayCull(const Ray& r) : o(r.origin) {
    par[0] = std::fabs(r.direction.x) < 1e-12f;
    par[1] = std::fabs(r.direction.y) < 1e-12f;
    par[2] = std::fabs(r.direction.z) < 1e-12f;
    inv = {par[0] ? 0.f : 1.f / r.direction.x, par[1] ? 0.f : 1.f / r.direction.y, par[2] ? 0.f : 1.f / r.direction.z};
  }
  static bool axis(float o, float inv, bool par, float c, float e, float& tmin, float& tmax) {
    float lo = c - e, hi = c + e;
    if (par) return o >= lo && o <= hi;
    float t0 = (lo - o) * inv, t1 = (hi - o) * inv;
    tmin = std::max(tmin, std::min(t0, t1));
    tmax = std::min(tmax, std::max(t0, t1));
    return tmin <= tmax;
  }
  bool hits(const Bounds& b, float maxDistance) const {
    float tmin = 0, tmax = maxDistance;
    return axis(o.x, inv.x, par[0], b.center.x, b.extents.x, tmin, tmax) &&
           axis(o.y, inv.y, par[1], b.center.y, b.extents.y, tmin, tmax) &&
           axis(o.z, inv.z, par[2], b.center.z, b.extents.z, tmin, tmax);
  }
  /// x and y only, for 2D rays against flat bounds.
  bool hits2D(const Bounds& b, float maxDistance) const {
    float tmin = 0, tmax = maxDistance;
    return axis(o.x, inv.x, par[0], b.center.x, b.extents.x, tmin, tmax) &&
           axis(o.y, inv.y, par[1], b.center.y, b.extents.y, tmin, tmax);
  }
};

// Checking for moves reads every listed transform, which sit all over memory: ask for the
// ones a few entries ahead while the current one is worked on.
constexpr size_t kPrefetchAhead = 8;
inline void prefetchTransform(const void* t) {
#if defined(__GNUC__) || defined(__clang__)
  const char* p = static_cast<const char*>(t);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
  __builtin_prefetch(p + 128);
#else
  (void)t;
#endif
}

template <class Hit>
void sortHits(std::vector<Hit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->registrationOrder() < b.collider->registrationOrder();
  });
}

template <class C>
void sortByOrder(std::vector<C*>& cs) {
  std::sort(cs.begin(), cs.end(), [](C* a, C* b) { return a->registrationOrder() < b->registrationOrder(); });
}

Vec2 normalised(Vec2 d) {
  float len = d.length();
  return len > 0 ? d / len : Vec2{};
}

}  // namespace

// A collider destroyed during the frame stays listed until its onDisable at the end of the
// frame, but reads as gone at once: it is skipped after the bounds test (few get that far).

// ---------------------------------------------------------------------------- 3D rays

size_t PhysicsWorld::raycastAll(const Ray& ray, std::vector<RaycastHit>& out, float maxDistance,
                                QueryFilter filter) const {
  out.clear();
  const RayCull cull(ray);
  const size_t count = all_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) prefetchTransform(all_[i + kPrefetchAhead].transform);
    Entry& e = all_[i];
    if (!accepts(e, filter) || !cull.hits(fresh(e), maxDistance)) continue;
    Collider* c = e.collider;
    RaycastHit hit;
    if (c->isDestroyed() || !c->raycastShape(ray, maxDistance, hit)) continue;
    hit.collider = c;
    out.push_back(hit);
  }
  sortHits(out);
  return out.size();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, QueryFilter filter) const {
  std::vector<RaycastHit> out;
  raycastAll(ray, out, maxDistance, filter);
  return out;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, QueryFilter filter) const {
  std::optional<RaycastHit> best;
  const RayCull cull(ray);
  const size_t count = all_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) prefetchTransform(all_[i + kPrefetchAhead].transform);
    Entry& e = all_[i];
    float limit = best ? best->distance : maxDistance;
    if (!accepts(e, filter) || !cull.hits(fresh(e), limit)) continue;
    Collider* c = e.collider;
    RaycastHit hit;
    if (c->isDestroyed() || !c->raycastShape(ray, limit, hit)) continue;
    hit.collider = c;
    if (!best || hit.distance < best->distance ||
        (hit.distance == best->distance && c->order_ < best->collider->order_))
      best = hit;
  }
  return best;
}

// ---------------------------------------------------------------------------- 2D rays

size_t PhysicsWorld::raycast2DAll(Vec2 origin, Vec2 direction, std::vector<RaycastHit2D>& out, float maxDistance,
                                  uint32_t layerMask) const {
  out.clear();
  const Vec2 dir = normalised(direction);
  const QueryFilter f{layerMask, false, true};
  const RayCull cull(Ray{Vec3(origin, 0), Vec3(dir, 0)});
  const size_t count = flat_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) prefetchTransform(flat_[i + kPrefetchAhead].transform);
    Entry& e = flat_[i];
    if (!accepts(e, f) || !cull.hits2D(fresh(e), maxDistance)) continue;
    auto* c = static_cast<Collider2D*>(e.collider);
    RaycastHit2D hit;
    if (c->isDestroyed() || !c->raycast2DShape(origin, dir, maxDistance, hit)) continue;
    hit.collider = c;
    out.push_back(hit);
  }
  sortHits(out);
  return out.size();
}

std::vector<RaycastHit2D> PhysicsWorld::raycast2DAll(Vec2 origin, Vec2 direction, float maxDistance,
                                                     uint32_t layerMask) const {
  std::vector<RaycastHit2D> out;
  raycast2DAll(origin, direction, out, maxDistance, layerMask);
  return out;
}

std::optional<RaycastHit2D> PhysicsWorld::raycast2D(Vec2 origin, Vec2 direction, float maxDistance,
                                                    uint32_t layerMask) const {
  const Vec2 dir = normalised(direction);
  const QueryFilter f{layerMask, false, true};
  const RayCull cull(Ray{Vec3(origin, 0), Vec3(dir, 0)});
  std::optional<RaycastHit2D> best;
  const size_t count = flat_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) prefetchTransform(flat_[i + kPrefetchAhead].transform);
    Entry& e = flat_[i];
    float limit = best ? best->distance : maxDistance;
    if (!accepts(e, f) || !cull.hits2D(fresh(e), limit)) continue;
    auto* c = static_cast<Collider2D*>(e.collider);
    RaycastHit2D hit;
    if (c->isDestroyed() || !c->raycast2DShape(origin, dir, limit, hit)) continue;
    hit.collider = c;
    if (!best || hit.distance < best->distance ||
        (hit.distance == best->distance && c->order_ < best->collider->order_))
      best = hit;
  }
  return best;
}

// ---------------------------------------------------------------------------- overlaps

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) const {
  const QueryFilter f{layerMask, false, true};
  Collider2D* best = nullptr;
  const size_t count = flat_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) prefetchTransform(flat_[i + kPrefetchAhead].transform);
    Entry& e = flat_[i];
    if (!accepts(e, f) || !fresh(e).contains2D(point)) continue;
    auto* c = static_cast<Collider2D*>(e.collider);
    if (best && c->order_ > best->order_) continue;
    if (!c->isDestroyed() && c->overlapPoint(point)) best = c;
  }
  return best;
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, uint32_t layerMask) const {
  const QueryFilter f{layerMask, false, true};
  std::vector<Collider2D*> out;
  const size_t count = flat_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) prefetchTransform(flat_[i + kPrefetchAhead].transform);
    Entry& e = flat_[i];
    if (!accepts(e, f) || !fresh(e).contains2D(point)) continue;
    auto* c = static_cast<Collider2D*>(e.collider);
    if (!c->isDestroyed() && c->overlapPoint(point)) out.push_back(c);
  }
  sortByOrder(out);
  return out;
}

std::vector<Collider*> PhysicsWorld::overlapBounds(const Bounds& box, QueryFilter filter) const {
  std::vector<Collider*> out;
  for (Entry& e : all_)
    if (accepts(e, filter) && fresh(e).intersects(box) && !e.collider->isDestroyed()) out.push_back(e.collider);
  sortByOrder(out);
  return out;
}

void PhysicsWorld::forEachCollider(const std::function<void(Collider&)>& fn) const {
  std::vector<Collider*> list;
  for (const Entry& e : all_)
    if (!e.collider->isDestroyed()) list.push_back(e.collider);
  sortByOrder(list);
  for (Collider* c : list) fn(*c);
}

}  // namespace engine
