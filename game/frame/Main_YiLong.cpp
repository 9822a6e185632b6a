#include "game/frame/Main_YiLong.hpp"

#include "engine/render/camera.hpp"

namespace game {

void Main_YiLong::declareFields(engine::Fields& f) { f.field("UAC", &Main_YiLong::UAC).field("canPlay", &Main_YiLong::canPlay); }

void Main_YiLong::start() {
  if (!UAC) engine::log::warn("Main_YiLong \"{}\": no animation player set", gameObject().path());
  started_ = true;
  StartWatch();
}

void Main_YiLong::onEnable() {
  // The first showing is start's: a decoration that starts in view unarmed waits until it
  // has been out of view.
  if (!started_) return;
  if (engine::AnimationPlayer* player = UAC.get(); player && !player->isPlaying()) {
    canPlay = true;
    player->gameObject().setActive(false);
  }
  StartWatch();
}

void Main_YiLong::StartWatch() {
  // Only disabling the behaviour keeps the old watch alive: never two at once.
  if (watch_) stopRoutine(watch_);
  watch_ = startRoutine(Watch());
}

engine::Routine Main_YiLong::Watch() {
  for (;;) {
    Check();
    co_await engine::wait::seconds(kCheckInterval);
  }
}

void Main_YiLong::Check() {
  engine::Camera* cam = engine::Camera::main();
  engine::AnimationPlayer* player = UAC.get();
  if (!cam || !player) return;
  const float x = transform().position().x;
  const float left = cam->viewportToWorldPoint({0, 0.5f, 0}).x;
  const float right = cam->viewportToWorldPoint({1, 0.5f, 0}).x;
  if (canPlay && x > left && x < right) {
    canPlay = false;
    player->gameObject().setActive(true);
    player->play("hd", 1);
  } else if (!canPlay && !player->isPlaying() && (x < left || x > right)) {
    canPlay = true;
    player->gameObject().setActive(false);
  }
}

DH_REGISTER_COMPONENT(Main_YiLong);

}  // namespace game
