/*
 * Shows a render texture on a sprite by copying its pixels on every update. awake makes the copy
 * and the sprite once, and update refills that same texture.
 */
#include "game/characters/Mirror.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace game {

void Mirror::declareFields(engine::Fields& f) { f.field("renderTexture", &Mirror::renderTexture).field("SR", &Mirror::SR); }

void Mirror::awake() {
  SR = getComponent<engine::SpriteRenderer>();
  engine::RenderTexture* rt = renderTexture.get();
  if (!rt || !SR) {
    engine::log::warn("{}: a mirror needs its render texture and a sprite renderer", gameObject().path());
    return;
  }
  texture2D = std::make_shared<engine::Texture2D>(rt->width(), rt->height());
  sprite = engine::Sprite::create(texture2D, engine::Vec2{0.5f, 0.5f});
}

void Mirror::update() {
  engine::RenderTexture* rt = renderTexture.get();
  engine::SpriteRenderer* sr = SR.get();
  // texture2D stays null when awake gave up, so an incomplete mirror does nothing here.
  if (!rt || !sr || !texture2D) return;
  // A target never drawn yet (the first frame, or no display) leaves the last picture.
  texture2D->readPixels(*rt);
  // The sprite draws from the refreshed texture, so it is assigned only when the renderer shows
  // another one.
  if (sr->getSprite() != sprite.get()) sr->setSprite(sprite);
}

DH_REGISTER_COMPONENT(Mirror);

}  // namespace game
