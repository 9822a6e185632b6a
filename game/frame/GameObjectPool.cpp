/*
 * Lends out copies of templates by key and reuses those given back. A request takes an inactive
 * object from the key's list if there is one, and otherwise clones the template and adds the copy
 * to the list. An object's own active flag is the only record of whether it is in use, so
 * deactivating it by any means gives it back. A routine begun in start() destroys the unused ones
 * at intervals.
 */
#include "game/frame/GameObjectPool.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace game {

void GameObjectPool::declareFields(engine::Fields& f) { f.field("cache", &GameObjectPool::cache); }

void GameObjectPool::start() { startRoutine(Cleaning()); }

engine::GameObject* GameObjectPool::CreateObject(const std::string& key, const engine::GameObject* go,
                                                 engine::Vec3 position, engine::Quat quaternion,
                                                 engine::Transform* parent) {
  if (engine::GameObject* usable = FindUsable(key)) {
    engine::Transform& t = usable->transform();
    // Placed while still inactive, so that whatever runs on activation sees the new pose and not
    // the one from the last use.
    t.setPosition(position);
    t.setRotation(quaternion);
    usable->setActive(true);
    t.setParent(parent, true);
    return usable;
  }
  return MakeCopy(key, go, position, quaternion, parent);
}

engine::GameObject* GameObjectPool::CreateObject(const std::string& key, const engine::GameObject* go,
                                                 engine::Vec3 position, engine::Quat quaternion) {
  // A reused object stays under the parent it had before, as this overload never touches it; only
  // a new copy starts without one.
  if (engine::GameObject* usable = FindUsable(key)) {
    engine::Transform& t = usable->transform();
    t.setPosition(position);
    t.setRotation(quaternion);
    usable->setActive(true);
    return usable;
  }
  return MakeCopy(key, go, position, quaternion, nullptr);
}

engine::GameObject* GameObjectPool::MakeCopy(const std::string& key, const engine::GameObject* go,
                                             engine::Vec3 position, engine::Quat quaternion,
                                             engine::Transform* parent) {
  // The template matters only here: a request met from the list never looks at it.
  if (!go || go->isDestroyed()) {
    engine::log::error("pool: key \"{}\": no template to copy (missing or destroyed); nothing is made", key);
    return nullptr;
  }
  engine::GameObject* copy = world().cloneDormant(*go);
  if (!copy) return nullptr;
  // The pose is set while the copy is still dormant, so that its behaviours wake up where it
  // stands, as they would in a copy made in place.
  engine::Transform& t = copy->transform();
  // The dormant copy has no parent yet, so the world pose is converted to the parent's space.
  // Under an unrotated, unscaled parent at (2, 0, 0), world (5, 0, 0) becomes local (3, 0, 0).
  if (parent) {
    t.setLocalPosition(parent->worldToLocal().transformPoint(position));
    t.setLocalRotation(parent->rotation().inverse() * quaternion);
  } else {
    t.setLocalPosition(position);
    t.setLocalRotation(quaternion);
  }
  world().adopt(copy, parent ? &parent->gameObject() : nullptr);
  // Set again in world terms, so the copy ends at the requested pose even if a behaviour moved it
  // while waking.
  t.setPosition(position);
  t.setRotation(quaternion);
  Add(key, copy);
  return copy;
}

void GameObjectPool::MyDestory(engine::GameObject* destoryGo) {
  if (destoryGo && !destoryGo->isDestroyed()) destoryGo->setActive(false);
}

engine::GameObject* GameObjectPool::FindUsable(const std::string& key) {
  auto it = cache.find(key);
  if (it == cache.end()) return nullptr;
  std::vector<engine::Handle<engine::GameObject>>& list = it->second;
  // Someone destroyed a pooled object instead of giving it back: it must never be handed
  // out, so it leaves the list here.
  const size_t before = list.size();
  std::erase_if(list, [](const engine::Handle<engine::GameObject>& h) { return !h; });
  if (list.size() != before)
    engine::log::warn("pool: {} object(s) under key \"{}\" were destroyed without being given back; dropped",
                      before - list.size(), key);
  for (const auto& h : list) {
    // Tests the object's own flag, so one merely hidden by an inactive parent still counts as in
    // use.
    if (!h->activeSelf()) return h.get();
  }
  return nullptr;
}

void GameObjectPool::Add(const std::string& key, engine::GameObject* go) { cache[key].emplace_back(go); }

engine::Routine GameObjectPool::Cleaning() {
  for (;;) {
    co_await engine::wait::seconds(kCleanSeconds);
    for (auto& [key, list] : cache) {
      std::vector<engine::GameObject*> unused;
      std::erase_if(list, [&unused](const engine::Handle<engine::GameObject>& h) {
        engine::GameObject* g = h.get();
        if (!g) return true;  // destroyed elsewhere: nothing to keep
        if (g->activeSelf()) return false;
        unused.push_back(g);
        return true;
      });
      // Destroyed only after the walk, so that nothing set off by it can disturb the list while
      // erase_if is going through it.
      for (engine::GameObject* g : unused) world().destroy(g);
    }
  }
}

DH_REGISTER_COMPONENT(GameObjectPool);

}  // namespace game
