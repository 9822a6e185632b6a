#pragma once
// A door out of a room drawn by a skeletal animation: the first tap fades in its opening
// animation (once) with a sound, the next tap switches back (to the room on top of the
// return stack, else to where the door leads). Once open it stays open.
//
// Content: as Main_OpenDoor_DB (DoorType, 3D collider, an AnimationPlayer on it or below
// it, `openDoorName`).

#include <string>

#include "engine/anim/animation_player.hpp"
#include "engine/core/reflect.hpp"
#include "game/interaction/TouchItem.hpp"
#include "game/navigation/DoorType.hpp"

namespace game {

class BackDoor_DB : public TouchItem {
 public:
  /// The opening animation.
  std::string openDoorName;
  /// The first animation player on the door or among its children, taken at start.
  engine::Handle<engine::AnimationPlayer> UAC;
  /// The DoorType on the same object, taken at start.
  engine::Handle<DoorType> doorType;

  static void declareFields(engine::Fields& f);

  /// Takes the player and the DoorType, and listens to the tap of the touchable.
  void start() override;

  /// A tap: opens a closed door, walks back through an open one.
  void OpenDoor();
};

}  // namespace game
