#pragma once
// A self-destruct timer for effects: the object removes itself once `tiem` seconds of game
// time have passed.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class Destroy : public engine::Component {
 public:
  /// Seconds left before the object is removed (set in the editor).
  float tiem = 0;

  static void declareFields(engine::Fields& f);
  void update() override;
};

}  // namespace game
