/*
 * Draws the element as one rectangle: drawGraphic fills it flat when there is no sprite or
 * texture, and otherwise passes the sprite's part of the texture and the area from drawRect to
 * drawTextureRect. The setters only change the state that the next draw reads.
 */
#include "engine/ui/ui_image.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void UiImage::declareFields(Fields& f) {
  Graphic::declareFields(f);
  f.field("sprite", &UiImage::sprite).field("preserveAspect", &UiImage::preserveAspect);
}

void UiImage::setSprite(std::shared_ptr<Sprite> s) {
  // The name is read before the pointer is moved from on the next line.
  sprite.path = s ? s->name() : std::string();
  sprite.asset = std::move(s);
}

void UiImage::setNativeSize() {
  Sprite* s = sprite.get();
  if (!s) return;
  Canvas* c = canvas();
  float ppu = c ? c->referencePixelsPerUnit : 100.f;
  RectTransform& rt = rectTransform();
  rt.setAnchorMax(rt.anchorMin());
  rt.setSizeDelta(s->size() * ppu);
}

Rect UiImage::drawRect() const {
  RectTransform& rt = rectTransform();
  Rect r = rt.rect();
  Sprite* s = sprite.get();
  // Empty sizes leave here, so neither ratio below can divide by zero.
  if (!preserveAspect || !s || s->rect().width <= 0 || s->rect().height <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteRatio = float(s->rect().width) / float(s->rect().height);
  float rectRatio = r.width / r.height;
  Vec2 p = rt.pivot();
  if (spriteRatio > rectRatio) {
    // A 2:1 sprite in a 100 x 100 rectangle gets height 50; pivot y 0.5 then raises it by 25,
    // centring it.
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * p.y;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * p.x;
    r.width = w;
  }
  return r;
}

void UiImage::drawGraphic(UiDrawContext& ctx) {
  Color c = drawnColor();
  Sprite* s = sprite.get();
  if (!s || !s->texture()) {
    fillLocalRect(ctx, rectTransform().rect(), c);
    return;
  }
  Texture& tex = *s->texture();
  IntRect sr = s->rect();
  float W = float(std::max(1, tex.width())), H = float(std::max(1, tex.height()));
  Rect uv{sr.x / W, sr.y / H, sr.width / W, sr.height / H};
  drawTextureRect(ctx, tex, uv, drawRect(), c);
}

DH_REGISTER_COMPONENT(UiImage);

}  // namespace engine
