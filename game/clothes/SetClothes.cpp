/*
 * Keeps the name of the suit worn and leaves the drawing to the bound hooks. A change runs as
 * undress, record, then draw, so the old picture is cleared before the new one is set. The static
 * helpers go the other way and read a suit's name from a shown sprite.
 */
#include "game/clothes/SetClothes.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/characters/Character.hpp"

namespace game {

void SetClothes::declareFields(engine::Fields& f) {
  f.field("clothesName", &SetClothes::clothesName).field("forHitColl", &SetClothes::forHitColl);
}

void SetClothes::UndressClothes() {
  clothesName.clear();
  if (undressClothes.empty()) {
    engine::log::error("{}: 没有绑定脱衣方法", gameObject().path());
    return;
  }
  undressClothes.raise();
}

// `name` must not refer to this object's own clothesName: undressing empties that string before it
// is read again.
void SetClothes::ChangeClothes(const std::string& name) {
  engine::log::debug("换的衣服名字*********{}", name);
  UndressClothes();
  clothesName = name;
  if (changeClothes.empty()) {
    engine::log::error("{}: 没有绑定换装方法", gameObject().path());
    return;
  }
  if (gameObject().getComponentInParent<Character>())
    MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::changeClothes, true, false);
  changeClothes.raise(name);
}

// "Suits/A1_CBody" gives "A1_CBody", then "A1". Without a slash, npos + 1 wraps to 0 and the whole
// name is kept; without "_" it is returned uncut.
std::string SetClothes::SuitOfSprite(const std::string& spriteName) {
  std::string name = spriteName.substr(spriteName.find_last_of('/') + 1);
  return name.substr(0, name.find('_'));
}

std::string SetClothes::SuitShownBy(engine::GameObject& root) {
  engine::Transform* body = root.name() == "CBody" ? &root.transform() : root.transform().findDeep("CBody");
  if (!body) return {};
  auto* sr = body->gameObject().getComponent<engine::SpriteRenderer>();
  if (!sr || !sr->getSprite()) return {};
  const std::string& path = sr->getSprite()->resourcePath();
  return SuitOfSprite(path.empty() ? sr->getSprite()->name() : path);
}

DH_REGISTER_COMPONENT(SetClothes);

}  // namespace game
