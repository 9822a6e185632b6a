#pragma once
// The kind tag of a food. Every food object and every food template carries one; while it is
// active its colliders are listed under its kind in DontDestory::AllFoodTitleColl, where
// combining looks for partner foods.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "game/frame/FoodEnum.hpp"

namespace game {

class FoodTitle : public engine::Component {
 public:
  /// The kind of this food.
  FoodEnum foodType = FoodEnum::other;
  /// Whether the food may take part in combining.
  bool canComplate = true;

  static void declareFields(engine::Fields& f);

  /// Lists the object's colliders under foodType.
  void onEnable() override;
  /// Takes them out again.
  void onDisable() override;

  /// Adds every collider of this object to the food registry under foodType (never twice).
  void RegisterColliders();
  /// Removes every collider of this object from the food registry.
  void UnregisterColliders();

 private:
  // The kind the colliders were listed under (foodType may be changed while listed).
  FoodEnum registeredType_ = FoodEnum::other;
};

}  // namespace game
