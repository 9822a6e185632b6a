#pragma once
// A sorting group draws its object's renderers and everything below it as one unit: the unit
// takes the group's layer, order and distance among its neighbours, and inside it the
// renderers sort among themselves by the usual rules. Groups nest.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

class SortingGroup : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  static void declareFields(Fields& f);
};

}  // namespace engine
