#pragma once
// A list of named hooks on one object. An animation (or a scene listener) asks for a name
// and every hook of that name runs, in list order. Entries without a name never run.

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "game/characters/AnimationAction.hpp"

namespace game {

class AnimationActions : public engine::Component {
 public:
  std::vector<AnimationAction> events;

  static void declareFields(engine::Fields& f);

  /// Raises the actionEvent of every entry named `name`, in list order.
  void InvokeAnimationAction(const std::string& name);
};

}  // namespace game
