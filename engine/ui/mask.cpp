/*
 * Declares the mask's field and makes sure its object has a rectangle to clip to.
 */
#include "engine/ui/mask.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Mask::declareFields(Fields& f) { f.field("showMaskGraphic", &Mask::showMaskGraphic); }

void Mask::awake() { requireRectTransform(gameObject()); }

DH_REGISTER_COMPONENT(Mask);

}  // namespace engine
