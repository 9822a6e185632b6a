#pragma once
// A UI image (named UiImage: Image is the render module's CPU picture): a sprite stretched
// over the element's rectangle, tinted by its colour. With no sprite it is a plain rectangle
// of its colour (a panel, a darkening veil).
//
// `preserveAspect` fits the sprite inside the rectangle without stretching it, placed by the
// rectangle's pivot. `setNativeSize()` sizes the rectangle to the sprite: its size in world
// units times the canvas's reference pixels per unit (100), i.e. the art's own design pixels.

#include <memory>

#include "engine/data/resources.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class UiImage : public Graphic {
 public:
  AssetRef<Sprite> sprite;
  bool preserveAspect = false;

  static void declareFields(Fields& f);

  /// Shows a sprite (null: a plain rectangle).
  void setSprite(std::shared_ptr<Sprite> s);
  Sprite* currentSprite() const { return sprite.get(); }

  void setNativeSize() override;
  void drawGraphic(UiDrawContext& ctx) override;

  /// The local rectangle the sprite is drawn into (after preserveAspect).
  Rect drawRect() const;
};

}  // namespace engine
