#pragma once
// Building blocks of the cards the game draws itself where a platform would show a native
// dialog: the alert (AlertPanel) and the privacy card (PrivacyScreen). Both are a veil over
// everything, a panel in the middle of the design frame, texts in the card's brown, and wide
// picture buttons with a caption; making them in one place keeps the two cards alike.

#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/text.hpp"

namespace engine {
class GameObject;
class UiImage;
class World;
}  // namespace engine

namespace game::drawncard {

/// The size of a card's button.
inline constexpr engine::Vec2 kButtonSize{380, 120};

/// A node centred in its parent, at `pos` from the centre, of `size`.
engine::GameObject* Node(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size);
/// A picture on `go` (none when `sprite` is null), tinted `color`.
engine::UiImage* Image(engine::GameObject& go, const char* sprite, engine::Color color = engine::Color::white());
/// A full-screen veil under the card: it keeps every finger from what lies below.
engine::GameObject* Veil(engine::World& w, engine::GameObject* card, engine::Color color);
/// A text node that fingers pass through.
engine::Text* Label(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                    engine::Vec2 size, float fontSize, engine::TextAnchor align, const std::string& text);
/// A wide picture button with its caption on a child "Label"; `onClick` runs on its click.
engine::GameObject* Button(engine::World& w, engine::GameObject* parent, const std::string& name, engine::Vec2 pos,
                           const char* sprite, const std::string& caption, float fontSize,
                           std::function<void()> onClick);

}  // namespace game::drawncard
