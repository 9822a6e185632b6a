#pragma once
// A stool: stands at the depth of its own height (lower stools in front) and can re-stack
// what sits on it so that later children are drawn in front of earlier ones.

#include "engine/core/component.hpp"

namespace game {

class Stool : public engine::Component {
 public:
  void start() override;
  /// Child i goes to the stool's z - 0.01 i, keeping its x and y.
  void PutCharacter();
};

}  // namespace game
