#pragma once
// A door out of a room, drawn as two pictures, tapped through the touchable it is. The first
// tap of a closed door opens it with a sound; a tap on an open door switches back (to the
// room on top of the return stack, else to where the door leads).
//
// Each time any room is shown the door's open state returns to its DoorType's default, and
// each time its own room is shown its closed picture is back. So a door whose default is
// open walks through on the first tap after every room change, while still looking closed.
//
// Content: the object carries a DoorType, a 3D collider and this touchable; the pictures go
// in `openDoor`/`closeDoor` (either may be empty).

#include "engine/core/game_object.hpp"
#include "engine/core/reflect.hpp"
#include "game/frame/SceneNameType.hpp"
#include "game/interaction/TouchItem.hpp"
#include "game/navigation/DoorType.hpp"

namespace game {

class BackDoor : public TouchItem {
 public:
  /// The opened picture; may be empty.
  engine::Handle<engine::GameObject> openDoor;
  /// The closed picture; may be empty.
  engine::Handle<engine::GameObject> closeDoor;
  /// The DoorType on the same object, taken at start.
  engine::Handle<DoorType> doorType;
  /// The door's own room: the room shown when the door first woke.
  SceneNameType nowSceneName = SceneNameType::Apartment;

  static void declareFields(engine::Fields& f);

  /// Notes its room and listens to room changes from now on. A room wakes only when it is
  /// shown, so this comes before the first change that shows the door's room.
  void awake() override;
  /// Takes the DoorType and listens to the tap of the touchable.
  void start() override;

  /// A tap: opens a closed door, walks back through an open one.
  void ClickDoor();
  /// A room was shown: the default open state, and the closed picture in the door's room.
  void OnLoadSceneDone(SceneNameType nameType);
};

}  // namespace game
