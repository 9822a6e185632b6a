#pragma once
// Draws a sprite at its object's transform: tinted by `color` (alpha fades it), mirrored by
// flipX / flipY about the pivot, sorted by its layer and order (see renderer.hpp).

#include <memory>

#include "engine/data/resources.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  AssetRef<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  static void declareFields(Fields& f);

  Sprite* getSprite() const { return sprite.get(); }
  /// Shows another sprite (null shows nothing).
  void setSprite(std::shared_ptr<Sprite> s);

  Bounds bounds() const override;
  void draw(RenderContext& ctx) override;
  bool hasContent() const override { return sprite.get() != nullptr && sprite->texture() != nullptr && color.a > 0; }

  /// The four corners (top-left, top-right, bottom-left, bottom-right of the picture) in
  /// the object's own space, flips applied.
  void localCorners(Vec3 out[4]) const;

 private:
  SpriteAtlas::Hint atlasHint_;  // where its picture sat in the sprite atlas last frame
};

/// The world box around points.
Bounds boundsOfPoints(const Vec3* points, int count);

}  // namespace engine
