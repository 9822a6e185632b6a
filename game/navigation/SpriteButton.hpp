#pragma once
// A button drawn as a sprite, without a collider: a press inside the sprite's bounds raises
// MyOnClick, at the moment the finger goes down.
//
// Sprite buttons may overlap. Only the top-most sprite button under the finger fires: the
// one with the highest drawing order among the live, shown sprite buttons whose bounds hold
// the press (equal orders: the one nearer the camera, then the one found first). A button
// elsewhere on the screen with a higher order does not silence this one, and a button that
// was destroyed or hidden since is left out.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

class SpriteButton : public engine::Component {
 public:
  /// Its own sprite renderer, taken at start.
  engine::Handle<engine::SpriteRenderer> Sr;
  /// Raised when a press lands on this button and it is the top-most sprite button there.
  engine::Listeners MyOnClick;
  /// The sprite renderers of the sprite buttons of the scene, refreshed at every press
  /// (destroyed ones dropped, new ones taken in).
  std::vector<engine::Handle<engine::SpriteRenderer>> AllSpriteBtn;
  /// The highest drawing order among the sprite buttons under the latest press.
  int MaxLayer = -10000;

  static void declareFields(engine::Fields& f);

  void start() override;
  void update() override;

  /// Among the buttons of `all` whose sprites hold the world point, the top-most; null when
  /// none does.
  static engine::SpriteRenderer* TopMostAt(const std::vector<engine::Handle<engine::SpriteRenderer>>& all,
                                           engine::Vec2 point);

 private:
  void RefreshAll();
};

}  // namespace game
