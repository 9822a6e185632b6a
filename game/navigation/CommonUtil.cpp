/*
 * Tells whether the pointer went down on a sprite in this frame. SpriteBtn combines the other two:
 * PointerWorld gives the world point and SpriteContains tests it against the sprite's bounds.
 */
#include "game/navigation/CommonUtil.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/interaction/CameraUtil.hpp"

namespace game {

engine::Vec3 CommonUtil::PointerWorld(const engine::World& world, float z) {
  const engine::Input& input = const_cast<engine::World&>(world).service<engine::Input>();  // read only
  return CameraUtil::MainScreenToWorld(input.pointerPosition(), z);
}

bool CommonUtil::SpriteContains(const engine::SpriteRenderer& sr, engine::Vec2 point) {
  if (!sr.getSprite()) return false;
  return sr.bounds().contains2D(point);
}

bool CommonUtil::SpriteBtn(const engine::SpriteRenderer* sr) {
  if (!sr) {
    engine::log::error("你调用了精灵按钮，但是精灵参数为空，请检查，你是否传进了一个空的SpriteRender组件");
    return false;
  }
  engine::World& world = sr->gameObject().world();
  if (!world.service<engine::Input>().pointerWentDown()) return false;
  // The sprite's own depth matters under a perspective camera, where one screen point maps to a
  // different x and y at each z.
  const float z = sr->transform().position().z;
  const engine::Vec3 p = PointerWorld(world, z);
  return SpriteContains(*sr, {p.x, p.y});
}

}  // namespace game
