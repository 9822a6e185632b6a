/*
 * Keeps the tree of scene objects: poses, cached world matrices, sibling order and the components
 * on each object. A pose change marks the matrices from there down as stale and tells listeners;
 * localToWorld() recomputes on the next read. Scene and dormancy are recorded on the root alone,
 * so setParent() must move them along with the child lists. The World is told of changes once the
 * object's own fields are set.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

// ---------------------------------------------------------------------------- Transform

void Transform::markDirty() {
  // Invariant: below a dirty transform everything is dirty too, so we can stop early.
  if (dirty_) return;
  dirty_ = true;
  // A listener must stay linked while it is being told, because the loop reads its link after the
  // call.
  for (TransformListener* l = listeners_; l; l = l->nextListener_) l->transformMoved();
  for (Transform* c : children_) c->markDirty();
}

void Transform::addListener(TransformListener* l) {
  // Unlinking first keeps a second add of the same listener from closing the list into a ring,
  // which would make every walk endless.
  removeListener(l);
  l->nextListener_ = listeners_;
  listeners_ = l;
}

void Transform::removeListener(TransformListener* l) {
  // Here at points to the link itself, so the head and a middle entry are unhooked by the same
  // assignment. A listener that is not in the list changes nothing.
  for (TransformListener** at = &listeners_; *at; at = &(*at)->nextListener_)
    if (*at == l) {
      *at = l->nextListener_;
      l->nextListener_ = nullptr;
      return;
    }
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  dirty_ = false;  // force the walk: children may be clean
  markDirty();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = q.normalized();
  dirty_ = false;
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  dirty_ = false;
  markDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    // The parent's call refreshes its own cache first, so once this matrix is clean the whole
    // chain above it is clean too. markDirty() relies on that when it stops early.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(p) : p);
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  // A null newParent passes even when this is already a root: a scene root is then unlinked and
  // appended again as the last one.
  if (newParent == parent_ && newParent) return;
  if (newParent == this || (newParent && newParent->isChildOf(this))) {
    log::error("setParent: \"{}\" cannot become a child of its own subtree", owner_->path());
    return;
  }
  if (owner_->isDestroyed()) return;
  GameObject* go = owner_;
  World& w = go->world();
  // Pose, scene and dormancy are all read through the parent chain, so they must be taken before
  // the unlinking below.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();

  Scene* oldScene = go->scene();
  bool wasDormant = go->isDormant();
  // Unlink.
  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (go->dormantRoot_) {
    if (!newParent) return;  // a dormant root stays one
    std::erase(w.dormantRoots_, go);
    go->dormantRoot_ = false;
  } else if (go->scene_) {
    std::erase(go->scene_->roots_, go);
    go->scene_ = nullptr;
  }
  // Link.
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else {
    // A child becoming a root stays in its scene; one leaving a dormant tree joins the
    // active scene.
    go->scene_ = (oldScene && !wasDormant) ? oldScene : &w.activeScene();
    go->scene_->roots_.push_back(go);
  }
  if (worldPositionStays) {
    if (parent_) {
      Vec3 ps = parent_->lossyScale();
      localPosition_ = parent_->worldToLocal().transformPoint(wp);
      localRotation_ = (parent_->rotation().inverse() * wr).normalized();
      // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. An
      // axis on which the parent's scale is 0 gets 0 instead of a division by zero.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // The parent changed even if the local pose did not, so the cached matrices of the whole subtree
  // must go stale.
  dirty_ = false;
  markDirty();
  w.onParentChanged(go, oldScene);
}

int Transform::childCount() const {
  int n = 0;
  for (Transform* c : children_)
    if (!c->owner_->isDestroyed()) ++n;
  return n;
}

Transform* Transform::child(int index) const {
  int n = 0;
  for (Transform* c : children_) {
    if (c->owner_->isDestroyed()) continue;
    if (n++ == index) return c;
  }
  return nullptr;
}


int Transform::siblingIndex() const {
  if (parent_) {
    int n = 0;
    for (Transform* c : parent_->children_) {
      if (c == this) return n;
      if (!c->owner_->isDestroyed()) ++n;
    }
    return n;
  }
  Scene* s = owner_->scene();
  if (!s) return 0;
  int n = 0;
  for (GameObject* r : s->roots_) {
    if (r == owner_) return n;
    if (!r->isDestroyed()) ++n;
  }
  return n;
}

// The index counts live siblings only, with this one taken out first. Moving C to 1 in [A, dead,
// B, C]: A raises live to 1, the dead entry is skipped, and C goes in before B. An index past the
// end leaves pos at the end, which is how setAsLastSibling() works; a negative one counts as 0.
void Transform::setSiblingIndex(int index) {
  auto place = [&](auto& list, auto self, auto isDead) {
    std::erase(list, self);
    int live = 0;
    size_t pos = 0;
    for (; pos < list.size(); ++pos) {
      if (isDead(list[pos])) continue;
      if (live == index) break;
      ++live;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), self);
  };
  if (index < 0) index = 0;
  if (parent_) {
    place(parent_->children_, this, [](Transform* t) { return t->owner_->isDestroyed(); });
  } else if (Scene* s = owner_->scene()) {
    place(s->roots_, owner_, [](GameObject* g) { return g->isDestroyed(); });
  }
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/a//b/" finds the same as "a/b", and a path of nothing but
    // slashes ends in null.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (!c->owner_->isDestroyed() && c->owner_->name() == part) {
        // The first live match is final: a later sibling of the same name is not tried when the
        // rest of the path fails below this one.
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform* Transform::findDeep(std::string_view name) const {
  if (Transform* t = find(name)) return t;
  for (Transform* c : children_) {
    if (c->owner_->isDestroyed()) continue;
    if (Transform* t = c->findDeep(name)) return t;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------- GameObject

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

// Components are destroyed from the last added to the first.
GameObject::~GameObject() {
  // Components go first: their destructors may still look at the object.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || isDestroyed()) return;
  activeSelf_ = active;
  world_->onActiveChanged(this);
}

Scene* GameObject::scene() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().scene_;
}

bool GameObject::isDormant() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().dormantRoot_;
}

std::string GameObject::path() const {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &transform_; t; t = t->parent()) chain.push_back(&t->gameObject());
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // An unnamed root adds no leading slash: "" above "a" gives "a".
    if (!out.empty()) out += '/';
    out += (*it)->name_;
  }
  return out;
}

std::string objectPath(const GameObject* go) { return go ? go->path() : std::string("(none)"); }

Component* GameObject::addComponent(std::string_view typeName) {
  const TypeInfo* t = TypeRegistry::instance().find(typeName);
  if (!t || !t->create) {
    log::error("addComponent: no component type named \"{}\" (on \"{}\")", typeName, path());
    return nullptr;
  }
  return attach(t->create(), t, t->hooks);
}

// Both forms of addComponent() end here. Owner, type and hooks are filled in, and the object owns
// the component, before the World hears of it. The raw pointer is taken first because c is empty
// after the move.
Component* GameObject::attach(std::unique_ptr<Component> c, const TypeInfo* type, uint8_t hooks) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->type_ = type;
  raw->hooks_ = hooks;
  components_.push_back(std::move(c));
  world_->onComponentAdded(raw);
  return raw;
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_)
    if (!c->isDestroyed()) out.push_back(c.get());
  return out;
}

// ---------------------------------------------------------------------------- Component

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name(); }

const std::string& Component::typeName() const {
  static const std::string unnamed = "Component";
  return type_ ? type_->name : unnamed;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A destroyed component still records the flag, but the World is not told.
  if (!isDestroyed()) owner_->world().onEnabledChanged(this);
}

// The object must be active in the hierarchy, otherwise the caller gets an empty handle. Whether
// the component itself is enabled is not checked.
RoutineHandle Component::startRoutine(Routine routine) {
  if (isDestroyed() || !owner_->activeInHierarchy()) {
    log::warn("routine not started: \"{}\" is not active", owner_->path());
    return {};
  }
  return owner_->world().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle& handle) {
  owner_->world().routines().stop(handle);
  handle = {};
}

void Component::stopAllRoutines() { owner_->world().routines().stopAllOf(this); }

}  // namespace engine
