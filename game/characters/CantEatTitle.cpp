/*
 * Registers the component and exposes its refusal list as a field.
 */
#include "game/characters/CantEatTitle.hpp"

namespace game {

void CantEatTitle::declareFields(engine::Fields& f) { f.field("CantEat", &CantEatTitle::CantEat); }

DH_REGISTER_COMPONENT(CantEatTitle);

}  // namespace game
