/*
 * Ties a particle system's emission rate to a toy being held. start finds the system and
 * subscribes to the toy's touch events, which then raise the rate or set it to zero.
 */
#include "game/interaction/DragEffect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/fixtures/Toys.hpp"

namespace game {

void DragEffect::declareFields(engine::Fields& f) { f.field("smoke_Part", &DragEffect::smoke_Part); }

void DragEffect::start() {
  if (!smoke_Part) smoke_Part = engine::Handle<engine::ParticleSystem>(gameObject().getComponentInChildren<engine::ParticleSystem>(true));
  // Only a warning: the touch handlers are still connected and check the handle each time, so they
  // do nothing while it is empty.
  if (!smoke_Part) engine::log::warn("{}: a drag effect without a particle system shows nothing", gameObject().path());
  Toys* toy = getComponent<Toys>();
  if (!toy) {
    engine::log::error("{}: a drag effect needs a Toys on its object", gameObject().path());
    return;
  }
  toy->MyOnTouchDown.add(this, [this] { OnTouchDown(); });
  toy->MyOnTouchUp.add(this, [this] { OnTouchUp(); });
}

void DragEffect::OnTouchDown() {
  engine::ParticleSystem* ps = smoke_Part.get();
  if (!ps) return;
  ps->gameObject().setActive(true);
  // Set before play, so a restarted system emits at 20 instead of the 0 left by the last release.
  ps->rateOverTime = kCarriedRate;
  // A system that had stopped (its one cycle over) starts emitting again.
  if (!ps->isEmitting()) ps->play();
}

void DragEffect::OnTouchUp() {
  if (engine::ParticleSystem* ps = smoke_Part.get()) ps->rateOverTime = 0;
}

DH_REGISTER_COMPONENT(DragEffect);

}  // namespace game
