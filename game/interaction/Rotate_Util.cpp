/*
 * Turns its own object about local z from pointer events. Press and drag each work out an angle,
 * keep it in `z` and apply it to the present rotation, so turns add up.
 */
#include "game/interaction/Rotate_Util.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/interaction/CameraUtil.hpp"

namespace game {

namespace {
void TurnBy(engine::Transform& tf, float degrees) {
  tf.setLocalRotation(tf.localRotation() * engine::Quat::euler(0, 0, degrees));
}
}  // namespace

void Rotate_Util::declareFields(engine::Fields& f) { f.field("Speed", &Rotate_Util::Speed).field("z", &Rotate_Util::z); }

float Rotate_Util::MouseY(engine::Vec2 screenDelta) {
  // The distance carries no sign, so the next line takes it from the raw movement: 20 design
  // pixels down give -2.
  const float design = CameraUtil::DesignDistance({0, 0}, {0, screenDelta.y});
  return (screenDelta.y < 0 ? -design : design) * kAxisPerDesignPixel;
}

void Rotate_Util::onPointerDown(const engine::PointerEvent&) {
  z = world().time().deltaTime * Speed;
  TurnBy(transform(), z);
}

void Rotate_Util::onPointerDrag(const engine::PointerEvent& e) {
  z = -(MouseY(e.delta) * world().time().deltaTime * Speed);
  TurnBy(transform(), z);
}

DH_REGISTER_COMPONENT(Rotate_Util);

}  // namespace game
