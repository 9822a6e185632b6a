/*
 * Drives two door leaves along local x with one tween each. awake takes the scene's x values as
 * the open targets and only then moves the leaves shut, and Toggle slides towards one pair of
 * targets or the other. isOpened flips when a slide begins, so it tells where the leaves are
 * heading, not where they are.
 */
#include "game/navigation/Apartment_Door.hpp"

#include "engine/core/log.hpp"

namespace game {

void Apartment_Door::declareFields(engine::Fields& f) {
  MyCollButton::declareFields(f);
  f.field("leftDoor", &Apartment_Door::leftDoor)
      .field("rightDoor", &Apartment_Door::rightDoor)
      .field("leftDoorClosePosX", &Apartment_Door::leftDoorClosePosX)
      .field("rightDoorClosePosX", &Apartment_Door::rightDoorClosePosX)
      .field("isOpened", &Apartment_Door::isOpened)
      .field("heart", &Apartment_Door::heart)
      .field("leftDoorOpenPosX", &Apartment_Door::leftDoorOpenPosX)
      .field("rightDoorOpenPosX", &Apartment_Door::rightDoorOpenPosX);
  f.method("Toggle", &Apartment_Door::Toggle);
}

namespace {
void SetLocalX(engine::GameObject* leaf, float x) {
  if (!leaf) return;
  engine::Vec3 p = leaf->transform().localPosition();
  p.x = x;
  leaf->transform().setLocalPosition(p);
}
}  // namespace

void Apartment_Door::awake() {
  if (!leftDoor || !rightDoor)
    engine::log::error("sliding door {}: leftDoor or rightDoor is not set; that leaf stays put", gameObject().path());
  // Must be read before the shutting below overwrites x; the other way round the open and shut
  // targets would be equal and the door would never move.
  if (engine::GameObject* l = leftDoor.get()) leftDoorOpenPosX = l->transform().localPosition().x;
  if (engine::GameObject* r = rightDoor.get()) rightDoorOpenPosX = r->transform().localPosition().x;
  if (!isOpened) {
    SetLocalX(leftDoor.get(), leftDoorClosePosX);
    SetLocalX(rightDoor.get(), rightDoorClosePosX);
  }
  if (engine::GameObject* h = heart.get()) h->setActive(isOpened);
  OnMouseClick.add(this, [this] { Toggle(); });
}

void Apartment_Door::Toggle() {
  isOpened = !isOpened;
  // Both old slides end before new ones start, so two tweens never pull at one leaf. A closing
  // slide left running would also hide the heart of a door that is open again.
  leftDoorMovex_Tween.kill();
  rightDoorMovex_Tween.kill();
  engine::GameObject* l = leftDoor.get();
  engine::GameObject* r = rightDoor.get();
  if (isOpened) {
    if (engine::GameObject* h = heart.get()) h->setActive(true);
    if (l) leftDoorMovex_Tween = engine::tween::moveLocalX(l->transform(), leftDoorOpenPosX, kSlideSeconds);
    if (r) rightDoorMovex_Tween = engine::tween::moveLocalX(r->transform(), rightDoorOpenPosX, kSlideSeconds);
    return;
  }
  if (r) rightDoorMovex_Tween = engine::tween::moveLocalX(r->transform(), rightDoorClosePosX, kSlideSeconds);
  if (l) {
    // The callback holds the heart's handle and not the door, and looks the heart up when the
    // slide ends, so a heart that is gone by then is skipped.
    engine::Handle<engine::GameObject> h = heart;
    leftDoorMovex_Tween = engine::tween::moveLocalX(l->transform(), leftDoorClosePosX, kSlideSeconds).onComplete([h] {
      if (engine::GameObject* o = h.get()) o->setActive(false);
    });
  } else if (engine::GameObject* o = heart.get()) {
    o->setActive(false);  // no left leaf to wait for
  }
}

DH_REGISTER_COMPONENT(Apartment_Door);

}  // namespace game
