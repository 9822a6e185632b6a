#pragma once
// The base of every manager: one instance per manager class, reached from anywhere through
// MonoSingleton<T>::Instances().
//
//   class AudioManager : public MonoSingleton<AudioManager> { ... };
//   MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::click1, true, false);
//
// Lookup: the instance already set; else the first active and enabled T among the loaded
// scenes; else a new root object named "Singleton of <class name>" carrying a new T. Init()
// runs on the instance each time it had to be looked up, so once per manager object.
//
// The instance is kept as a handle, so it reads as empty the moment its object is destroyed
// (and the next request looks it up again), whether or not a derived class overrides
// onDestroy. The class name comes from a static `kSingletonName` when the class gives one,
// else from the name it is registered under with DH_REGISTER_COMPONENT.

#include <cassert>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/world.hpp"

namespace game {

template <class T>
class MonoSingleton : public engine::Component {
 public:
  /// The one T; looked up or created on demand, never null while a world exists.
  static T* Instances();

  /// The instance if one is set and alive, without looking up or creating anything (for
  /// the state dump and for teardown code that must not make managers).
  static T* TryInstance() { return instance.get(); }

  /// The class name used for the object of a created instance.
  static std::string SingletonName();

  /// Runs after the instance has been looked up or created; empty by default.
  virtual void Init() {}

  /// Clears the instance when it is this one (another T being destroyed leaves it alone).
  void onDestroy() override {
    if (instance.id() == id()) instance.reset();
  }

 protected:
  MonoSingleton() = default;

  /// The one T, empty until first asked for and again once its object is destroyed.
  inline static engine::Handle<T> instance;
};

template <class T>
std::string MonoSingleton<T>::SingletonName() {
  if constexpr (requires { T::kSingletonName; }) {
    return std::string(T::kSingletonName);
  } else {
    if (const engine::TypeInfo* info = engine::typeInfoOf<T>()) return info->name;
    // Only an unregistered class without a static name gets here: name it by what the
    // compiler knows rather than failing the lookup.
    engine::log::warn("singleton class {} is neither registered nor named; using its type id", typeid(T).name());
    return typeid(T).name();
  }
}

template <class T>
T* MonoSingleton<T>::Instances() {
  static_assert(std::is_base_of_v<MonoSingleton<T>, T>, "MonoSingleton<T>: T must derive from MonoSingleton<T>");
  if (T* existing = instance.get()) return existing;
  engine::World* world = engine::World::current();
  assert(world && "MonoSingleton<T>::Instances(): no world exists yet; create the World first");
  T* found = world->findObjectOfType<T>();
  if (!found) {
    engine::GameObject* go = world->createObject("Singleton of " + SingletonName());
    found = go->addComponent<T>();
  }
  // Set before Init: an Init that asks for its own manager must get this one, not recurse.
  instance = engine::Handle<T>(found);
  found->Init();
  // Init may have destroyed the manager; the handle then reads empty and the caller still
  // gets the object it asked for this frame (it reads as destroyed).
  return found;
}

}  // namespace game
