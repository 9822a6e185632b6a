#pragma once
// Small tests the widgets share.

#include "engine/core/math.hpp"

namespace engine {
class SpriteRenderer;
class World;
}  // namespace engine

namespace game {

class CommonUtil {
 public:
  /// The press test of a sprite button: the primary touch went down in this frame and its
  /// world point, at the sprite's depth, lies inside the sprite's bounds. With no sprite
  /// renderer it writes an error and is false.
  static bool SpriteBtn(const engine::SpriteRenderer* sr);
  /// Whether a world point (x, y) lies inside the sprite's bounds; false without a sprite.
  static bool SpriteContains(const engine::SpriteRenderer& sr, engine::Vec2 point);
  /// The primary touch's world point at depth `z`, through the main camera.
  static engine::Vec3 PointerWorld(const engine::World& world, float z);

  CommonUtil() = delete;
};

}  // namespace game
