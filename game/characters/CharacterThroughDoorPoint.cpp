/*
 * Registers the marker's room list and sorting order for reflection; the component holds data
 * only.
 */
#include "game/characters/CharacterThroughDoorPoint.hpp"

namespace game {

void CharacterThroughDoorPoint::declareFields(engine::Fields& f) {
  f.field("lastSceneName", &CharacterThroughDoorPoint::lastSceneName).field("sortingOrder", &CharacterThroughDoorPoint::sortingOrder);
}

DH_REGISTER_COMPONENT(CharacterThroughDoorPoint);

}  // namespace game
