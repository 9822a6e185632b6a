#pragma once
// Marks a CharacterPoint placed in a room by hand (a character's start place): when the
// room is first woken, the point joins the room's list in MyGlobal.characterPoints, where
// the characters look for it as the room is shown.

#include "engine/core/component.hpp"

namespace game {

class CharacterPoint_Default : public engine::Component {
 public:
  void awake() override;
};

}  // namespace game
