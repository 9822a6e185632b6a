/*
 * Connects a touchable's tap to the shared steps of an animated door. start fills the player and
 * DoorType handles that OpenDoor later passes on.
 */
#include "game/navigation/Main_OpenDoor_DB.hpp"

#include "game/navigation/DoorSteps.hpp"

namespace game {

void Main_OpenDoor_DB::declareFields(engine::Fields& f) {
  // This function hides the base's one, so the inherited fields must be declared explicitly.
  TouchItem::declareFields(f);
  f.field("openDoorName", &Main_OpenDoor_DB::openDoorName)
      .field("UAC", &Main_OpenDoor_DB::UAC)
      .field("doorType", &Main_OpenDoor_DB::doorType);
  f.method("OpenDoor", &Main_OpenDoor_DB::OpenDoor);
}

void Main_OpenDoor_DB::start() {
  UAC = engine::Handle<engine::AnimationPlayer>(door::FindDoorAnimation(*this));
  doorType = engine::Handle<DoorType>(door::TakeDoorType(*this));
  MyOnTouchClick.add(this, [this] { OpenDoor(); });
}

void Main_OpenDoor_DB::OpenDoor() { door::OpenAnimatedDoor(*this, doorType, UAC, openDoorName, true); }

DH_REGISTER_COMPONENT(Main_OpenDoor_DB);

}  // namespace game
