#pragma once
// Where a character that walked through a door arrives: the marker lists the rooms it
// serves (the room the character came from) and the sorting order it gets there.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class CharacterThroughDoorPoint : public engine::Component {
 public:
  std::vector<SceneNameType> lastSceneName;
  int sortingOrder = 0;

  static void declareFields(engine::Fields& f);
};

}  // namespace game
