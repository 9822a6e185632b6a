#include "engine/physics/physics_world.hpp"

#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>

namespace engine {

// The tree of x-y bounds, the colliders whose bounds cannot go in it (not finite: every
// query looks at those), and a box holding every collider seen, to cut endless rays short.
struct PhysicsWorld::Index {
  b2DynamicTree tree;
  std::vector<Collider*> loose;
  Bounds extent;
  bool hasExtent = false;
};

namespace {

// Tree boxes are fattened by this much on each side (Box2D's own margin): a box that moves
// less stays where it is in the tree. Cutting rays to the extent uses the same slack, so
// that rounding at the edge of the world never loses a hit.
constexpr float kTreeMargin = b2_aabbExtension;

bool finite(const Bounds& b) {
  return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
         std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}

b2AABB boxOf(const Bounds& b) {
  b2AABB a;
  a.lowerBound.Set(b.center.x - b.extents.x, b.center.y - b.extents.y);
  a.upperBound.Set(b.center.x + b.extents.x, b.center.y + b.extents.y);
  return a;
}

// Collects every leaf the tree reports.
struct Collect {
  const b2DynamicTree* tree;
  std::vector<Collider*>* out;
  bool QueryCallback(int32 id) {
    out->push_back(static_cast<Collider*>(tree->GetUserData(id)));
    return true;
  }
  float RayCastCallback(const b2RayCastInput& in, int32 id) {
    out->push_back(static_cast<Collider*>(tree->GetUserData(id)));
    return in.maxFraction;  // keep going: the exact tests decide what was hit
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld(World&) : index_(std::make_unique<Index>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders still listed (a world torn down without their hooks) must not call back.
  for (Entry& e : all_) {
    e.transform->removeListener(e.collider);
    e.collider->world_ = nullptr;
    e.collider->slot_ = e.collider->queuedAt_ = -1;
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
  e.queued = true;
  c->slot_ = static_cast<int>(all_.size());
  c->queuedAt_ = static_cast<int>(moved_.size());
  all_.push_back(e);
  moved_.push_back(c);
  e.transform->addListener(c);
}

void PhysicsWorld::remove(Collider* c) {
  if (c->world_ != this) return;
  if (c->slot_ >= 0) {
    Entry& e = all_[size_t(c->slot_)];
    e.transform->removeListener(c);
    if (e.queued && c->queuedAt_ >= 0 && size_t(c->queuedAt_) < moved_.size()) moved_[size_t(c->queuedAt_)] = nullptr;
    if (e.proxy >= 0) index_->tree.DestroyProxy(e.proxy);
    if (e.proxy < 0) std::erase(index_->loose, c);
    // Swap with the last: O(1), and results are sorted by (distance, order) anyway.
    all_[size_t(c->slot_)] = all_.back();
    all_[size_t(c->slot_)].collider->slot_ = c->slot_;
    all_.pop_back();
  }
  c->slot_ = c->queuedAt_ = -1;
  c->world_ = nullptr;
  if (all_.empty()) {
    moved_.clear();
    index_->loose.clear();
    index_->hasExtent = false;
  }
}

void PhysicsWorld::markStale(Collider* c) {
  if (c->slot_ < 0) return;
  Entry& e = all_[size_t(c->slot_)];
  e.stale = true;
  if (e.queued) return;
  e.queued = true;
  c->queuedAt_ = static_cast<int>(moved_.size());
  moved_.push_back(c);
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

void PhysicsWorld::sync() const {
  if (moved_.empty()) return;
  Index& ix = *index_;
  // Indexing, not iterating: nothing here adds to the list, but keep it safe if it ever does.
  for (size_t i = 0; i < moved_.size(); ++i) {
    Collider* c = moved_[i];
    if (!c) continue;
    Entry& e = all_[size_t(c->slot_)];
    e.queued = false;
    c->queuedAt_ = -1;
    const Vec3 before = e.bounds.center;
    const Bounds& b = fresh(e);
    if (!finite(b)) {
      if (e.proxy >= 0) {
        ix.tree.DestroyProxy(e.proxy);
        e.proxy = -1;
      }
      if (std::find(ix.loose.begin(), ix.loose.end(), c) == ix.loose.end()) ix.loose.push_back(c);
      continue;
    }
    if (ix.hasExtent) {
      ix.extent.encapsulate(b);
    } else {
      ix.extent = b;
      ix.hasExtent = true;
    }
    if (e.proxy < 0) {
      std::erase(ix.loose, c);
      e.proxy = ix.tree.CreateProxy(boxOf(b), c);
    } else {
      Vec3 d = b.center - before;
      ix.tree.MoveProxy(e.proxy, boxOf(b), b2Vec2(std::isfinite(d.x) ? d.x : 0, std::isfinite(d.y) ? d.y : 0));
    }
  }
  moved_.clear();
}

void PhysicsWorld::gatherBox(Vec2 lo, Vec2 hi) const {
  sync();
  const Index& ix = *index_;
  candidates_.assign(ix.loose.begin(), ix.loose.end());
  b2AABB box;
  box.lowerBound.Set(lo.x, lo.y);
  box.upperBound.Set(hi.x, hi.y);
  Collect collect{&ix.tree, &candidates_};
  ix.tree.Query(&collect, box);
}

void PhysicsWorld::gatherRay(const Ray& ray, float maxDistance, bool flatRay) const {
  sync();
  const Index& ix = *index_;
  candidates_.assign(ix.loose.begin(), ix.loose.end());
  if (!ix.hasExtent) return;
  if (std::isnan(maxDistance) || !std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z) ||
      !std::isfinite(ray.direction.x + ray.direction.y + ray.direction.z)) {
    // No sensible piece of the ray to look up: let the exact tests see everyone.
    candidates_.clear();
    for (const Entry& e : all_) candidates_.push_back(e.collider);
    return;
  }
  // The piece of the ray inside the (slightly widened) box around every collider.
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vec3 lo = ix.extent.min(), hi = ix.extent.max();
  const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
  bool parallel[3];
  float t0 = 0, t1 = maxDistance;
  for (int a = 0; a < (flatRay ? 2 : 3); ++a) {
    const float slack = kTreeMargin + 1e-5f * (std::fabs(l[a]) + std::fabs(h[a]));
    const float a0 = l[a] - slack, a1 = h[a] + slack;
    parallel[a] = std::fabs(d[a]) < 1e-12f;
    if (parallel[a]) {
      if (o[a] < a0 || o[a] > a1) return;
      continue;
    }
    float s0 = (a0 - o[a]) / d[a], s1 = (a1 - o[a]) / d[a];
    if (s0 > s1) std::swap(s0, s1);
    t0 = std::max(t0, s0);
    t1 = std::min(t1, s1);
    if (t0 > t1) return;
  }
  // Its trace on x-y; an axis the ray runs parallel to stays at the origin's coordinate.
  auto at = [&](float t, int a) { return parallel[a] ? o[a] : o[a] + d[a] * t; };
  b2Vec2 p1(at(t0, 0), at(t0, 1)), p2(at(t1, 0), at(t1, 1));
  Collect collect{&ix.tree, &candidates_};
  const b2Vec2 span = p2 - p1;
  const float tiny = 1e-6f * (1.f + std::fabs(p1.x) + std::fabs(p1.y));
  if (span.LengthSquared() <= tiny * tiny) {
    // Straight into the x-y plane (a camera ray): a point there.
    b2AABB box;
    box.lowerBound = b2Min(p1, p2);
    box.upperBound = b2Max(p1, p2);
    ix.tree.Query(&collect, box);
    return;
  }
  b2RayCastInput in;
  in.p1 = p1;
  in.p2 = p2;
  in.maxFraction = 1;
  ix.tree.RayCast(&collect, in);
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
  gatherRay(ray, maxDistance, false);
  const RayCull cull(ray);
  for (Collider* c : candidates_) {
    Entry& e = all_[size_t(c->slot_)];
    if (!accepts(e, filter) || !cull.hits(fresh(e), maxDistance)) continue;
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
  gatherRay(ray, maxDistance, false);
  const RayCull cull(ray);
  for (Collider* c : candidates_) {
    Entry& e = all_[size_t(c->slot_)];
    float limit = best ? best->distance : maxDistance;
    if (!accepts(e, filter) || !cull.hits(fresh(e), limit)) continue;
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
  const Ray ray{Vec3(origin, 0), Vec3(dir, 0)};
  gatherRay(ray, maxDistance, true);
  const RayCull cull(ray);
  for (Collider* c : candidates_) {
    Entry& e = all_[size_t(c->slot_)];
    if (!accepts(e, f) || !cull.hits2D(fresh(e), maxDistance)) continue;
    auto* c2 = static_cast<Collider2D*>(c);
    RaycastHit2D hit;
    if (c->isDestroyed() || !c2->raycast2DShape(origin, dir, maxDistance, hit)) continue;
    hit.collider = c2;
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
  const Ray ray{Vec3(origin, 0), Vec3(dir, 0)};
  gatherRay(ray, maxDistance, true);
  const RayCull cull(ray);
  std::optional<RaycastHit2D> best;
  for (Collider* c : candidates_) {
    Entry& e = all_[size_t(c->slot_)];
    float limit = best ? best->distance : maxDistance;
    if (!accepts(e, f) || !cull.hits2D(fresh(e), limit)) continue;
    auto* c2 = static_cast<Collider2D*>(c);
    RaycastHit2D hit;
    if (c->isDestroyed() || !c2->raycast2DShape(origin, dir, limit, hit)) continue;
    hit.collider = c2;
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
  gatherBox(point, point);
  for (Collider* c : candidates_) {
    Entry& e = all_[size_t(c->slot_)];
    if (!accepts(e, f) || !fresh(e).contains2D(point)) continue;
    auto* c2 = static_cast<Collider2D*>(c);
    if (best && c->order_ > best->order_) continue;
    if (!c->isDestroyed() && c2->overlapPoint(point)) best = c2;
  }
  return best;
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, uint32_t layerMask) const {
  const QueryFilter f{layerMask, false, true};
  std::vector<Collider2D*> out;
  gatherBox(point, point);
  for (Collider* c : candidates_) {
    Entry& e = all_[size_t(c->slot_)];
    if (!accepts(e, f) || !fresh(e).contains2D(point)) continue;
    auto* c2 = static_cast<Collider2D*>(c);
    if (!c->isDestroyed() && c2->overlapPoint(point)) out.push_back(c2);
  }
  sortByOrder(out);
  return out;
}

std::vector<Collider*> PhysicsWorld::overlapBounds(const Bounds& box, QueryFilter filter) const {
  std::vector<Collider*> out;
  if (!finite(box)) {
    // Too big for the tree's arithmetic: look at every collider.
    sync();
    for (Entry& e : all_)
      if (accepts(e, filter) && fresh(e).intersects(box) && !e.collider->isDestroyed()) out.push_back(e.collider);
  } else {
    const Vec3 lo = box.min(), hi = box.max();
    gatherBox({lo.x, lo.y}, {hi.x, hi.y});
    for (Collider* c : candidates_) {
      Entry& e = all_[size_t(c->slot_)];
      if (accepts(e, filter) && fresh(e).intersects(box) && !c->isDestroyed()) out.push_back(c);
    }
  }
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
