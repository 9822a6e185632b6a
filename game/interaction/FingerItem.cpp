/*
 * Declares FingerID and FingerLeave as fields; the two events are not declared.
 */
#include "game/interaction/FingerItem.hpp"

namespace game {

void FingerItem::declareFields(engine::Fields& f) {
  f.field("FingerID", &FingerItem::FingerID).field("FingerLeave", &FingerItem::FingerLeave);
}

DH_REGISTER_COMPONENT(FingerItem);

}  // namespace game
