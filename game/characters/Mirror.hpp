#pragma once
// A mirror: what a second camera draws into a render texture, shown every frame on the
// mirror's own sprite renderer, so that characters in front of it see themselves. The
// readable copy of the texture and the sprite over it are made once and refreshed in place.

#include <memory>

#include "engine/core/component.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"

namespace game {

class Mirror : public engine::Component {
 public:
  /// The texture the mirror camera draws into (set in the scene).
  engine::AssetRef<engine::RenderTexture> renderTexture;
  /// The mirror's own sprite renderer.
  engine::Handle<engine::SpriteRenderer> SR;
  /// The readable copy, of the render texture's size.
  std::shared_ptr<engine::Texture2D> texture2D;
  /// The sprite shown: the whole copy, pivot at its centre.
  std::shared_ptr<engine::Sprite> sprite;

  static void declareFields(engine::Fields& f);
  void awake() override;
  void update() override;
};

}  // namespace game
