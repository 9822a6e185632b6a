#pragma once
// A door into a room drawn by a skeletal animation: the first tap fades in its opening
// animation (once) with a sound, the next tap walks through it.
//
// Content: the object carries a DoorType, a 3D collider (the pick-up ray is a 3D ray) and
// this touchable; an Armature with an AnimationPlayer sits on it or below it, and
// `openDoorName` names the opening animation of that player.

#include <string>

#include "engine/anim/animation_player.hpp"
#include "engine/core/reflect.hpp"
#include "game/interaction/TouchItem.hpp"
#include "game/navigation/DoorType.hpp"

namespace game {

class Main_OpenDoor_DB : public TouchItem {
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

  /// A tap: opens a closed door, walks through an open one.
  void OpenDoor();
};

}  // namespace game
