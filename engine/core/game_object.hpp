#pragma once
// Scene objects and their transforms.
//
// A GameObject has a name, its own active flag, a transform and components. The transform
// keeps ordered children and a local pose; world values are cached and recomputed when a
// pose above them changes. Objects are created and destroyed through the World.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

class GameObject;
class Scene;
class World;

/// Told when a transform's world matrix may have changed. It is told once when a clean
/// (read) matrix goes stale, not on every write: until someone reads the matrix again,
/// further moves say nothing. Listeners link into the transform and must unlink themselves
/// (Transform::removeListener) before they go.
class TransformListener {
 public:
  virtual void transformMoved() = 0;

 protected:
  TransformListener() = default;
  // A copy is not linked anywhere yet.
  TransformListener(const TransformListener&) {}
  TransformListener& operator=(const TransformListener&) { return *this; }
  virtual ~TransformListener() = default;

 private:
  friend class Transform;
  TransformListener* nextListener_ = nullptr;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // ---- local pose ----
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  /// Degrees, each in [0, 360).
  Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

  // ---- world pose ----
  Vec3 position() const { return localToWorld().translation(); }
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().toEuler(); }
  void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
  /// World scale as the product of the local scales up the chain.
  Vec3 lossyScale() const;
  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }
  Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
  Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().transformPoint(p); }
  Vec3 transformDirection(Vec3 v) const { return rotation().rotate(v); }
  void translate(Vec3 d) { setPosition(position() + d); }

  // ---- hierarchy ----
  Transform* parent() const { return parent_; }
  /// Moves under `parent` (null for a root of the same scene). With worldPositionStays the
  /// world pose is kept, otherwise the local pose is.
  void setParent(Transform* parent, bool worldPositionStays = true);
  /// Children that are not destroyed, in order.
  int childCount() const;
  Transform* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  /// A direct child by name, or a path of names "a/b/c" below this transform.
  Transform* find(std::string_view path) const;
  /// Depth-first search: direct children first, then each child's subtree in order.
  Transform* findDeep(std::string_view name) const;
  bool isChildOf(const Transform* ancestor) const;
  Transform* root();
  /// Every child, including destroyed ones that wait for the end of the frame.
  const std::vector<Transform*>& rawChildren() const { return children_; }

  // ---- listeners ----
  void addListener(TransformListener* l);
  void removeListener(TransformListener* l);

 private:
  friend class GameObject;
  friend class World;
  void markDirty();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{};
  mutable bool dirty_ = true;
  TransformListener* listeners_ = nullptr;
};

class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  /// Editor tag, kept for content that groups objects.
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  /// The engine scene of this object's root, or null for dormant template trees.
  Scene* scene() const;
  /// Part of a template or a scene that is still being built: never awake, never updated.
  bool isDormant() const;

  /// "root/child/grandchild".
  std::string path() const;

  // ---- components ----
  template <class T, class... Args> T* addComponent(Args&&... args);
  /// Adds a registered component type by name; null (and logged) when the name is unknown.
  Component* addComponent(std::string_view typeName);
  template <class T> T* getComponent() const;
  template <class T> std::vector<T*> getComponents() const;
  template <class T> T* getComponentInParent(bool includeInactive = false) const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  /// Components that are not destroyed, in the order they were added.
  std::vector<Component*> components() const;
  const std::vector<std::unique_ptr<Component>>& rawComponents() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World* world, std::string name);
  Component* attach(std::unique_ptr<Component> c, const TypeInfo* type, uint8_t hooks);

  World* world_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dormantRoot_ = false;
  Scene* scene_ = nullptr;  // set on roots only
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  size_t worldIndex_ = 0;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "addComponent: T must derive from engine::Component");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  attach(std::move(c), typeInfoOf<T>(), hookBitsOf<T>());
  return raw;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (go.isDestroyed() || (!includeInactive && !go.activeInHierarchy())) continue;
    if (T* c = go.getComponent<T>()) return c;
  }
  return nullptr;
}

namespace detail {
template <class T>
void collectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
  if (go.isDestroyed() || (!includeInactive && !go.activeInHierarchy())) return;
  for (T* c : go.getComponents<T>()) {
    out.push_back(c);
    if (firstOnly) return;
  }
  for (Transform* ch : go.transform().rawChildren()) {
    collectInChildren<T>(ch->gameObject(), includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
}  // namespace detail

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::collectInChildren<T>(*this, includeInactive, out, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::collectInChildren<T>(*this, includeInactive, out, false);
  return out;
}

template <class T> T* getComponentOf(GameObject* go) { return go->getComponent<T>(); }
template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> T* Component::getComponentInParent(bool inc) const { return owner_->getComponentInParent<T>(inc); }
template <class T> T* Component::getComponentInChildren(bool inc) const { return owner_->getComponentInChildren<T>(inc); }

}  // namespace engine
