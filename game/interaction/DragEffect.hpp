#pragma once
// Smoke (or sparkles) behind a toy while it is carried: picked up, the toy's particle system
// is switched on and emits 20 a second; let go, it emits no more and what is there fades
// out by itself.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/render/particle_system.hpp"
#include "game/audio/AudioSourceItem.hpp"

namespace game {

class DragEffect : public engine::Component {
 public:
  /// Particles a second while carried.
  static constexpr float kCarriedRate = 20.f;

  /// The smoke (editor-set; else the first particle system below the object).
  engine::Handle<engine::ParticleSystem> smoke_Part;
  /// Kept for the scene's sake; nothing plays on it.
  SoundHandle sourceItem;

  static void declareFields(engine::Fields& f);

  /// Listens to the Toys on the same object.
  void start() override;
  void OnTouchDown();
  void OnTouchUp();
};

}  // namespace game
