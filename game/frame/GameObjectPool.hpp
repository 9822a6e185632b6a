#pragma once
// The object pool: things the player makes again and again (combined food, clothes on the
// floor, photos, small effects) are switched off when given back and switched on again when
// asked for, instead of being made each time.
//
//   GameObject* dish = MonoSingleton<GameObjectPool>::Instances()->CreateObject(
//       tmpl->name(), tmpl, pos, Quat::identity(), plate);
//   ...
//   MonoSingleton<GameObjectPool>::Instances()->MyDestory(dish);   // never world.destroy()
//
// Objects are kept per key (chosen by the caller: a template's name, or a fixed key such as
// "picture"), in the order they were made. An object is free when its own active flag is
// off; one whose room is hidden is not free (only the room root is off). Every 30 s, from
// the moment the pool starts, the free objects are destroyed, so the pool holds no memory for
// things no longer used. An object destroyed by someone else anyway is dropped from its list
// (with a warning), never handed out.

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class GameObjectPool : public MonoSingleton<GameObjectPool> {
 public:
  /// Seconds between two cleaning passes (the first comes this long after the start).
  static constexpr float kCleanSeconds = 30.f;

  /// The objects made under each key, in the order they were made.
  std::map<std::string, std::vector<engine::Handle<engine::GameObject>>> cache;

  static void declareFields(engine::Fields& f);

  /// A free object of `key` switched on again, or a new copy of `go`: placed at `position`
  /// with rotation `quaternion` (world values) under `parent` (a root when null).
  engine::GameObject* CreateObject(const std::string& key, const engine::GameObject* go, engine::Vec3 position,
                                   engine::Quat quaternion, engine::Transform* parent);
  /// The same without a parent: a reused object keeps the parent it had, a new copy has none.
  engine::GameObject* CreateObject(const std::string& key, const engine::GameObject* go, engine::Vec3 position,
                                   engine::Quat quaternion);
  /// Gives an object back: switches it off.
  void MyDestory(engine::GameObject* destoryGo);
  /// The first free object of `key` in list order, or null.
  engine::GameObject* FindUsable(const std::string& key);
  /// Appends `go` to the list of `key` (making the list).
  void Add(const std::string& key, engine::GameObject* go);

  /// Begins the cleaning routine.
  void start() override;

 private:
  engine::Routine Cleaning();
  engine::GameObject* MakeCopy(const std::string& key, const engine::GameObject* go, engine::Vec3 position,
                               engine::Quat quaternion, engine::Transform* parent);
};

}  // namespace game
