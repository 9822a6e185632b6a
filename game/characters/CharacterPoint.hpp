#pragma once
// A remembered place of a character in a room: the point's own node gives the parent (the
// room, or a seat or bed), the position, scale and rotation; the fields keep what else the
// character wore there. Start places are put in rooms by hand; leaving a room makes one for
// every character standing in it. A point whose characterName is empty is spent.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"
#include "game/frame/CharacterFace.hpp"

namespace game {

class CharacterPoint : public engine::Component {
 public:
  /// Object name of the character this place belongs to; "" once used.
  std::string characterName;
  int sortingOrder = 0;
  CharacterFace face = CharacterFace::moren;
  engine::Quat body_Rotate{};
  engine::Quat LArm_Rotate{};
  engine::Quat RArm_Rotate{};
  engine::Quat LLeg_Rotate{};
  engine::Quat RLeg_Rotate{};
  /// Whether the body and title colliders were on (off while the character lay in bed).
  bool body_Coll = true;

  static void declareFields(engine::Fields& f);
};

}  // namespace game
