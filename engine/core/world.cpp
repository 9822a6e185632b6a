/*
 * Owns the game objects and runs their lifecycle, scenes and frame. Objects live in objects_ and
 * hang from one of three root lists: the active scene, the survivors, or the dormant roots, which
 * stay inactive until adopt() or activateBuilt() takes them in. Activity changes pass through
 * onActiveChanged() to activate() and deactivate(), which run the hooks and maintain the start
 * queue and update lists. destroy() marks and queues; flushDestroyed() later runs the last hooks
 * and frees memory. step() drives all this in a fixed order.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "engine/core/log.hpp"

namespace engine {

namespace {
World* gCurrent = nullptr;

double steadySeconds() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}
}  // namespace

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (GameObject* g : roots_)
    if (!g->isDestroyed()) out.push_back(g);
  return out;
}

World::World() {
  auto main = std::make_unique<Scene>();
  main->name_ = "Untitled";
  active_ = main.get();
  scenes_.push_back(std::move(main));
  auto keep = std::make_unique<Scene>();
  keep->name_ = "DontDestroyOnLoad";
  survivors_ = keep.get();
  scenes_.push_back(std::move(keep));
  previous_ = gCurrent;
  gCurrent = this;
  realStart_ = steadySeconds();
}

// Hooks run by one round may create new objects, so the sweep repeats until nothing is left, at
// most 8 times. Whatever remains after that is freed by objects_.clear().
World::~World() {
  // Everything is torn down with its hooks (onDisable, onDestroy), as at the end of play:
  // managers save what they hold when they are disabled.
  for (int guard = 0; guard < 8; ++guard) {
    std::vector<GameObject*> all;
    for (GameObject* g : active_->roots_) all.push_back(g);
    for (GameObject* g : survivors_->roots_) all.push_back(g);
    for (GameObject* g : dormantRoots_) all.push_back(g);
    if (all.empty() && pendingDestroy_.empty()) break;
    for (GameObject* g : all) destroy(g);
    flushDestroyed();
  }
  objects_.clear();
  // Services go last, newest first: a module made later may lean on one made earlier.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  if (gCurrent == this) gCurrent = previous_;
}

World* World::current() { return gCurrent; }

// ---------------------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, GameObject* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* raw = go.get();
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  if (parent && !parent->isDestroyed()) {
    raw->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&raw->transform_);
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    raw->scene_ = active_;
    active_->roots_.push_back(raw);
    raw->activeInHierarchy_ = true;
  }
  return raw;
}

// The root enters no scene list and is inactive, so activate() turns its components away until the
// tree is taken into play.
GameObject* World::createDormantRoot(std::string name) {
  auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* raw = go.get();
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  raw->dormantRoot_ = true;
  raw->activeInHierarchy_ = false;
  dormantRoots_.push_back(raw);
  return raw;
}

// Marks the whole subtree but queues only its top, since destroyNow() collects the subtree again.
// Routines already started stop here and not at the flush, so they do not run on for the rest of
// the frame. onDisable, onDestroy and the freeing wait for flushDestroyed(). A second call on the
// same object does nothing.
void World::destroy(Object* obj) {
  if (!obj || obj->isDestroyed()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    std::vector<GameObject*> sub;
    collectSubtree(go, sub);
    for (GameObject* g : sub) {
      for (auto& c : g->components_) {
        if (c->isDestroyed()) continue;
        routines_.stopAllOf(c.get());
        c->markDestroyed();
      }
      g->markDestroyed();
    }
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    routines_.stopAllOf(c);
    c->markDestroyed();
  } else {
    return;
  }
  pendingDestroy_.push_back(obj);
}

void World::collectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform_.children_) collectSubtree(&c->gameObject(), out);
}

void World::dontDestroyOnLoad(GameObject* go) {
  if (!go || go->isDestroyed()) return;
  // Only roots stand in a scene's list, so the whole tree moves even when go is a child. Activity
  // does not change, so no hooks run.
  GameObject* root = &go->transform_.root()->gameObject();
  if (root->dormantRoot_ || root->scene_ == survivors_) return;
  if (root->scene_) std::erase(root->scene_->roots_, root);
  root->scene_ = survivors_;
  survivors_->roots_.push_back(root);
}

// Copies the structure and notes in cc.map which copy stands for which source, for objects and
// components alike. Field values are left to cloneDormant(), which walks pairs; a component
// without a registered type gets no pair, so that loop can rely on type_.
GameObject* World::cloneTree(const GameObject& src, GameObject* parent, CloneContext& cc,
                             std::vector<std::pair<Component*, const Component*>>& pairs) {
  GameObject* copy = parent ? nullptr : createDormantRoot(src.name_);
  if (parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, src.name_));
    copy = go.get();
    copy->worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    copy->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&copy->transform_);
  }
  copy->activeSelf_ = src.activeSelf_;
  copy->tag_ = src.tag_;
  copy->layer_ = src.layer_;
  copy->transform_.localPosition_ = src.transform_.localPosition_;
  copy->transform_.localRotation_ = src.transform_.localRotation_;
  copy->transform_.localScale_ = src.transform_.localScale_;
  cc.map[&src] = copy;
  for (const auto& c : src.components_) {
    if (c->isDestroyed()) continue;
    const TypeInfo* t = c->type_;
    if (!t || !t->create) {
      const Component& ref = *c;
      log::error("copy of \"{}\": component of unregistered type {} left out", src.path(), typeid(ref).name());
      continue;
    }
    Component* nc = copy->attach(t->create(), t, c->hooks_);
    nc->enabled_ = c->enabled_;
    cc.map[c.get()] = nc;
    pairs.emplace_back(nc, c.get());
  }
  for (Transform* ch : src.transform_.children_) {
    if (ch->owner_->isDestroyed()) continue;
    cloneTree(*ch->owner_, copy, cc, pairs);
  }
  return copy;
}

GameObject* World::cloneDormant(const GameObject& source) {
  if (source.isDestroyed()) return nullptr;
  CloneContext cc;
  std::vector<std::pair<Component*, const Component*>> pairs;
  GameObject* copy = cloneTree(source, nullptr, cc, pairs);
  // Fields are copied once every object of the copy exists, so references remap.
  for (auto& [dst, src] : pairs) {
    for (const FieldInfo& f : src->type_->fields) f.copy(*dst, *src, cc);
  }
  for (auto& [dst, src] : pairs) dst->onCloned(*src);
  return copy;
}

GameObject* World::instantiate(const GameObject& source, GameObject* parent, bool worldPositionStays) {
  GameObject* copy = cloneDormant(source);
  if (!copy) return nullptr;
  Transform& t = copy->transform_;
  // Without a parent, local and world values are the same, so the source's world pose goes
  // straight in. With a parent and worldPositionStays false, the local pose copied by cloneTree()
  // stands.
  if (!parent || worldPositionStays) {
    // A free copy starts where its source is in the world.
    const Transform& s = source.transform_;
    t.localPosition_ = s.position();
    t.localRotation_ = s.rotation();
    t.localScale_ = s.lossyScale();
  }
  t.dirty_ = true;
  adopt(copy, parent);
  // Under a parent, local values are no longer world values. With an unrotated, unscaled parent at
  // x = 2, a local 5 would read as 7 in the world, so position and rotation are set again in world
  // terms.
  if (parent && worldPositionStays) {
    const Transform& s = source.transform_;
    t.setPosition(s.position());
    t.setRotation(s.rotation());
  }
  return copy;
}

// Takes a dormant root into play, under a live parent or else as a root of the active scene.
// Anything but a live dormant root is ignored, so a second call has no effect. The links are
// complete before onActiveChanged() runs hooks.
void World::adopt(GameObject* root, GameObject* parent) {
  if (!root || root->isDestroyed() || !root->dormantRoot_) return;
  std::erase(dormantRoots_, root);
  root->dormantRoot_ = false;
  if (parent && !parent->isDestroyed()) {
    root->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&root->transform_);
  } else {
    root->scene_ = active_;
    active_->roots_.push_back(root);
  }
  root->transform_.dirty_ = false;
  root->transform_.markDirty();
  onActiveChanged(root);
}

// ---------------------------------------------------------------------------- lifecycle

namespace {
bool parentActive(const GameObject* go) {
  const Transform* p = go->transform().parent();
  return p ? p->gameObject().activeInHierarchy() : true;
}
}  // namespace

// An object is on only if its parent is on and its own activeSelf_ is set. Only objects whose flag
// changes get hooks: switching off a parent with two children, one already off by itself, affects
// the parent and the other child. Objects that stopped are handled before those that became
// active.
void World::onActiveChanged(GameObject* go) {
  // First settle every flag of the subtree, then run the hooks: a hook sees the final state.
  std::vector<GameObject*> became, stopped;
  struct Walk {
    static void run(GameObject* g, bool parentOn, std::vector<GameObject*>& on, std::vector<GameObject*>& off) {
      bool state = parentOn && g->activeSelf_ && !g->isDestroyed() && !g->dormantRoot_;
      if (state != g->activeInHierarchy_) {
        g->activeInHierarchy_ = state;
        (state ? on : off).push_back(g);
      }
      for (Transform* c : g->transform().rawChildren()) run(&c->gameObject(), state, on, off);
    }
  };
  Walk::run(go, parentActive(go), became, stopped);
  for (GameObject* g : stopped) {
    std::vector<Component*> comps;
    for (auto& c : g->components_) comps.push_back(c.get());
    for (Component* c : comps) deactivate(c);
  }
  for (GameObject* g : became) {
    // A hook of an object handled earlier may have destroyed this one or switched it off again.
    if (g->isDestroyed() || !g->activeInHierarchy_) continue;
    // Index loop: an awake may add components to its own object.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      activate(g->components_[i].get());
      if (g->isDestroyed() || !g->activeInHierarchy_) break;
    }
  }
}

void World::onParentChanged(GameObject* go, Scene*) { onActiveChanged(go); }

void World::onComponentAdded(Component* c) {
  if (c->owner_->activeInHierarchy_) activate(c);
}

void World::onEnabledChanged(Component* c) {
  if (c->enabled_) {
    activate(c);
  } else if (c->enabledState_) {
    c->enabledState_ = false;
    removeFromUpdateLists(c);
    c->onDisable();
  }
}

// Takes a component as far through awake, onEnable and start as its state permits, so repeated
// calls do no harm. awake runs once, even for a disabled component on an active object; onEnable
// also needs enabled_. Each flag is set before its hook, so a nested call does not run the hook
// twice, and the state is checked again afterwards because the hook may disable or destroy the
// component.
void World::activate(Component* c) {
  if (c->isDestroyed()) return;
  GameObject* go = c->owner_;
  if (!go->activeInHierarchy_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->awake();
    if (c->isDestroyed() || !go->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enabledState_) {
    c->enabledState_ = true;
    c->onEnable();
    if (!c->enabledState_ || c->isDestroyed()) return;
    // The first start() waits for runStarts(), and only after it does the component enter the
    // update lists. One that has started before goes straight in. pendingStart_ prevents a double
    // entry when a component is disabled and enabled again before its start.
    if (!c->started_) {
      if (!c->pendingStart_) {
        c->pendingStart_ = true;
        pendingStart_.push_back(c);
      }
    } else {
      addToUpdateLists(c);
    }
  }
}

void World::deactivate(Component* c) {
  routines_.stopAllOf(c);
  if (c->enabledState_) {
    c->enabledState_ = false;
    removeFromUpdateLists(c);
    c->onDisable();
  }
}

void World::addToUpdateLists(Component* c) {
  if ((c->hooks_ & kHookUpdate) && c->updateSlot_ < 0) {
    c->updateSlot_ = static_cast<int>(updates_.size());
    updates_.push_back(c);
  }
  if ((c->hooks_ & kHookLateUpdate) && c->lateUpdateSlot_ < 0) {
    c->lateUpdateSlot_ = static_cast<int>(lateUpdates_.size());
    lateUpdates_.push_back(c);
  }
}

void World::removeFromUpdateLists(Component* c) {
  if (c->updateSlot_ >= 0) {
    // A null keeps the other entries at their indexes, so a runUpdates() loop under way is
    // undisturbed; compactUpdateLists() closes the gap later.
    updates_[static_cast<size_t>(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
    ++holes_;
  }
  if (c->lateUpdateSlot_ >= 0) {
    lateUpdates_[static_cast<size_t>(c->lateUpdateSlot_)] = nullptr;
    c->lateUpdateSlot_ = -1;
    ++holes_;
  }
}

void World::runStarts() {
  std::vector<Component*> list;
  // Swapping empties the queue first, so a component that becomes enabled during these starts
  // waits for the next frame.
  list.swap(pendingStart_);
  for (Component* c : list) {
    if (!c) continue;
    c->pendingStart_ = false;
    // One disabled before its turn is dropped here; enabling it again queues it anew, because
    // started_ is still false.
    if (c->isDestroyed() || !c->enabledState_ || c->started_) continue;
    c->started_ = true;
    c->start();
    if (!c->isDestroyed() && c->enabledState_) addToUpdateLists(c);
  }
}

// The list may grow and its storage may move while hooks run, hence the access by index. The late
// list is counted when its own pass begins, so a started component that an update() enables again
// can still get lateUpdate() in the same frame.
void World::runUpdates(std::vector<Component*>& list, bool late) {
  // Entries added while the loop runs start next frame; removed ones become holes.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || c->isDestroyed() || !c->enabledState_) continue;
    if (late)
      c->lateUpdate();
    else
      c->update();
  }
}

void World::compactUpdateLists() {
  if (holes_ == 0) return;
  std::erase(updates_, nullptr);
  std::erase(lateUpdates_, nullptr);
  // Slots must follow the shifted entries: [A, null, B] becomes [A, B], and B's slot goes from 2
  // to 1. This must not run inside runUpdates(), whose index would then pass over entries.
  for (size_t i = 0; i < updates_.size(); ++i) updates_[i]->updateSlot_ = static_cast<int>(i);
  for (size_t i = 0; i < lateUpdates_.size(); ++i) lateUpdates_[i]->lateUpdateSlot_ = static_cast<int>(i);
  holes_ = 0;
}

// ---------------------------------------------------------------------------- destruction

void World::forget(Component* c) {
  removeFromUpdateLists(c);
  if (c->pendingStart_) {
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    c->pendingStart_ = false;
  }
}

void World::flushDestroyed() {
  // The hooks below may destroy more objects; those land in the emptied queue and get another
  // round.
  while (!pendingDestroy_.empty()) {
    std::vector<Object*> list;
    list.swap(pendingDestroy_);
    for (Object* o : list) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        destroyNow(go);
      } else if (auto* c = static_cast<Component*>(o)) {
        if (c->enabledState_) {
          c->enabledState_ = false;
          c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
        forget(c);
        GameObject* owner = c->owner_;
        std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      }
    }
  }
  compactUpdateLists();
}

// Every onDisable in the collected tree runs before the first onDestroy, and no object of the tree
// is freed until both passes are over, so the hooks can still reach its other objects.
void World::destroyNow(GameObject* go) {
  std::vector<GameObject*> sub;
  collectSubtree(go, sub);
  for (GameObject* g : sub) {
    for (auto& c : g->components_) {
      if (c->enabledState_) {
        c->enabledState_ = false;
        removeFromUpdateLists(c.get());
        c->onDisable();
      }
    }
  }
  for (GameObject* g : sub) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->awoken_) {
        c->awoken_ = false;
        c->onDestroy();
      }
    }
  }
  // Hooks above may have added children to the doomed tree; take them along.
  sub.clear();
  collectSubtree(go, sub);
  // Unlink the root.
  if (Transform* p = go->transform_.parent_) {
    std::erase(p->children_, &go->transform_);
  } else if (go->dormantRoot_) {
    std::erase(dormantRoots_, go);
  } else if (go->scene_) {
    std::erase(go->scene_->roots_, go);
  }
  // Free children before parents.
  for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
    GameObject* g = *it;
    for (auto& c : g->components_) {
      // Stopped again because onDisable or onDestroy may have started new routines.
      routines_.stopAllOf(c.get());
      forget(c.get());
    }
    size_t idx = g->worldIndex_;
    // The last object fills the gap, so nothing has to shift: with 5 objects, freeing index 2
    // moves the object at 4 to 2 and sets its worldIndex_ to 2. The order of objects_ is therefore
    // not the order of creation.
    if (idx < objects_.size() && objects_[idx].get() == g) {
      std::unique_ptr<GameObject> doomed = std::move(objects_[idx]);
      if (idx + 1 != objects_.size()) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->worldIndex_ = idx;
      }
      objects_.pop_back();
      // The children were freed in earlier turns of this loop, so these pointers are dropped
      // before the destructor runs.
      doomed->transform_.children_.clear();
      doomed.reset();
    }
  }
}

// ---------------------------------------------------------------------------- scenes

std::vector<Scene*> World::loadedScenes() { return {active_, survivors_}; }

std::unique_ptr<SceneBuilder> World::makeBuilder(const std::string& name) {
  for (auto it = providers_.rbegin(); it != providers_.rend(); ++it) {
    if (auto b = (*it)(name)) return b;
  }
  return nullptr;
}

// Builds the new scene fully before it replaces the current one, so a failed load leaves that in
// place. The result is empty on success and the error text otherwise; inside a frame, success
// means that the swap is queued, not yet done.
std::string World::loadScene(const std::string& name) {
  auto builder = makeBuilder(name);
  if (!builder) {
    std::string err = "no scene named \"" + name + "\"";
    log::error("loadScene: {}", err);
    return err;
  }
  while (!builder->step(*this)) {
  }
  if (!builder->error().empty()) {
    log::error("loadScene: {}", builder->error());
    return builder->error();
  }
  std::vector<GameObject*> roots = builder->takeRoots();
  if (inFrame_) {
    // Replacing the scene from inside a hook would free the caller; do it as the next
    // frame begins.
    pendingSwap_ = std::make_unique<PendingSwap>(PendingSwap{std::move(roots), name});
  } else {
    activateBuilt(std::move(roots), name);
  }
  return {};
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  op->builder_ = makeBuilder(name);
  if (!op->builder_) {
    op->error_ = "no scene named \"" + name + "\"";
    op->done_ = true;
    log::error("loadSceneAsync: {}", op->error_);
    return op;
  }
  asyncLoads_.push_back(op);
  return op;
}

void World::stepAsyncLoads() {
  if (pendingSwap_) {
    auto swap = std::move(pendingSwap_);
    activateBuilt(std::move(swap->roots), swap->name);
  }
  // Each load gets at most one builder step per frame. The size is read anew and op is a shared
  // copy, because hooks run by activateBuilt() may add loads and move the array.
  for (size_t i = 0; i < asyncLoads_.size(); ++i) {
    auto op = asyncLoads_[i];
    if (!op->built_) {
      bool finished = op->builder_->step(*this);
      // Building covers the first 0.9 of the progress: a builder at 0.5 shows 0.45. A built scene
      // stays at 0.9 while allowSceneActivation is false, and 1 is reported after activation.
      op->progress_ = 0.9f * std::clamp(op->builder_->progress(), 0.f, 1.f);
      if (!finished) continue;
      if (!op->builder_->error().empty()) {
        op->error_ = op->builder_->error();
        op->done_ = true;
        log::error("loadSceneAsync: {}", op->error_);
        continue;
      }
      op->built_ = true;
      op->roots_ = op->builder_->takeRoots();
      op->progress_ = 0.9f;
      continue;  // activation, if allowed, happens from the next frame on
    }
    if (op->built_ && !op->done_ && op->allowSceneActivation) {
      activateBuilt(std::move(op->roots_), op->name_);
      op->progress_ = 1.f;
      op->done_ = true;
      op->completed.raise();
    }
  }
  std::erase_if(asyncLoads_, [](const auto& op) { return op->done_; });
}

void World::unloadCurrent() {
  for (GameObject* g : std::vector<GameObject*>(active_->roots_)) destroy(g);
  flushDestroyed();
}

// The Scene object itself is reused, so active_ stays the same pointer across loads; the old
// content must be gone before the new roots enter its list.
bool World::activateBuilt(std::vector<GameObject*> roots, const std::string& name) {
  unloadCurrent();
  active_->name_ = name;
  // One pass over the dormant list for all roots: erasing them one by one made a scene
  // with many top-level objects quadratic to activate.
  std::unordered_set<GameObject*> taken;
  for (GameObject* r : roots)
    if (r && !r->isDestroyed() && r->dormantRoot_) taken.insert(r);
  std::erase_if(dormantRoots_, [&](GameObject* g) { return taken.count(g) != 0; });
  for (GameObject* r : roots) {
    // A root listed twice is taken once, as its dormantRoot_ flag is off by the second visit.
    if (!r || r->isDestroyed() || !r->dormantRoot_) continue;
    r->dormantRoot_ = false;
    r->scene_ = active_;
    active_->roots_.push_back(r);
  }
  // Flags first for every root, then the hooks, so that awake sees the whole scene.
  for (GameObject* r : roots) {
    // Checked again because hooks of an earlier root may have destroyed this one or moved it to
    // the survivors.
    if (r && !r->isDestroyed() && r->scene_ == active_) onActiveChanged(r);
  }
  return true;
}

// ---------------------------------------------------------------------------- frame

Connection World::addSystem(Phase phase, std::function<void(World&)> fn) {
  return systems_[static_cast<int>(phase)].add(std::move(fn));
}

void World::removeSystem(Phase phase, Connection c) { systems_[static_cast<int>(phase)].remove(c); }

void World::step(float realDelta) {
  inFrame_ = true;
  // A fixed step overrides the measured one. Otherwise a negative delta becomes 0 and a long one
  // is cut to maxDelta_. With dt 0.02 and timeScale 0.5, deltaTime is 0.01 while unscaledDeltaTime
  // stays 0.02.
  float dt = fixedDelta_ > 0 ? fixedDelta_ : std::clamp(realDelta, 0.f, maxDelta_);
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  // With a fixed step the run must be reproducible, so real time is the sum of the steps.
  time_.realtimeSinceStartup = fixedDelta_ > 0 ? time_.unscaledTime : (realClock_ ? realClock_() : steadySeconds() - realStart_);
  ++time_.frameCount;
  // Set before stepAsyncLoads(), because an awake run there may start routines, whose waits read
  // these values.
  routines_.now = time_.time;
  routines_.realNow = time_.realtimeSinceStartup;
  routines_.frame = time_.frameCount;

  stepAsyncLoads();
  systems_[static_cast<int>(Phase::Input)].raise(*this);
  runStarts();
  runUpdates(updates_, false);
  routines_.resumeFramePhase(time_.time, time_.realtimeSinceStartup, time_.frameCount);
  systems_[static_cast<int>(Phase::Tweens)].raise(*this);
  runUpdates(lateUpdates_, true);
  systems_[static_cast<int>(Phase::Draw)].raise(*this);
  routines_.resumeEndOfFramePhase(time_.frameCount);
  // Comes last, when no update loop or routine phase is under way, because it compacts the update
  // lists.
  flushDestroyed();
  compactUpdateLists();
  inFrame_ = false;
}

void World::notifyPause(bool paused) {
  // Gathered first and called afterwards, since a hook may change the tree being walked. The
  // handles let a component that has gone in the meantime be skipped.
  std::vector<Handle<Component>> list;
  forEachObject([&](GameObject& go) {
    for (Component* c : go.components())
      if (c->isActiveAndEnabled()) list.emplace_back(c);
  });
  for (auto& h : list)
    if (Component* c = h.get()) c->onApplicationPause(paused);
}

void World::notifyQuit() {
  std::vector<Handle<Component>> list;
  forEachObject([&](GameObject& go) {
    for (Component* c : go.components())
      if (c->isActiveAndEnabled()) list.emplace_back(c);
  });
  for (auto& h : list)
    if (Component* c = h.get()) c->onApplicationQuit();
}

// ---------------------------------------------------------------------------- queries

void World::forEachObject(const std::function<void(GameObject&)>& fn, bool includeDormant) {
  // Visits parents before children and includes inactive objects; a destroyed object hides its
  // whole subtree. The roots are copied for the same reason as the children.
  struct Walk {
    static void run(GameObject* g, const std::function<void(GameObject&)>& f) {
      if (g->isDestroyed()) return;
      f(*g);
      // Children may change inside f: walk a copy.
      std::vector<Transform*> kids = g->transform().rawChildren();
      for (Transform* c : kids) run(&c->gameObject(), f);
    }
  };
  std::vector<GameObject*> roots = active_->roots_;
  roots.insert(roots.end(), survivors_->roots_.begin(), survivors_->roots_.end());
  if (includeDormant) roots.insert(roots.end(), dormantRoots_.begin(), dormantRoots_.end());
  for (GameObject* r : roots) Walk::run(r, fn);
}

GameObject* World::find(std::string_view path) {
  // For "Enemies/Boss", "Enemies" must equal a root's name and "Boss" is looked up below that
  // root. If it is not there, the search goes on to other roots of the same name. Dormant trees
  // are not searched.
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Scene* s : loadedScenes()) {
    for (GameObject* r : s->roots_) {
      if (r->isDestroyed() || r->name() != first) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
  }
  return nullptr;
}

}  // namespace engine
