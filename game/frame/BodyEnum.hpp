#pragma once
// The five clothes pieces. Each name is also the name of the character's sprite renderer that
// shows the piece and a key of the clothes-position document.

#include "engine/core/enum.hpp"

namespace game {

/// Left arm, body, right arm, left leg, right leg.
DH_ENUM(BodyEnum, CLArm = 0, CBody = 1, CRArm = 2, CLLeg = 3, CRLeg = 4)

}  // namespace game
