#pragma once
// What every door of the house knows about itself: where it leads, whether it is open now,
// and (for the doors that lead back out of a room) the state it returns to whenever a room
// is shown. All three are set in the scene; the door behaviours and a character dropped on
// an open door read them.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class DoorType : public engine::Component {
 public:
  /// The room the door leads to.
  SceneNameType nextSceneNameType = SceneNameType::Apartment;
  /// The door is open now: the next tap (or a character dropped on it) goes through.
  bool isDoorOpen = false;
  /// The open state a back door takes again each time a room is shown.
  bool defaultIsOpen = false;

  static void declareFields(engine::Fields& f);
};

}  // namespace game
