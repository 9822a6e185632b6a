/*
 * Lets the vessel's own add and remove events switch its 2D collider. The vessel is looked up once
 * at start, and without one nothing is wired.
 */
#include "game/interaction/StackGoods.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/interaction/Vessel.hpp"

namespace game {

namespace {
void EnableDropShape(Vessel& v, bool on) {
  if (auto* c = v.gameObject().getComponent<engine::Collider2D>()) c->setEnabled(on);
}
}  // namespace

void StackGoods::declareFields(engine::Fields& f) { f.field("vessel", &StackGoods::vessel); }

void StackGoods::start() {
  vessel = engine::Handle<Vessel>(gameObject().getComponentInChildren<Vessel>(true));
  Vessel* v = vessel.get();
  if (!v) {
    engine::log::error("{}: a stack holder without a Vessel on or below it", gameObject().path());
    return;
  }
  // Both listeners ask the handle again instead of keeping the pointer, because the vessel may be
  // gone by the time one is called.
  v->onChildAdded.add(this, [this](engine::Transform*) {
    if (Vessel* v = vessel.get()) EnableDropShape(*v, false);
  });
  v->onChildRemoved.add(this, [this](engine::Transform*) {
    if (Vessel* v = vessel.get()) EnableDropShape(*v, true);
  });
}

DH_REGISTER_COMPONENT(StackGoods);

}  // namespace game
