/*
 * Declares three fields on top of those of the touchable base and stops the thing's six tweens
 * together; the tween handles themselves stay undeclared.
 */
#include "game/interaction/PlayObj.hpp"

namespace game {

void PlayObj::declareFields(engine::Fields& f) {
  TouchItem::declareFields(f);
  f.field("endPos", &PlayObj::endPos).field("hitTitles", &PlayObj::hitTitles).field("canHitCharacter", &PlayObj::canHitCharacter);
}

void PlayObj::KillTweens() {
  for (engine::TweenHandle* h : {&rotateTween, &ancherMove_Tween, &moveX_Tween, &moveY_Tween, &localMove_Tween, &move_Tween}) {
    h->kill();
    *h = engine::TweenHandle();
  }
}

DH_REGISTER_COMPONENT(PlayObj);

}  // namespace game
