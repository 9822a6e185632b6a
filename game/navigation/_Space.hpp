#pragma once
// Whether a model button is hit as a flat 2D shape or as a 3D body.

#include "engine/core/enum.hpp"

namespace game {

DH_ENUM(_Space, _2D = 0, _3D = 1)

}  // namespace game
