/*
 * Turns an object a fixed step about z in each update. The step does not scale with frame time: 60
 * updates turn it 180 degrees.
 */
#include "game/interaction/Translate.hpp"

#include "engine/core/game_object.hpp"

namespace game {

void Translate::declareFields(engine::Fields& f) { f.field("G", &Translate::G).field("t", &Translate::t); }

void Translate::update() {
  t = kDegreesPerFrame;
  engine::GameObject* target = G.get();
  engine::Transform& tf = target ? target->transform() : transform();
  tf.setLocalRotation(tf.localRotation() * engine::Quat::euler(0, 0, t));
}

DH_REGISTER_COMPONENT(Translate);

}  // namespace game
