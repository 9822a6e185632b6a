/*
 * Makes the three door fields settable by name from the scene and registers the component.
 */
#include "game/navigation/DoorType.hpp"

namespace game {

void DoorType::declareFields(engine::Fields& f) {
  f.field("nextSceneNameType", &DoorType::nextSceneNameType)
      .field("isDoorOpen", &DoorType::isDoorOpen)
      .field("defaultIsOpen", &DoorType::defaultIsOpen);
}

DH_REGISTER_COMPONENT(DoorType);

}  // namespace game
