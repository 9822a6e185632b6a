#pragma once
// The steps every door shares, whatever drives its tap (a world button or a touchable) and
// whichever way it leads: finding its DoorType, the picture door's tap and the animated
// door's tap. Kept here once so the forward and the back doors cannot drift apart.

#include <string>

#include "engine/anim/animation_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "game/navigation/DoorType.hpp"

namespace game::door {

/// Seconds the opening animation of an animated door takes to blend in over what it showed.
inline constexpr float kOpenFadeSeconds = 0.2f;

/// The DoorType on the door's own object, or null (logged: the door then does nothing).
DoorType* TakeDoorType(const engine::Component& door);

/// The door's DoorType: the one kept in `field` while it lives, else the one on the object
/// (kept from then on). Null, logged, when there is none.
DoorType* DoorTypeOf(const engine::Component& door, engine::Handle<DoorType>& field);

/// A tap on a door of two pictures. The opened picture shows; an open door switches rooms
/// (forward when `inOrOut`), a closed one opens with its sound and hides its closed picture.
void ClickPictureDoor(const engine::Component& door, engine::Handle<DoorType>& doorType,
                      const engine::Handle<engine::GameObject>& openDoor,
                      const engine::Handle<engine::GameObject>& closeDoor, bool inOrOut);

/// A tap on a door drawn by an animation player. An open door switches rooms; a closed one
/// fades in `openDoorName` once on `uac` and sounds. Either way it is open afterwards.
void OpenAnimatedDoor(const engine::Component& door, engine::Handle<DoorType>& doorType,
                      const engine::Handle<engine::AnimationPlayer>& uac, const std::string& openDoorName,
                      bool inOrOut);

/// The first animation player on the door's object or below it, or null (logged).
engine::AnimationPlayer* FindDoorAnimation(const engine::Component& door);

}  // namespace game::door
