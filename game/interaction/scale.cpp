/*
 * Bounces Value between two limits and applies it as a uniform local scale.
 */
#include "game/interaction/scale.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

void scale::declareFields(engine::Fields& f) {
  f.field("Value", &scale::Value)
      .field("time", &scale::time)
      .field("is_scale", &scale::is_scale)
      .field("speed", &scale::speed)
      .field("id", &scale::id)
      .field("scaletiem", &scale::scaletiem);
}

void scale::update() {
  const float dt = world().time().deltaTime;
  time += dt;
  if (time < scaletiem) return;
  // The limits are tested before the step, so Value can pass one by a single step before turning.
  // At speed 0.6 the 0.15 span takes about 0.25 s.
  if (Value >= 1) {
    is_scale = true;
  } else if (Value <= kSmallest) {
    is_scale = false;
  }
  Value += is_scale ? -dt * speed : dt * speed;
  ++id;
  transform().setLocalScale({Value, Value, Value});
}

DH_REGISTER_COMPONENT(scale);

}  // namespace game
