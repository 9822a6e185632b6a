#include "engine/physics/collider.hpp"

#include "engine/physics/physics_world.hpp"

namespace engine {

Collider::~Collider() {
  // onDisable normally takes it out; this covers a collider dropped without its hooks.
  if (world_) world_->remove(this);
}

void Collider::onEnable() {
  shapeDirty_ = true;  // fields may have been written directly (scene loading, copying)
  world().service<PhysicsWorld>().add(this);
}

void Collider::onDisable() {
  if (world_) world_->remove(this);
}

void Collider::onCloned(const Component&) { shapeDirty_ = true; }

void Collider::invalidateShape() {
  shapeDirty_ = true;
  if (world_) world_->markStale(this);
}

void Collider::transformMoved() {
  if (world_) world_->markStale(this);
}

void Collider::rebuildNow(const Mat4& m) const {
  cachedMatrix_ = m;
  shapeDirty_ = false;
  rebuild(m, bounds_);
}

std::optional<RaycastHit> Collider::raycast(const Ray& ray, float maxDistance) const {
  refresh();
  auto t = bounds_.intersectRay(ray);
  if (!t || *t > maxDistance) return std::nullopt;
  RaycastHit hit;
  if (!raycastShape(ray, maxDistance, hit)) return std::nullopt;
  hit.collider = const_cast<Collider*>(this);
  return hit;
}

}  // namespace engine
