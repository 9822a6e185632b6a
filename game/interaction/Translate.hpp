#pragma once
// A spinner: turns G by 3 degrees about z every frame (a windmill, a fan). Without G the
// object turns itself.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class Translate : public engine::Component {
 public:
  /// Degrees per frame.
  static constexpr float kDegreesPerFrame = 3.f;

  engine::Handle<engine::GameObject> G;
  float t = 0;

  static void declareFields(engine::Fields& f);
  void update() override;
};

}  // namespace game
