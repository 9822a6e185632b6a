/*
 * Subscribes to the child events of the MyTitle on the same object and passes on those whose tag
 * equals thisTitle, as true or false through isTitleIn.
 */
#include "game/interaction/CustomTitleTarget.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/interaction/CustomTitle.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

void CustomTitleTarget::declareFields(engine::Fields& f) { f.field("thisTitle", &CustomTitleTarget::thisTitle); }

void CustomTitleTarget::start() {
  MyTitle* title = gameObject().getComponent<MyTitle>();
  if (!title) {
    engine::log::warn("CustomTitleTarget: \"{}\" has no title to watch", gameObject().path());
    return;
  }
  // Reads thisTitle through the captured this at each event, so a tag changed after start takes
  // effect.
  auto matches = [this](engine::Transform* t) {
    if (!t) return false;
    const CustomTitle* tag = t->gameObject().getComponent<CustomTitle>();
    return tag && tag->thisTitle == thisTitle;
  };
  title->onChildAdded.add(this, [this, matches](engine::Transform* t) {
    // The callback is tested at each event, so it may be set after start or left unset.
    if (matches(t) && isTitleIn) isTitleIn(true);
  });
  title->onChildRemoved.add(this, [this, matches](engine::Transform* t) {
    if (matches(t) && isTitleIn) isTitleIn(false);
  });
}

DH_REGISTER_COMPONENT(CustomTitleTarget);

}  // namespace game
