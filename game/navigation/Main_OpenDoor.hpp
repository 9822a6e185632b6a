#pragma once
// A door into a room, drawn as two pictures (opened and closed), tapped through the world
// button on its own object. The first tap opens it with a sound; the next tap walks through
// it, pushing the room left onto the return stack.
//
// Content: the object carries a DoorType, a MyCollButton (with a collider; the button adds a
// 2D box when there is none) and optionally the two pictures, set in `openDoor`/`closeDoor`.

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflect.hpp"
#include "game/navigation/DoorType.hpp"

namespace game {

class Main_OpenDoor : public engine::Component {
 public:
  /// The opened picture; may be empty.
  engine::Handle<engine::GameObject> openDoor;
  /// The closed picture; may be empty.
  engine::Handle<engine::GameObject> closeDoor;
  /// The DoorType on the same object, taken at start.
  engine::Handle<DoorType> doorType;

  static void declareFields(engine::Fields& f);

  /// Takes the DoorType and listens to the world button's clicks (a button is added, with a
  /// logged warning, when the content forgot it).
  void start() override;

  /// A tap: opens a closed door, walks through an open one.
  void ClickDoor();
};

}  // namespace game
