#pragma once
// Components and their lifecycle hooks.
//
// Hook order, written once here and asserted by the lifecycle probe in the tests:
//   awake      once, when the component is first on an object that is active in the
//              hierarchy (also when the component itself is disabled);
//   onEnable   each time it becomes enabled while its object is active in the hierarchy;
//   start      once, before its first update, in the frame after it was first enabled;
//   update, lateUpdate   every frame while enabled and active;
//   onDisable  each time it stops being enabled-and-active (also at destruction);
//   onDestroy  once, at the end of the frame in which it (or its object) was destroyed,
//              only if awake had run.
// Activation walks an object tree parent first; on each object the components run in the
// order they were added. Hooks have empty defaults and never need to call the base.

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
struct TypeInfo;

/// What a pointer hook receives.
struct PointerEvent {
  int fingerId = 0;
  Vec2 screenPosition;  ///< pixels, origin at the bottom left
  Vec3 worldPosition;   ///< hit point on the collider, or the pointer projected into the world
  Vec2 delta;           ///< screen movement since the last event of this finger
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables the component's update and enable hooks.
  void setEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return enabledState_; }

  /// Registered type, or null for components that were never registered.
  const TypeInfo* typeInfo() const { return type_; }
  /// Registered name, or "Component" when unregistered.
  const std::string& typeName() const;

  template <class T> T* getComponent() const;
  template <class T> T* getComponentInParent(bool includeInactive = false) const;
  template <class T> T* getComponentInChildren(bool includeInactive = false) const;

  /// Starts a routine owned by this component's object. It runs at once up to its first
  /// wait. Returns an empty handle (and logs) when the object is not active.
  RoutineHandle startRoutine(Routine routine);
  /// Stops a routine; stopping an empty or finished one does nothing.
  void stopRoutine(RoutineHandle& handle);
  void stopAllRoutines();

  // ---- hooks (public so that tools and tests can drive them; the world calls them) ----
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  /// A press that lands where a UI element covers the collider belongs to the UI. A
  /// component that answers true here hears that press, its drags and its release as well
  /// (alongside the UI), and makes its own decision about the UI in front of it.
  virtual bool hearsPointerUnderUi() const { return false; }
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

  /// Called on a fresh copy after its declared fields were copied (before awake).
  virtual void onCloned(const Component& /*source*/) {}

 protected:
  Component() = default;

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  uint8_t hooks_ = 0;  // which frame hooks the concrete type overrides
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // onEnable ran and onDisable has not
  bool pendingStart_ = false;
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
  int routineCount_ = 0;
};

/// Bits for Component::hooks_.
enum HookBits : uint8_t { kHookUpdate = 1, kHookLateUpdate = 2 };

template <class T>
constexpr uint8_t hookBitsOf() {
  uint8_t bits = 0;
  if constexpr (requires { &T::update; }) {
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) bits |= kHookUpdate;
  } else {
    bits |= kHookUpdate;  // not visible from here: assume it is overridden
  }
  if constexpr (requires { &T::lateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
  } else {
    bits |= kHookLateUpdate;
  }
  return bits;
}

}  // namespace engine
