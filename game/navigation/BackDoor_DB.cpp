/*
 * Connects a tap to door::OpenAnimatedDoor, handing it the DoorType and animation player that
 * start looked up. The class listens to no room event, so nothing in it sets isDoorOpen back to
 * the default.
 */
#include "game/navigation/BackDoor_DB.hpp"

#include "game/navigation/DoorSteps.hpp"

namespace game {

void BackDoor_DB::declareFields(engine::Fields& f) {
  TouchItem::declareFields(f);
  f.field("openDoorName", &BackDoor_DB::openDoorName)
      .field("UAC", &BackDoor_DB::UAC)
      .field("doorType", &BackDoor_DB::doorType);
  f.method("OpenDoor", &BackDoor_DB::OpenDoor);
}

void BackDoor_DB::start() {
  UAC = engine::Handle<engine::AnimationPlayer>(door::FindDoorAnimation(*this));
  doorType = engine::Handle<DoorType>(door::TakeDoorType(*this));
  MyOnTouchClick.add(this, [this] { OpenDoor(); });
}

void BackDoor_DB::OpenDoor() { door::OpenAnimatedDoor(*this, doorType, UAC, openDoorName, false); }

DH_REGISTER_COMPONENT(BackDoor_DB);

}  // namespace game
