/*
 * Steps an object straight towards a target whose position is read afresh each frame, so a moving
 * one is still followed.
 */
#include "game/interaction/Move_Star.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

void Move_Star::declareFields(engine::Fields& f) {
  f.field("speed", &Move_Star::speed)
      .field("target_Tf", &Move_Star::target_Tf)
      .field("finishedDis", &Move_Star::finishedDis)
      .field("canMove", &Move_Star::canMove);
}

void Move_Star::update() {
  if (!canMove) return;
  engine::GameObject* target = target_Tf.get();
  if (!target) return;  // nothing to fly to (yet)
  engine::Transform& tf = transform();
  const engine::Vec3 from = tf.position(), to = target->transform().position();
  const engine::Vec3 d = to - from;
  const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float step = speed * world().time().deltaTime;
  // Lands exactly on the target instead of overshooting, and never divides by a zero distance. At
  // speed 20 a 0.05 s frame steps 1 unit: from 4 away, a quarter of the way.
  tf.setPosition(dist <= step || dist <= 0 ? to : from + d * (step / dist));
  const engine::Vec3 left = to - tf.position();
  // Strictly less: a finishedDis of 0 would never finish.
  if (std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z) < finishedDis) {
    // Cleared before the event, so a listener can set it again for another flight.
    canMove = false;
    onMoveFinished.raise();
  }
}

DH_REGISTER_COMPONENT(Move_Star);

}  // namespace game
