/*
 * Connects a world button to the shared steps of a picture door. start looks up the DoorType and
 * hooks ClickDoor to the button, and a click hands the door's handles to ClickPictureDoor.
 */
#include "game/navigation/Main_OpenDoor.hpp"

#include "engine/core/log.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/navigation/DoorSteps.hpp"

namespace game {

void Main_OpenDoor::declareFields(engine::Fields& f) {
  f.field("openDoor", &Main_OpenDoor::openDoor)
      .field("closeDoor", &Main_OpenDoor::closeDoor)
      .field("doorType", &Main_OpenDoor::doorType);
  f.method("ClickDoor", &Main_OpenDoor::ClickDoor);
}

void Main_OpenDoor::start() {
  doorType = engine::Handle<DoorType>(door::TakeDoorType(*this));
  MyCollButton* button = gameObject().getComponent<MyCollButton>();
  if (!button) {
    // A door that cannot be tapped strands the child in the hub; give it the button.
    engine::log::warn("door {}: no MyCollButton on the door's object; one is added", gameObject().path());
    button = gameObject().addComponent<MyCollButton>();
  }
  button->OnMouseClick.add(this, [this] { ClickDoor(); });
}

// The final true means forward. doorType goes by non-const reference, so the shared step can renew
// the handle kept here.
void Main_OpenDoor::ClickDoor() { door::ClickPictureDoor(*this, doorType, openDoor, closeDoor, true); }

DH_REGISTER_COMPONENT(Main_OpenDoor);

}  // namespace game
