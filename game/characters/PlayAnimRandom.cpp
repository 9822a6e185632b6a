/*
 * Fades in an idle animation and, on request, one random action over it, then brings the idle back
 * when the player reports that action complete. Taps arrive through OnClick and scene calls
 * through PlayDBAmin(); both end in StartAction, which refuses unless AtRest holds. isAnimFinished
 * gates taps alone, while lastAnimName tells OnComplete whether the animation that ended was the
 * current action.
 */
#include "game/characters/PlayAnimRandom.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/interaction/MyCollButton.hpp"

namespace game {

void PlayAnimRandom::declareFields(engine::Fields& f) {
  f.field("startAnimName", &PlayAnimRandom::startAnimName)
      .field("lastAnimName", &PlayAnimRandom::lastAnimName)
      .field("animNames", &PlayAnimRandom::animNames)
      .field("soundType", &PlayAnimRandom::soundType)
      .field("delayTime", &PlayAnimRandom::delayTime)
      .field("isPause", &PlayAnimRandom::isPause)
      .field("UAC", &PlayAnimRandom::UAC)
      .field("onTargetAnimPlay", &PlayAnimRandom::onTargetAnimPlay)
      .field("onAnimBackPlay", &PlayAnimRandom::onAnimBackPlay)
      .field("isAnimFinished", &PlayAnimRandom::isAnimFinished)
      .method("PlayDBAmin", static_cast<void (PlayAnimRandom::*)()>(&PlayAnimRandom::PlayDBAmin));
}

void PlayAnimRandom::start() {
  UAC = engine::AnimationPlayer::find(gameObject());
  engine::AnimationPlayer* player = UAC.get();
  if (!player) {
    engine::log::warn("{}: PlayAnimRandom finds no animation player", gameObject().path());
    return;
  }
  player->completed.add(this, [this](const std::string& name) { OnComplete(name); });
  if (!startAnimName.empty()) player->fadeIn(startAnimName, kFade, -1);
  if (MyCollButton* button = getComponent<MyCollButton>()) button->OnMouseClick.add(this, [this] { OnClick(); });
  // Runs after the idle's fade in, so that the frozen action is the latest animation. At time
  // scale 0 it does not advance to an end, so no completion is needed before the first tap.
  if (isPause && !animNames.empty()) {
    lastAnimName = animNames.front();
    if (engine::AnimationState* s = player->fadeIn(lastAnimName, kFade, 1)) {
      s->setTimeScale(0);
      frozen_ = true;
    }
  }
}

void PlayAnimRandom::OnClick() {
  if (!isAnimFinished) return;
  isAnimFinished = false;
  // Nothing started (no player, no actions, or another fixture's animation is showing):
  // the next tap may try again rather than wait for a completion that will never come.
  if (!StartAction()) isAnimFinished = true;
}

bool PlayAnimRandom::AtRest() const {
  const engine::AnimationPlayer* player = UAC.get();
  if (!player) return false;
  // During the isPause pose the latest animation is an action, not the idle, so frozen_ has to
  // count separately. With no idle set there is no name to compare, and any moment counts as rest.
  return startAnimName.empty() || frozen_ || player->lastAnimationName() == startAnimName;
}

void PlayAnimRandom::PlayDBAmin() { StartAction(); }

bool PlayAnimRandom::StartAction() {
  engine::AnimationPlayer* player = UAC.get();
  if (!player || animNames.empty() || !AtRest()) return false;
  if (!soundType.empty()) {
    SoundType sound = soundType[static_cast<size_t>(world().random().range(0, static_cast<int>(soundType.size())))];
    // The sound is captured by value, so the delayed call does not depend on the soundType list
    // still being there or unchanged.
    startRoutine(DelayToInvoke::DelayToInvokeDo(
        [sound] { MonoSingleton<AudioManager>::Instances()->PlaySound(sound, true, false); }, delayTime));
  }
  onTargetAnimPlay.invoke();
  lastAnimName = animNames[static_cast<size_t>(world().random().range(0, static_cast<int>(animNames.size())))];
  frozen_ = false;
  if (!player->fadeIn(lastAnimName, kFade, 1)) return false;
  return true;
}

// Skips the rest test, the sound and onTargetAnimPlay. isAnimFinished is left alone, yet with an
// idle set a tap meanwhile starts nothing, because AtRest sees animName as the latest animation.
void PlayAnimRandom::PlayDBAmin(const std::string& animName) {
  lastAnimName = animName;
  frozen_ = false;
  if (engine::AnimationPlayer* player = UAC.get()) player->fadeIn(animName, kFade, 1);
}

void PlayAnimRandom::OnComplete(const std::string& name) {
  // Only the latest action brings the idle back; the end of another animation merely lets taps in
  // again.
  if (!startAnimName.empty() && name == lastAnimName) {
    onAnimBackPlay.invoke();
    if (engine::AnimationPlayer* player = UAC.get()) player->fadeIn(startAnimName, kFade, 0);
  }
  isAnimFinished = true;
}

DH_REGISTER_COMPONENT(PlayAnimRandom);

}  // namespace game
