/*
 * Animates a can's lid and swallows what is dropped in. Hovering, the end of hovering and a
 * finished drop all steer the same lid tween, so each kills the previous one before starting its
 * own. The drop path replaces the base class's placing entirely: the thing gets no point and
 * nothing is pushed out.
 */
#include "game/interaction/Trash.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/interaction/Goods.hpp"

namespace game {

Trash::Trash() {
  Mytitle = _MyTitleEnum::trash;
  XPointCount = 1;
  YPointCount = 1;
  putInEase = engine::Ease::OutCubic;
}

void Trash::declareFields(engine::Fields& f) {
  Vessel::declareFields(f);
  f.field("gaizi", &Trash::gaizi);
}

engine::GameObject* Trash::FindLid() {
  engine::Transform* lid = transform().find("Gaizi");
  gaizi = engine::Handle<engine::GameObject>(lid ? &lid->gameObject() : nullptr);
  return gaizi.get();
}

void Trash::HitSth_Drag() {
  Vessel::HitSth_Drag();
  engine::GameObject* lid = FindLid();
  // The exact comparison relies on the finished tween leaving the lid precisely at kLidOpenY.
  if (!lid || lid->transform().localPosition().y == kLidOpenY) return;
  // Hovering asks every frame; one opening at a time, or each frame would start it afresh
  // and the lid would never quite arrive.
  if (lidOpening_ && lidTween_.isActive()) return;
  // What may still run here is a closing move; it is stopped so that two tweens never pull the lid
  // in opposite directions.
  lidTween_.kill();
  lidOpening_ = true;
  lidTween_ = engine::tween::moveLocalY(lid->transform(), kLidOpenY, 0.2f);
}

void Trash::EndHitSth_Drag() {
  engine::GameObject* lid = gaizi.get();
  // Only a fully open lid is closed. Opening takes 0.2 s and the hover count-down 0.5 s, so the
  // lid has normally arrived by then.
  if (!lid || lid->transform().localPosition().y != kLidOpenY) return;
  lidTween_.kill();
  lidOpening_ = false;
  lidTween_ = engine::tween::moveLocalY(lid->transform(), 0.f, 0.2f);
}

void Trash::InVessel(engine::Transform& tran, engine::Vec3 /*dropPos*/) {
  tran.setParent(&transform(), true);
  // The thing has just become a child itself. In a can without other children it would be child 0
  // and its own target, so the can's position is used instead.
  const engine::Vec3 mouth = transform().childCount() > 0 && transform().child(0) != &tran
                                 ? transform().child(0)->position()
                                 : transform().position();
  Goods* goods = tran.gameObject().getComponent<Goods>();
  engine::TweenHandle moveY = engine::tween::moveY(tran, mouth.y, 0.5f);
  engine::TweenHandle moveX = engine::tween::moveX(tran, mouth.x, 0.3f);
  if (goods) {
    goods->moveY_Tween = moveY;
    goods->moveX_Tween = moveX;
    // With its collider off, the sinking thing can no longer be hit by the pick-up ray.
    if (engine::Collider* c = goods->this_Coll()) c->setEnabled(false);
  } else {
    engine::log::warn("Trash: \"{}\" is not a draggable thing; it vanishes for good", tran.gameObject().path());
    for (engine::Collider* c : tran.gameObject().getComponents<engine::Collider>()) c->setEnabled(false);
  }

  const engine::Handle<Goods> thing(goods);
  const engine::Handle<Trash> self(this);
  // Shrinking ends 0.8 s after the drop (0.3 delay plus 0.5), when both moves are due to be over.
  // The can or the thing may be gone by then, hence the handles. The lid starts down another 0.5 s
  // later, about 1.3 s after the drop.
  engine::tween::scale(tran, engine::Vec3{0, 0, 0}, 0.5f).setDelay(0.3f).onComplete([thing, self, moveX, moveY]() mutable {
    moveX.kill();
    moveY.kill();
    if (Trash* can = self.get()) {
      if (engine::GameObject* lid = can->FindLid()) {
        can->lidTween_.kill();
        can->lidOpening_ = false;
        can->lidTween_ = engine::tween::moveLocalY(lid->transform(), 0.f, 0.2f).setDelay(0.5f);
      }
    }
    if (Goods* g = thing.get()) g->OnInTrash.raise();
  });
}

DH_REGISTER_COMPONENT(Trash);

}  // namespace game
