/*
 * Registers the tag component and exposes its text as a field.
 */
#include "game/interaction/CustomTitle.hpp"

namespace game {

void CustomTitle::declareFields(engine::Fields& f) { f.field("thisTitle", &CustomTitle::thisTitle); }

DH_REGISTER_COMPONENT(CustomTitle);

}  // namespace game
