/*
 * Reacts to things entering and leaving the MyTitle on the same object, and to taps on the quilt's
 * button. start connects both; LieDown and GetUp then undo each other's turn, particles, face and
 * vessel changes, while ToggleQuilt works independently of who is in the bed.
 */
#include "game/characters/Bed_Bed.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/characters/Character.hpp"
#include "game/fixtures/Quilt.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

void Bed_Bed::declareFields(engine::Fields& f) {
  f.field("quilt", &Bed_Bed::quilt)
      .field("openScale", &Bed_Bed::openScale)
      .field("isOpened", &Bed_Bed::isOpened)
      .field("myCollButton", &Bed_Bed::myCollButton)
      .field("z_Particle", &Bed_Bed::z_Particle);
}

void Bed_Bed::start() {
  // The search result replaces any configured value, even with null when there is no such
  // descendant.
  engine::Transform* z = transform().findDeep("Z_Particle");
  z_Particle = z ? &z->gameObject() : nullptr;
  if (MyTitle* title = getComponent<MyTitle>()) {
    title->onChildAdded.add(this, [this](engine::Transform* t) { LieDown(t); });
    title->onChildRemoved.add(this, [this](engine::Transform* t) { GetUp(t); });
  } else {
    engine::log::warn("{}: a bed without its vessel", gameObject().path());
  }
  // A quilt with its own cover behaviour answers its own taps.
  if (quilt && !quilt->getComponent<Quilt>()) {
    // A button that is already assigned takes precedence over the one on the bed itself.
    if (!myCollButton) myCollButton = getComponent<MyCollButton>();
    if (MyCollButton* b = myCollButton.get())
      b->OnMouseClick.add(this, [this] { ToggleQuilt(); });
    else
      engine::log::warn("{}: a quilt but no tap button", gameObject().path());
  }
}

// Without children the pose is upright. The particles start for anything laid down; only a
// character also changes face and has its title colliders switched off.
void Bed_Bed::LieDown(engine::Transform* thing) {
  if (!thing) return;
  engine::Quat pose = transform().childCount() > 0 ? transform().child(0)->localRotation() : engine::Quat::identity();
  if (Goods* g = thing->gameObject().getComponent<Goods>()) {
    // Goods keep their turn in rotateTween, so a later turn can stop this one instead of competing
    // with it.
    g->rotateTween.kill();
    g->rotateTween = engine::tween::rotateLocal(*thing, pose, kLieTime);
  } else {
    engine::tween::rotateLocal(*thing, pose, kLieTime);
  }
  if (engine::GameObject* z = z_Particle.get()) z->setActive(true);
  if (Character* c = thing->gameObject().getComponent<Character>()) {
    c->ChangeFace(CharacterFace::shuijiao);
    c->SetBodyVesselCanUse(false);
  }
}

// A thing without Goods is not turned back here. When a touch lifts a character out, its own touch
// handler replaces this turn with another one to upright.
void Bed_Bed::GetUp(engine::Transform* thing) {
  if (!thing) return;
  if (Goods* g = thing->gameObject().getComponent<Goods>()) {
    g->rotateTween.kill();
    g->rotateTween = engine::tween::rotateLocal(*thing, engine::Quat::identity(), kGetUpTime);
  }
  if (engine::GameObject* z = z_Particle.get()) z->setActive(false);
  if (Character* c = thing->gameObject().getComponent<Character>()) {
    c->ChangeFace(CharacterFace::moren);
    c->SetBodyVesselCanUse(true);
  }
}

// canClick is the lock: a tap at 0 s flips isOpened and starts the scaling, a tap at 0.3 s is
// ignored, and completion at 0.5 s accepts taps again.
void Bed_Bed::ToggleQuilt() {
  MyCollButton* b = myCollButton.get();
  engine::GameObject* q = quilt.get();
  if (!b || !q || !b->canClick) return;
  isOpened = !isOpened;
  b->canClick = false;
  quilt_Tween.kill();
  // The button may be gone before the tween ends, so the completion holds a handle and not the raw
  // pointer.
  engine::Handle<MyCollButton> button(b);
  quilt_Tween = engine::tween::scale(q->transform(), isOpened ? openScale : engine::Vec3{1, 1, 1}, kQuiltTime)
                    .onComplete([button] {
                      if (MyCollButton* bb = button.get()) bb->canClick = true;
                    });
}

DH_REGISTER_COMPONENT(Bed_Bed);

}  // namespace game
