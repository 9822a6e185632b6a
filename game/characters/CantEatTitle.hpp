#pragma once
// The refusal list of a mouth: the food kinds it will not eat. A refused food neither counts
// as over the mouth while it is dragged nor can be eaten by it.

#include <algorithm>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "game/frame/FoodEnum.hpp"

namespace game {

class CantEatTitle : public engine::Component {
 public:
  /// Kinds this mouth refuses.
  std::vector<FoodEnum> CantEat;

  static void declareFields(engine::Fields& f);

  /// True when `kind` is in CantEat.
  bool Refuses(FoodEnum kind) const { return std::find(CantEat.begin(), CantEat.end(), kind) != CantEat.end(); }
};

}  // namespace game
