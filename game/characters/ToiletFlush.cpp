/*
 * Runs one flush at a time: Flush shows the swirl and starts a tween, each tween step poses the
 * swirl through SetSwirl, and Finish hides it again. flushing_ spans the whole run and is cleared
 * only in Finish, which both the tween's completion and onDisable reach.
 */
#include "game/characters/ToiletFlush.hpp"

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/interaction/MyCollButton.hpp"

namespace game {

void ToiletFlush::declareFields(engine::Fields& f) {
  f.field("swirl", &ToiletFlush::swirl).field("flushTime", &ToiletFlush::flushTime).method("Flush", &ToiletFlush::Flush);
}

void ToiletFlush::start() {
  if (!swirl)
    if (engine::Transform* t = transform().find("Swirl")) swirl = engine::Handle<engine::GameObject>(&t->gameObject());
  if (engine::GameObject* s = swirl.get()) s->setActive(false);
  if (auto* button = getComponent<MyCollButton>()) {
    engine::Handle<ToiletFlush> self(this);
    button->OnMouseClick.add(this, [self] {
      if (ToiletFlush* f = self.get()) f->Flush();
    });
  } else {
    engine::log::warn("{}: the flush has no button", gameObject().path());
  }
}

void ToiletFlush::SetSwirl(float t) {
  engine::GameObject* s = swirl.get();
  if (!s) return;
  // Halfway, at t 0.5, the swirl has turned 360 degrees and has scale 0.65; at t 1 it has turned
  // 720 degrees and has scale 0.3.
  s->transform().setLocalEulerAngles({0, 0, -360.f * kTurns * t});
  const float k = 1.f + (kEndScale - 1.f) * t;
  s->transform().setLocalScale({k, k, 1});
}

void ToiletFlush::Flush() {
  if (flushing_) return;
  flushing_ = true;
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::flushToilet, true, false);
  if (engine::GameObject* s = swirl.get()) s->setActive(true);
  SetSwirl(0);
  engine::Handle<ToiletFlush> self(this);
  // Shared by the tween's getter and setter, which both outlive this call, so a local float would
  // not do.
  auto progress = std::make_shared<float>(0.f);
  flush_Tween = engine::tween::to<float>(
                    this, [progress] { return *progress; },
                    [self, progress](float t) {
                      *progress = t;
                      if (ToiletFlush* f = self.get()) f->SetSwirl(t);
                    },
                    1.f, flushTime)
                    .setEase(engine::Ease::InQuad)
                    .onComplete([self] {
                      if (ToiletFlush* f = self.get()) f->Finish();
                    });
}

void ToiletFlush::Finish() {
  // When onDisable cuts a flush short, the tween must go too, or it would keep posing the swirl
  // and could end a later flush early.
  flush_Tween.kill();
  flushing_ = false;
  if (engine::GameObject* s = swirl.get()) {
    SetSwirl(0);
    s->setActive(false);
  }
}

void ToiletFlush::onDisable() {
  if (flushing_) Finish();
}

DH_REGISTER_COMPONENT(ToiletFlush);

}  // namespace game
