/*
 * Builds the parts of a card as game objects under a given parent and keeps no state of its own.
 * Node lays out a centred rectangle and is the base of Label and Button; Image puts the picture or
 * plain colour on a node, for Button and Veil alike.
 */
#include "game/services/DrawnCard.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

namespace game::drawncard {

engine::GameObject* Node(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size) {
  engine::GameObject* go = w.createObject(name, parent);
  engine::RectTransform& rt = engine::requireRectTransform(*go);
  // With both anchors on the parent's centre, the size delta is the full size and the position is
  // the offset from that centre.
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(pos);
  return go;
}

engine::UiImage* Image(engine::GameObject& go, const char* sprite, engine::Color color) {
  auto* img = go.addComponent<engine::UiImage>();
  img->color = color;
  // Without a sprite, or when loading gives none, the component stays with its colour alone; Veil
  // relies on this.
  if (sprite)
    if (auto s = engine::loadSprite(sprite)) img->setSprite(s);
  return img;
}

engine::GameObject* Veil(engine::World& w, engine::GameObject* card, engine::Color color) {
  engine::GameObject* veil = w.createObject("Veil", card);
  engine::RectTransform& vr = engine::requireRectTransform(*veil);
  // Anchors on opposite corners with a zero size delta stretch the veil over its whole parent.
  vr.setAnchors({0, 0}, {1, 1});
  vr.setSizeDelta({0, 0});
  Image(*veil, nullptr, color);
  return veil;
}

engine::Text* Label(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                    engine::Vec2 size, float fontSize, engine::TextAnchor align, const std::string& text) {
  engine::GameObject* go = Node(w, name, parent, pos, size);
  auto* t = go->addComponent<engine::Text>();
  t->fontSize = fontSize;
  t->alignment = align;
  t->color = {0.35f, 0.24f, 0.21f, 1};
  // Otherwise a caption could catch the tap meant for the button under it.
  t->raycastTarget = false;
  t->text = text;
  return t;
}

engine::GameObject* Button(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                           const char* sprite, const std::string& caption, float fontSize,
                           std::function<void()> onClick) {
  engine::GameObject* go = Node(w, name, parent, pos, kButtonSize);
  Image(*go, sprite);
  go->addComponent<engine::Button>()->onClick.addListener(std::move(onClick));
  Label(w, go, "Label", {0, 4}, {kButtonSize.x - 20, kButtonSize.y - 20}, fontSize, engine::TextAnchor::MiddleCenter,
        caption);
  return go;
}

}  // namespace game::drawncard
