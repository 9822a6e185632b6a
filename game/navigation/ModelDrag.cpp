/*
 * Moves the object by pointer events, with isClick and finger_ recording who holds it. A press
 * claims the finger, drags from that finger alone move the object, and its lift or a disable gives
 * it up.
 */
#include "game/navigation/ModelDrag.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/interaction/CameraUtil.hpp"

namespace game {

void ModelDrag::declareFields(engine::Fields& f) {
  f.field("dimensionality", &ModelDrag::dimensionality)
      .field("box2D", &ModelDrag::box2D)
      .field("box", &ModelDrag::box)
      .field("isClick", &ModelDrag::isClick)
      .field("offset", &ModelDrag::offset);
}

void ModelDrag::start() {
  engine::BoxCollider2D* flat = getComponent<engine::BoxCollider2D>();
  engine::BoxCollider* body = getComponent<engine::BoxCollider>();
  // The other kind is removed even when the right box is already there.
  if (dimensionality == Dimensionality::_2D) {
    if (body) world().destroy(body);
    body = nullptr;
    if (!flat) flat = gameObject().addComponent<engine::BoxCollider2D>();
  } else {
    if (flat) world().destroy(flat);
    flat = nullptr;
    if (!body) body = gameObject().addComponent<engine::BoxCollider>();
  }
  box2D = engine::Handle<engine::BoxCollider2D>(flat);
  box = engine::Handle<engine::BoxCollider>(body);
}

void ModelDrag::onPointerDown(const engine::PointerEvent& e) {
  if (isClick) return;  // already held by another finger
  isClick = true;
  finger_ = e.fingerId;
}

void ModelDrag::onPointerDrag(const engine::PointerEvent& e) {
  if (!isClick || e.fingerId != finger_) return;
  // Projected at the object's own depth: a finger at world (3, 4) with offset (0, 1) puts an
  // object at z 5 to (3, 5, 5). The z of offset is not used.
  const engine::Vec3 p = CameraUtil::MainScreenToWorld(e.screenPosition, transform().position().z);
  transform().setPosition({p.x + offset.x, p.y + offset.y, transform().position().z});
}

void ModelDrag::onPointerUp(const engine::PointerEvent& e) {
  if (e.fingerId != finger_) return;
  isClick = false;
  finger_ = -1;
}

// Without this, a drag cut short by disabling would leave isClick set and block the next press.
void ModelDrag::onDisable() {
  isClick = false;
  finger_ = -1;
}

DH_REGISTER_COMPONENT(ModelDrag);

}  // namespace game
