/*
 * Runs the intro as a chain of completion handlers: PlayAnim starts a delayed routine that shows
 * the first player, and the handlers InitAnim attached hide each finished stage and start the
 * next. The chain moves on only through those events, so an unset player stops it there. The last
 * handler and FinishNow both end the intro and share finished_, so animFinished is raised once, by
 * whichever comes first.
 */
#include "game/frame/GameStartAnim.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"

namespace game {

void GameStartAnim::declareFields(engine::Fields& f) {
  f.field("UAC_kivoqiu", &GameStartAnim::UAC_kivoqiu)
      .field("UAC_qiu", &GameStartAnim::UAC_qiu)
      .field("UAC_kivobun", &GameStartAnim::UAC_kivobun)
      .field("UAC_ruvoword", &GameStartAnim::UAC_ruvoword)
      .field("isInit", &GameStartAnim::isInit);
}

void GameStartAnim::start() { InitAnim(); }

void GameStartAnim::SetShown(const engine::Handle<engine::AnimationPlayer>& p, bool shown) {
  if (engine::AnimationPlayer* player = p.get()) player->gameObject().setActive(shown);
}

void GameStartAnim::Play(const engine::Handle<engine::AnimationPlayer>& p, const char* anim) {
  if (engine::AnimationPlayer* player = p.get()) player->play(anim, 1);
}

void GameStartAnim::InitAnim() {
  // Both start and PlayAnim come here, in either order. Without this guard the handlers would be
  // attached twice and each completion handled twice.
  if (isInit) return;
  if (!world().findObjectOfType<engine::AudioListener>()) gameObject().addComponent<engine::AudioListener>();
  SetShown(UAC_qiu, false);
  SetShown(UAC_kivobun, false);
  SetShown(UAC_ruvoword, false);
  if (!UAC_kivoqiu || !UAC_kivobun || !UAC_ruvoword)
    engine::log::warn("GameStartAnim \"{}\": a stage of the intro is not set; the intro cannot finish", gameObject().path());

  // Each handler is owned by this behaviour, so a chain whose intro object is gone stops
  // instead of calling into it.
  if (engine::AnimationPlayer* p = UAC_kivoqiu.get())
    p->completed.add(this, [this](const std::string&) {
      // The handler ignores the animation name it is given, so whichever clip completes on this
      // player moves the chain on.
      SetShown(UAC_kivoqiu, false);
      SetShown(UAC_kivobun, true);
      Play(UAC_kivobun, "hd");
    });
  if (engine::AnimationPlayer* p = UAC_qiu.get())
    p->completed.add(this, [this](const std::string&) { SetShown(UAC_qiu, false); });
  if (engine::AnimationPlayer* p = UAC_kivobun.get())
    p->completed.add(this, [this](const std::string&) {
      SetShown(UAC_kivobun, false);
      SetShown(UAC_ruvoword, true);
      Play(UAC_ruvoword, "hd");
    });
  if (engine::AnimationPlayer* p = UAC_ruvoword.get())
    p->completed.add(this, [this](const std::string&) {
      SetShown(UAC_ruvoword, false);
      gameObject().setActive(false);
      if (finished_) return;
      finished_ = true;
      animFinished.raise();
    });
  isInit = true;
}

void GameStartAnim::PlayAnim() {
  InitAnim();
  // Set before the visibility check, so FinishNow can still end an intro that could not start
  // because its object is hidden.
  playRequested_ = true;
  if (!gameObject().activeInHierarchy()) {
    engine::log::warn("GameStartAnim \"{}\": asked to play while hidden; the intro does not start", gameObject().path());
    return;
  }
  startRoutine(PlayDelayed());
}

bool GameStartAnim::FinishNow() {
  if (!playRequested_ || finished_) return false;
  // Cancels a PlayDelayed still waiting out its 0.1 s, so the first stage and the sound cannot
  // come on after the end.
  stopAllRoutines();
  for (const auto* p : {&UAC_kivoqiu, &UAC_qiu, &UAC_kivobun, &UAC_ruvoword}) {
    if (engine::AnimationPlayer* player = p->get()) player->stopAll();
    SetShown(*p, false);
  }
  if (engine::AudioSource* sound = gameObject().getComponent<engine::AudioSource>()) sound->setEnabled(false);
  gameObject().setActive(false);
  // Set before raising, so a listener that calls FinishNow gets false instead of a second event.
  finished_ = true;
  animFinished.raise();
  return true;
}

engine::Routine GameStartAnim::PlayDelayed() {
  co_await engine::wait::seconds(kStartDelay);
  SetShown(UAC_kivoqiu, true);
  Play(UAC_kivoqiu, "hd_1");
  if (engine::AudioSource* sound = gameObject().getComponent<engine::AudioSource>()) sound->setEnabled(true);
}

DH_REGISTER_COMPONENT(GameStartAnim);

}  // namespace game
