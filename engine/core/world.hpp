#pragma once
// [SECTION] index
//   1. Scenes and scene building
//   2. The world: objects, frame, queries
//
// The world owns every object. One frame runs in this order:
//   time → Input systems (read input, route pointer presses and releases) → start for
//   components enabled since the last frame → update → routines → Tween systems →
//   lateUpdate → Draw systems → end-of-frame routines → destroyed objects removed.
// The tree may change from any hook; every loop works on a snapshot or a guarded index.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"

namespace engine {

// ============================================================================
// 1. Scenes
// ============================================================================

/// An engine scene: a named set of root objects.
class Scene {
 public:
  const std::string& name() const { return name_; }
  /// Root objects that are not destroyed, in order.
  std::vector<GameObject*> roots() const;
  bool isLoaded() const { return loaded_; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  std::vector<GameObject*> roots_;
  bool loaded_ = true;
};

/// Builds the dormant object tree of a scene, a little at a time. The world activates the
/// roots once building is done (and, for a background load, activation is allowed).
class SceneBuilder {
 public:
  virtual ~SceneBuilder() = default;
  /// Does a slice of the work; returns true when building is complete (or failed).
  virtual bool step(World& world) = 0;
  /// 0..1 while building.
  virtual float progress() const = 0;
  /// Non-empty when building failed; the message names file, JSON path and problem.
  virtual const std::string& error() const = 0;
  /// The dormant roots, in order; ownership stays with the world.
  virtual std::vector<GameObject*> takeRoots() = 0;
};

/// Makes a builder for a scene name, or null when it does not know the name.
using SceneProvider = std::function<std::unique_ptr<SceneBuilder>(const std::string& name)>;

/// A scene loading in the background.
class AsyncOperation {
 public:
  /// 0..0.9 while building, 0.9 while activation is held back, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// While false the built scene waits, fully built, before replacing the current one.
  bool allowSceneActivation = true;
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return name_; }
  /// Raised once, after the new scene has been activated.
  Event<> completed;

 private:
  friend class World;
  std::string name_;
  std::unique_ptr<SceneBuilder> builder_;
  float progress_ = 0;
  bool built_ = false;
  bool done_ = false;
  std::string error_;
  std::vector<GameObject*> roots_;
};

// ============================================================================
// 2. The world
// ============================================================================

enum class Phase { Input, Tweens, Draw };

/// Per-world state of an engine module (the tween runner, the physics index, the renderer).
/// Made on first use by World::service<T>(), constructed with the world, destroyed after
/// every object of the world is gone.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world that game code talks to (the most recently created one still alive).
  static World* current();

  // ---- objects ----
  /// A new active object under `parent` (a root of the active scene when null).
  GameObject* createObject(std::string name = "GameObject", GameObject* parent = nullptr);
  /// A dormant root: a template tree or a scene under construction. Never awakened.
  GameObject* createDormantRoot(std::string name);
  /// Marks an object (with its subtree) or a component destroyed now; removes it at the end
  /// of the frame. Destroying twice does nothing.
  void destroy(Object* obj);
  /// Copies an object tree with every component and declared field; references that point
  /// inside the copied tree are remapped to the copy. The copy is active unless the source
  /// root's own flag is off.
  GameObject* instantiate(const GameObject& source, GameObject* parent = nullptr, bool worldPositionStays = false);
  /// A copy as instantiate() makes it, but left dormant (a new dormant root).
  GameObject* cloneDormant(const GameObject& source);
  /// Moves a dormant root into the active scene (or under `parent`) and activates it.
  void adopt(GameObject* dormantRoot, GameObject* parent = nullptr);
  /// The root of `go` survives the loading of another scene.
  void dontDestroyOnLoad(GameObject* go);

  // ---- scenes ----
  Scene& activeScene() { return *active_; }
  /// Every loaded scene: the active one, then the one of survivors.
  std::vector<Scene*> loadedScenes();
  void addSceneProvider(SceneProvider p) { providers_.push_back(std::move(p)); }
  /// Replaces the current scene at once. Returns an error text on failure (the current scene
  /// is then kept).
  std::string loadScene(const std::string& name);
  /// Builds the scene over several frames, then replaces the current one.
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);

  // ---- frame ----
  /// Runs one frame. `realDelta` is the real time that passed; with a fixed step set, the
  /// game advances by that step instead.
  void step(float realDelta);
  void setFixedDelta(float dt) { fixedDelta_ = dt; }
  float fixedDelta() const { return fixedDelta_; }
  /// Caps a long frame (a stall) so that the game does not leap.
  void setMaxDelta(float dt) { maxDelta_ = dt; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }
  /// Adds a system function to a phase of every frame; returns its connection.
  Connection addSystem(Phase phase, std::function<void(World&)> fn);
  void removeSystem(Phase phase, Connection c);
  /// Replaces the real-time clock (seconds since start); used when no fixed step is set.
  void setRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }
  /// True while step() runs.
  bool inFrame() const { return inFrame_; }
  /// Calls onApplicationPause / onApplicationQuit on every active component.
  void notifyPause(bool paused);
  void notifyQuit();

  // ---- services ----
  /// The world's T, made (as T(World&)) on first use.
  template <class T> T& service() {
    static_assert(std::is_base_of_v<WorldService, T>, "service<T>: T must derive from WorldService");
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto p = std::make_unique<T>(*this);
    T& ref = *p;
    services_.emplace(std::type_index(typeid(T)), std::move(p));
    serviceOrder_.push_back(std::type_index(typeid(T)));
    return ref;
  }
  /// The world's T if it was made, else null.
  template <class T> T* findService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // ---- queries ----
  /// The first active and enabled component of type T among the loaded scenes.
  template <class T> T* findObjectOfType(bool includeInactive = false);
  template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false);
  /// The first object with this name among the roots, or a path "root/child".
  GameObject* find(std::string_view path);
  /// Calls fn for every object of the loaded scenes, depth-first in order.
  void forEachObject(const std::function<void(GameObject&)>& fn, bool includeDormant = false);
  size_t objectCount() const { return objects_.size(); }

  // ---- used by GameObject, Transform and Component ----
  void onComponentAdded(Component* c);
  void onActiveChanged(GameObject* go);
  void onEnabledChanged(Component* c);
  void onParentChanged(GameObject* go, Scene* oldScene);

 private:
  friend class Transform;
  friend class GameObject;
  void activate(Component* c);
  void deactivate(Component* c);
  void addToUpdateLists(Component* c);
  void removeFromUpdateLists(Component* c);
  void runStarts();
  void compactUpdateLists();
  void forget(Component* c);
  std::unique_ptr<SceneBuilder> makeBuilder(const std::string& name);
  void runUpdates(std::vector<Component*>& list, bool late);
  void flushDestroyed();
  void destroyNow(GameObject* go);
  void collectSubtree(GameObject* go, std::vector<GameObject*>& out);
  void stepAsyncLoads();
  bool activateBuilt(std::vector<GameObject*> roots, const std::string& name);
  void unloadCurrent();
  GameObject* cloneTree(const GameObject& src, GameObject* parent, CloneContext& cc,
                        std::vector<std::pair<Component*, const Component*>>& pairs);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* survivors_ = nullptr;
  std::vector<GameObject*> dormantRoots_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  std::vector<Object*> pendingDestroy_;
  std::vector<SceneProvider> providers_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  Event<World&> systems_[3];
  RoutineScheduler routines_;
  Time time_;
  Random random_;
  float fixedDelta_ = 0;
  float maxDelta_ = 0.25f;
  World* previous_ = nullptr;
  double realStart_ = 0;
  std::function<double()> realClock_;
  bool inFrame_ = false;
  size_t holes_ = 0;
  struct PendingSwap {
    std::vector<GameObject*> roots;
    std::string name;
  };
  std::unique_ptr<PendingSwap> pendingSwap_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<std::type_index> serviceOrder_;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) {
  T* found = nullptr;
  forEachObject([&](GameObject& go) {
    if (found || (!includeInactive && !go.activeInHierarchy())) return;
    for (T* c : go.getComponents<T>()) {
      if (includeInactive || c->enabled()) {
        found = c;
        return;
      }
    }
  });
  return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  forEachObject([&](GameObject& go) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (T* c : go.getComponents<T>())
      if (includeInactive || c->enabled()) out.push_back(c);
  });
  return out;
}

}  // namespace engine
