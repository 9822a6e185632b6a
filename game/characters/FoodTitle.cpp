/*
 * Keeps the food registry in step with this component: enabling lists the object's colliders under
 * its kind, disabling takes them out.
 */
#include "game/characters/FoodTitle.hpp"

#include "engine/core/game_object.hpp"
#include "game/interaction/CollOfMyTitle.hpp"

namespace game {

void FoodTitle::declareFields(engine::Fields& f) {
  f.field("foodType", &FoodTitle::foodType).field("canComplate", &FoodTitle::canComplate);
}

void FoodTitle::onEnable() { RegisterColliders(); }

void FoodTitle::onDisable() { UnregisterColliders(); }

void FoodTitle::RegisterColliders() {
  // Removal goes by this copy, so a changed foodType takes effect only at the next registration.
  registeredType_ = foodType;
  for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) CollOfMyTitle::AddFood(foodType, *c);
}

void FoodTitle::UnregisterColliders() {
  for (engine::Collider* c : gameObject().getComponents<engine::Collider>())
    CollOfMyTitle::RemoveFood(registeredType_, *c);
}

DH_REGISTER_COMPONENT(FoodTitle);

}  // namespace game
