/*
 * Forwards each pointer and drag event unchanged to the FitScroll found beside this object.
 * Nothing is cached: every event looks the strip up again.
 */
#include "game/characters/BoardShelf.hpp"

#include "engine/core/game_object.hpp"
#include "game/characters/FitScroll.hpp"

namespace game {

void BoardShelf::declareFields(engine::Fields&) {}

// Searches from the parent, since the strip is not below the shelf itself. Without a parent, a
// list or its FitScroll the result is null and the event is dropped.
FitScroll* BoardShelf::Strip() const {
  engine::Transform* p = transform().parent();
  engine::Transform* list = p ? p->findDeep("ScrollRange") : nullptr;
  return list ? list->gameObject().getComponent<FitScroll>() : nullptr;
}

void BoardShelf::onUiPointerDown(engine::UiPointerEvent& e) {
  if (FitScroll* s = Strip()) s->onUiPointerDown(e);
}
void BoardShelf::onUiPointerUp(engine::UiPointerEvent& e) {
  if (FitScroll* s = Strip()) s->onUiPointerUp(e);
}
void BoardShelf::onInitializePotentialDrag(engine::UiPointerEvent& e) {
  if (FitScroll* s = Strip()) s->onInitializePotentialDrag(e);
}
void BoardShelf::onBeginDrag(engine::UiPointerEvent& e) {
  if (FitScroll* s = Strip()) s->onBeginDrag(e);
}
void BoardShelf::onDrag(engine::UiPointerEvent& e) {
  if (FitScroll* s = Strip()) s->onDrag(e);
}
void BoardShelf::onEndDrag(engine::UiPointerEvent& e) {
  if (FitScroll* s = Strip()) s->onEndDrag(e);
}

DH_REGISTER_COMPONENT(BoardShelf);

}  // namespace game
