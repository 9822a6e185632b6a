#pragma once
// A tap effect: each tap on the object's MyCollButton puts a pooled copy of `effect` at
// `createPoint` (or, without one, where the finger tapped). The copy has no parent; it gives
// itself back (a particle system that switches itself off when it is over, or a self-ending
// effect).

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class ClickToCreateEffect : public engine::Component {
 public:
  /// The effect to copy (editor-set): an object of the scene, usually switched off.
  engine::Handle<engine::GameObject> effect;
  /// A template path used when effect is not set.
  std::string effect_Template;
  /// Where the effect appears; empty: at the tap.
  engine::Handle<engine::GameObject> createPoint;

  static void declareFields(engine::Fields& f);

  void start() override;
  /// Puts one effect in; returns it (null when there is nothing to copy).
  engine::GameObject* CreateEffect();
};

}  // namespace game
