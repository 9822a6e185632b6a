#pragma once
// Whether a model drag uses a 2D or a 3D box.

#include "engine/core/enum.hpp"

namespace game {

DH_ENUM(Dimensionality, _2D = 0, _3D = 1)

}  // namespace game
