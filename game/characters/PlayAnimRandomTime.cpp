/*
 * Shows an idle and interrupts it with random actions from two sources, the AutoPlay routine and
 * taps on the object's colliders. Both go through StartAction, which accepts a request only while
 * the idle is the player's latest animation, so the two cannot cut each other's actions short.
 * OnComplete closes the cycle by playing the idle again, which makes the next request acceptable.
 */
#include "game/characters/PlayAnimRandomTime.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"

namespace game {

void PlayAnimRandomTime::declareFields(engine::Fields& f) {
  f.field("startAnimName", &PlayAnimRandomTime::startAnimName)
      .field("lastAnimName", &PlayAnimRandomTime::lastAnimName)
      .field("animNames", &PlayAnimRandomTime::animNames)
      .field("randomPlay", &PlayAnimRandomTime::randomPlay)
      .field("delayTime1", &PlayAnimRandomTime::delayTime1)
      .field("delayTime2", &PlayAnimRandomTime::delayTime2)
      .field("loopsTimes", &PlayAnimRandomTime::loopsTimes)
      .field("UAC", &PlayAnimRandomTime::UAC)
      .field("onTargetAnimPlay", &PlayAnimRandomTime::onTargetAnimPlay)
      .field("onAnimBackPlay", &PlayAnimRandomTime::onAnimBackPlay)
      .method("PlayDBAmin", static_cast<void (PlayAnimRandomTime::*)()>(&PlayAnimRandomTime::PlayDBAmin));
}

void PlayAnimRandomTime::start() {
  UAC = engine::AnimationPlayer::find(gameObject());
  engine::AnimationPlayer* player = UAC.get();
  if (!player) {
    engine::log::warn("{}: PlayAnimRandomTime finds no animation player", gameObject().path());
    return;
  }
  player->completed.add(this, [this](const std::string& name) { OnComplete(name); });
  // Has to be settled before anything is played: StartAction compares against this name and
  // OnComplete returns to it.
  if (startAnimName.empty()) startAnimName = player->currentAnimationName();
  if (!startAnimName.empty()) player->play(startAnimName, -1);
  if (randomPlay) auto_Coro = startRoutine(AutoPlay());
}

engine::Routine PlayAnimRandomTime::AutoPlay() {
  for (;;) {
    // Tested before the pause, so 0 ends the routine at once and 2 ends it after the second action
    // has started.
    if (loopsTimes != -1 && autoStarted_ >= loopsTimes) co_return;
    // The two bounds may be given in either order: 7 and 4 still give a pause between 4 and 7
    // seconds.
    float lo = std::min(delayTime1, delayTime2), hi = std::max(delayTime1, delayTime2);
    co_await engine::wait::seconds(world().random().range(lo, hi));
    // A refused start, for example while a tapped action is still playing, is not counted; the
    // routine draws a new pause and tries again.
    if (StartAction()) ++autoStarted_;
  }
}

void PlayAnimRandomTime::onPointerDown(const engine::PointerEvent& e) { pressFinger_ = e.fingerId; }

void PlayAnimRandomTime::onPointerUp(const engine::PointerEvent& e) {
  // A tap is a press and a release on this collider; a finger that slid off is no tap.
  bool mine = pressFinger_ == e.fingerId;
  // Cleared whatever the outcome, after the comparison above has used it, so one press can give
  // one tap at most.
  pressFinger_ = -1;
  if (mine && PointerOnMe(e.screenPosition)) PlayDBAmin();
}

bool PlayAnimRandomTime::PointerOnMe(engine::Vec2 screen) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Ray ray = cam->screenPointToRay(screen);
  // Any enabled collider on this object will do; colliders on its children are not asked.
  for (engine::Collider* c : gameObject().getComponents<engine::Collider>())
    if (c->enabled() && c->raycast(ray)) return true;
  return false;
}

void PlayAnimRandomTime::PlayDBAmin() { StartAction(); }

bool PlayAnimRandomTime::StartAction() {
  engine::AnimationPlayer* player = UAC.get();
  if (!player || animNames.empty() || player->lastAnimationName() != startAnimName) return false;
  onTargetAnimPlay.invoke();
  lastAnimName = animNames[static_cast<size_t>(world().random().range(0, static_cast<int>(animNames.size())))];
  return player->play(lastAnimName, 1) != nullptr;
}

// Interrupts whatever is playing and does not raise onTargetAnimPlay. Setting lastAnimName is what
// lets OnComplete recognise the end and bring the idle back.
void PlayAnimRandomTime::PlayDBAmin(const std::string& animName) {
  lastAnimName = animName;
  if (engine::AnimationPlayer* player = UAC.get()) player->play(animName, 1);
}

void PlayAnimRandomTime::OnComplete(const std::string& name) {
  // Also drops completions of the idle itself, which would otherwise raise onAnimBackPlay with no
  // action played.
  if (name != lastAnimName) return;
  onAnimBackPlay.invoke();
  if (engine::AnimationPlayer* player = UAC.get(); player && !startAnimName.empty()) player->play(startAnimName, 0);
}

DH_REGISTER_COMPONENT(PlayAnimRandomTime);

}  // namespace game
