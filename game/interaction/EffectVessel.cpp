/*
 * Switches effect_Obj from the vessel's child events, which start() subscribes to; until the first
 * event the effect keeps the state it already had.
 */
#include "game/interaction/EffectVessel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/interaction/Vessel.hpp"

namespace game {

void EffectVessel::declareFields(engine::Fields& f) {
  f.field("effect_Obj", &EffectVessel::effect_Obj).field("vessel", &EffectVessel::vessel);
}

void EffectVessel::start() {
  if (!vessel) vessel = getComponent<Vessel>();
  Vessel* v = vessel.get();
  if (!v) {
    engine::log::warn("{}: an occupied effect without a vessel never shows", gameObject().path());
    return;
  }
  v->onChildAdded.add(this, [this](engine::Transform*) {
    if (engine::GameObject* e = effect_Obj.get()) e->setActive(true);
  });
  v->onChildRemoved.add(this, [this](engine::Transform*) {
    engine::GameObject* e = effect_Obj.get();
    Vessel* v2 = vessel.get();
    // Goods::LeaveHolder() lowers itemCount before raising the event, so taking the last thing out
    // reads 0 here.
    if (e && v2) e->setActive(v2->itemCount > 0);
  });
}

DH_REGISTER_COMPONENT(EffectVessel);

}  // namespace game
