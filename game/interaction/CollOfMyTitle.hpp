#pragma once
// The title registry: which colliders carry each title, and which carry each food kind. The
// two tables live for the whole run (they are DontDestory's); this manager is the way in.
// Titles inside a character, food titles and door titles add their colliders while they are
// active and take them out when they become inactive. A key, once made, stays; a collider is
// never listed twice under a key, and entries whose collider has gone are dropped on the way.

#include <map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/FoodEnum.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/_MyTitleEnum.hpp"

namespace game {

class CollOfMyTitle : public MonoSingleton<CollOfMyTitle> {
 public:
  using CollList = std::vector<engine::Handle<engine::Collider>>;

  /// Colliders by title (DontDestory::AllTitleColl).
  static std::map<_MyTitleEnum, CollList>& AllTitleColl() { return DontDestory::AllTitleColl; }
  /// Colliders by food kind (DontDestory::AllFoodTitleColl).
  static std::map<FoodEnum, CollList>& AllFoodTitleColl() { return DontDestory::AllFoodTitleColl; }

  static void declareFields(engine::Fields& f);

  /// Lists `coll` under `title` (making the key), never twice.
  static void Add(_MyTitleEnum title, engine::Collider& coll);
  /// Takes `coll` out of the list of `title`; the key stays.
  static void Remove(_MyTitleEnum title, const engine::Collider& coll);
  /// Lists `coll` under the food kind `kind` (making the key), never twice.
  static void AddFood(FoodEnum kind, engine::Collider& coll);
  /// Takes `coll` out of the list of `kind`; the key stays.
  static void RemoveFood(FoodEnum kind, const engine::Collider& coll);
  /// The colliders under `title`; empty when the key was never made.
  static const CollList& Titles(_MyTitleEnum title);
  /// The colliders under the food kind `kind`; empty when the key was never made.
  static const CollList& Foods(FoodEnum kind);
};

}  // namespace game
