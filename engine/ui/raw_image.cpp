#include "engine/ui/raw_image.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void RawImage::declareFields(Fields& f) {
  Graphic::declareFields(f);
  f.field("texture", &RawImage::texture).field("renderTexture", &RawImage::renderTexture).field("uvRect", &RawImage::uvRect);
}

Texture* RawImage::mainTexture() const {
  if (override_) return override_.get();
  if (renderTexture) return renderTexture.get();
  return texture.get();
}

void RawImage::setNativeSize() {
  Texture* t = mainTexture();
  if (!t) return;
  RectTransform& rt = rectTransform();
  rt.setAnchorMax(rt.anchorMin());
  rt.setSizeDelta({t->width() * uvRect.width, t->height() * uvRect.height});
}

void RawImage::drawGraphic(UiDrawContext& ctx) {
  Color c = drawnColor();
  Texture* t = mainTexture();
  Rect r = rectTransform().rect();
  if (!t) {
    // Nothing to show yet: the rectangle in its colour, as an image without a sprite.
    fillLocalRect(ctx, r, c);
    return;
  }
  // Our uv rectangles count from the bottom; the painter's from the top.
  Rect uv{uvRect.x, 1.f - (uvRect.y + uvRect.height), uvRect.width, uvRect.height};
  drawTextureRect(ctx, *t, uv, r, c);
}

DH_REGISTER_COMPONENT(RawImage);

}  // namespace engine
