/*
 * Runs after the frame's updates and places the object where FollowPosition puts it for the
 * target's current x.
 */
#include "game/interaction/CameTaget.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

void CameTaget::declareFields(engine::Fields& f) {
  f.field("Target", &CameTaget::Target).field("offset", &CameTaget::offset);
}

engine::Vec3 CameTaget::FollowPosition(float targetX, float ownY) const {
  // Inside the strip z is offset.z alone, since the sum starts from 0. With no offset, a target at
  // x 100 gives x 89.35.
  const engine::Vec3 p = engine::Vec3{targetX, ownY, 0} + offset;
  if (p.x <= kMinX) return {kMinX, 0, -10};
  if (p.x >= kMaxX) return {kMaxX, 0, -10};
  return p;
}

void CameTaget::lateUpdate() {
  engine::GameObject* target = Target.get();
  if (!target) {
    if (!warned_) engine::log::warn("CameTaget {}: no target to follow", gameObject().path());
    warned_ = true;
    return;
  }
  // Re-arms the warning, so a target lost again is logged once more.
  warned_ = false;
  transform().setPosition(FollowPosition(target->transform().position().x, transform().position().y));
}

DH_REGISTER_COMPONENT(CameTaget);

}  // namespace game
