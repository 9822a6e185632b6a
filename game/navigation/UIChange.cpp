/*
 * Sets the scale outright on enter and exit, so repeated enters do not add up, and leaving gives
 * scale 1 whatever it was before.
 */
#include "game/navigation/UIChange.hpp"

#include "engine/core/game_object.hpp"

namespace game {

void UIChange::declareFields(engine::Fields&) {}

void UIChange::onPointerEnter(engine::UiPointerEvent&) {
  transform().setLocalScale({kHoverScale, kHoverScale, kHoverScale});
}

void UIChange::onPointerExit(engine::UiPointerEvent&) { transform().setLocalScale({1, 1, 1}); }

DH_REGISTER_COMPONENT(UIChange);

}  // namespace game
