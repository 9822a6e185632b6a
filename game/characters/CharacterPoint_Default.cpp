/*
 * Files a hand-placed start point under its room at wake-up. The room is told by the name of the
 * topmost ancestor, which has to parse as a SceneNameType.
 */
#include "game/characters/CharacterPoint_Default.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/characters/CharacterPoint.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

void CharacterPoint_Default::awake() {
  engine::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  auto room = engine::enumParse<SceneNameType>(root->gameObject().name());
  if (!room) {
    engine::log::warn("{}: a start place outside a room (\"{}\" is no room)", gameObject().path(), root->gameObject().name());
    return;
  }
  // The list takes the game object, not the component, so the component is checked for before
  // listing.
  if (!getComponent<CharacterPoint>()) {
    engine::log::warn("{}: a start place without a CharacterPoint", gameObject().path());
    return;
  }
  // Taken by reference, so that the append below lands in the shared list and not in a copy.
  auto& list = MonoSingleton<MyGlobal>::Instances()->characterPoints[*room];
  // Woken once per room; a copy made of the room later must not list the place twice.
  bool listed = std::any_of(list.begin(), list.end(), [this](const auto& h) { return h.get() == &gameObject(); });
  if (!listed) list.emplace_back(&gameObject());
}

DH_REGISTER_COMPONENT(CharacterPoint_Default);

}  // namespace game
