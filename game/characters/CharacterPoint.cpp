/*
 * Registers the remembered pose as named fields for the engine's reflection. There is no behaviour
 * here: the values are public and are read and written directly on the point.
 */
#include "game/characters/CharacterPoint.hpp"

namespace game {

void CharacterPoint::declareFields(engine::Fields& f) {
  f.field("characterName", &CharacterPoint::characterName)
      .field("sortingOrder", &CharacterPoint::sortingOrder)
      .field("face", &CharacterPoint::face)
      .field("body_Rotate", &CharacterPoint::body_Rotate)
      .field("LArm_Rotate", &CharacterPoint::LArm_Rotate)
      .field("RArm_Rotate", &CharacterPoint::RArm_Rotate)
      .field("LLeg_Rotate", &CharacterPoint::LLeg_Rotate)
      .field("RLeg_Rotate", &CharacterPoint::RLeg_Rotate)
      .field("body_Coll", &CharacterPoint::body_Coll);
}

DH_REGISTER_COMPONENT(CharacterPoint);

}  // namespace game
