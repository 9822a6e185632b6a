#pragma once
// An effect shown while a vessel holds something (steam over a full bowl, bubbles in a
// filled tub): on while anything is in, off when the last thing has been taken out.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class Vessel;

class EffectVessel : public engine::Component {
 public:
  /// The effect object.
  engine::Handle<engine::GameObject> effect_Obj;
  /// The vessel on the same object.
  engine::Handle<Vessel> vessel;

  static void declareFields(engine::Fields& f);

  /// Finds the vessel and listens to it.
  void start() override;
};

}  // namespace game
