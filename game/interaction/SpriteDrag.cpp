/*
 * Polls the pointer every frame instead of taking touch events. A press inside the sprite's bounds
 * sets `isDrag`, and while that is set the object is put at the pointer's world point plus
 * `offset`.
 */
#include "game/interaction/SpriteDrag.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/interaction/CameraUtil.hpp"

namespace game {

void SpriteDrag::declareFields(engine::Fields& f) {
  f.field("SR", &SpriteDrag::SR).field("isDrag", &SpriteDrag::isDrag).field("offset", &SpriteDrag::offset);
}

void SpriteDrag::start() {
  SR = engine::Handle<engine::SpriteRenderer>(getComponent<engine::SpriteRenderer>());
  if (!SR) engine::log::warn("{}: a sprite drag without a sprite renderer cannot be taken", gameObject().path());
}

void SpriteDrag::update() {
  const engine::Input& input = world().service<engine::Input>();
  const engine::Vec3 w = CameraUtil::MainScreenToWorld(input.pointerPosition(), 0);
  const engine::Vec2 p{w.x, w.y};
  if (input.pointerWentDown()) {
    engine::log::debug("{}: pointer down at ({}, {})", gameObject().path(), p.x, p.y);
    // Only the frame of the press tests the bounds, so a pointer that slides onto the sprite later
    // does not take it.
    if (engine::SpriteRenderer* sr = SR.get(); sr && sr->bounds().contains2D(p)) isDrag = true;
  }
  // Runs before the lift is handled, so the last frame still carries the sprite to where the
  // pointer left.
  if (isDrag) transform().setPosition({p.x + offset.x, p.y + offset.y, 0});
  if (input.pointerWentUp()) isDrag = false;
}

DH_REGISTER_COMPONENT(SpriteDrag);

}  // namespace game
