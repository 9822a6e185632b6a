#pragma once
// A UI image of a whole texture (or a part of it): a drawing board written pixel by pixel,
// the picture a camera renders into a texture, a downloaded icon.
//
// The texture is the one set from code with setTexture(), else the `renderTexture` asset,
// else the `texture` asset. `uvRect` picks the part shown, in 0..1 texture coordinates from
// the BOTTOM-left (x, y, width, height); the default shows all of it.

#include <memory>

#include "engine/data/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class RawImage : public Graphic {
 public:
  AssetRef<Texture2D> texture;
  AssetRef<RenderTexture> renderTexture;
  Rect uvRect{0, 0, 1, 1};

  static void declareFields(Fields& f);

  /// Shows this texture (null: back to the assets).
  void setTexture(std::shared_ptr<Texture> t) { override_ = std::move(t); }
  /// The texture shown, or null.
  Texture* mainTexture() const;

  /// Sizes the rectangle to the shown part of the texture, in pixels.
  void setNativeSize() override;
  void drawGraphic(UiDrawContext& ctx) override;

 private:
  std::shared_ptr<Texture> override_;
};

}  // namespace engine
