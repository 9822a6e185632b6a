#include "game/characters/PlayDBAnimFB.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

void PlayDBAnimFB::declareFields(engine::Fields& f) {
  f.field("startAnimName", &PlayDBAnimFB::startAnimName)
      .field("animName", &PlayDBAnimFB::animName)
      .field("isForword", &PlayDBAnimFB::isForword)
      .field("isPlayDone", &PlayDBAnimFB::isPlayDone)
      .field("onAnimFinished", &PlayDBAnimFB::onAnimFinished)
      .field("UAC", &PlayDBAnimFB::UAC)
      .method("PlayDBAmin", &PlayDBAnimFB::PlayDBAmin);
}

void PlayDBAnimFB::start() {
  UAC = engine::AnimationPlayer::find(gameObject());
  engine::AnimationPlayer* player = UAC.get();
  if (!player) {
    engine::log::warn("{}: PlayDBAnimFB finds no animation player", gameObject().path());
    return;
  }
  player->completed.add(this, [this](const std::string& name) { OnComplete(name); });
  if (startAnimName.empty()) startAnimName = player->currentAnimationName();
  if (!startAnimName.empty()) player->fadeIn(startAnimName, kFade, -1);
  if (TouchItem* item = getComponent<TouchItem>())
    item->MyOnTouchClick.add(this, [this] { PlayDBAmin(); });
  else
    engine::log::warn("{}: PlayDBAnimFB has no TouchItem to be tapped through", gameObject().path());
}

void PlayDBAnimFB::PlayDBAmin() {
  engine::AnimationPlayer* player = UAC.get();
  if (!isPlayDone || !player || !player->hasAnimation(animName)) return;
  isPlayDone = false;
  player->stopAll();
  if (isForword) {
    player->fadeIn(animName, kFade, 1);
  } else if (engine::AnimationState* s = player->play(animName, 1)) {
    // Started with a negative scale before its first step: it runs from its end back.
    s->setTimeScale(-1);
  }
  isForword = !isForword;
}

void PlayDBAnimFB::OnComplete(const std::string& name) {
  // Only the two-way animation's own plays: a start animation that plays a few loops and
  // ends must not report a play that never happened.
  if (name != animName || isPlayDone) return;
  onAnimFinished.raise(isForword);
  isPlayDone = true;
}

DH_REGISTER_COMPONENT(PlayDBAnimFB);

}  // namespace game
