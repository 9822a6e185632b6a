/*
 * Follows the children of the MyTitle on the same object and switches canClick on the button
 * above: off when a child arrives, on when one leaves.
 */
#include "game/characters/ToiletChair.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

void ToiletChair::start() {
  MyTitle* title = getComponent<MyTitle>();
  if (!title) {
    engine::log::warn("{}: a toilet seat without a title", gameObject().path());
    return;
  }
  title->onChildAdded.add(this, [this](engine::Transform*) {
    if (MyCollButton* b = Flush()) b->canClick = false;
  });
  title->onChildRemoved.add(this, [this](engine::Transform*) {
    if (MyCollButton* b = Flush()) b->canClick = true;
  });
}

// Looked up afresh at each event, so no button pointer is kept; both callers accept null.
MyCollButton* ToiletChair::Flush() const { return gameObject().getComponentInParent<MyCollButton>(true); }

DH_REGISTER_COMPONENT(ToiletChair);

}  // namespace game
