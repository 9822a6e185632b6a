#pragma once
// A character's face. Each value's name is also the name of the face animation that shows it,
// so the names are data and must not change.

#include "engine/core/enum.hpp"

namespace game {

/// Neutral, smiling, eating, sleeping.
DH_ENUM(CharacterFace, moren = 0, xiao = 1, chi = 2, shuijiao = 3)

}  // namespace game
