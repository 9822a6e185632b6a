/*
 * Lets a suit lying about be picked up and dropped again. OnTouchDown detaches the pile from its
 * holder, sets its drag depth and enlarges it, and OnTouchDrag tracks the hand beneath. OnTouchUp
 * shrinks it and offers it to wearers first, then to a hand, a head and HitVessel. A pile that
 * dresses someone is deactivated, and onDisable resets its tweens, scale and hand for the next
 * use.
 */
#include "game/clothes/UndressedClothes.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/Chair.hpp"
#include "game/characters/Character.hpp"
#include "game/clothes/ClothesDrop.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/frame/MyConst.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

void UndressedClothes::declareFields(engine::Fields& f) {
  Goods::declareFields(f);
  f.field("clothesName", &UndressedClothes::clothesName)
      .field("dragMoveCam", &UndressedClothes::dragMoveCam)
      .field("clothesColl", &UndressedClothes::clothesColl)
      .field("target_Tf", &UndressedClothes::target_Tf);
}

void UndressedClothes::awake() {
  Goods::awake();
  // The pile's own size, kept before any pick-up enlarges it: a pooled pile comes back at it.
  startScale = transform().localScale();
  if (!clothesColl) clothesColl = getComponent<engine::Collider>();
  if (!dragMoveCam) dragMoveCam = getComponent<DragMoveCam>();
}

void UndressedClothes::start() {
  Goods::start();
  // Adding the listeners again would run both handlers twice per touch.
  if (started_) return;
  started_ = true;
  MyOnTouchDown.add(this, [this] { OnTouchDown(); });
  MyOnTouchUp.add(this, [this] { OnTouchUp(); });
}

void UndressedClothes::onDisable() {
  Goods::onDisable();
  // Tweens go first: one still running would write over the scale restored next.
  KillTweens();
  transform().setLocalScale(startScale);
  target_Tf.reset();
}

void UndressedClothes::EditorDefaults() {
  canMove = true;
  canHitCharacter = true;  // a pile can be given to a hand
  hitTitles = {_MyTitleEnum::shelf, _MyTitleEnum::chair, _MyTitleEnum::rock};
  if (!getComponent<engine::BoxCollider>()) gameObject().addComponent<engine::BoxCollider>();
  Goods::EditorDefaults();
  if (DragMoveCam* cam = getComponent<DragMoveCam>()) cam->canMove = true;
}

void UndressedClothes::SetClothes(const std::string& name) {
  if (auto* sr = gameObject().getComponentInChildren<engine::SpriteRenderer>())
    sr->setSprite(MonoSingleton<MyGlobal>::Instances()->ClothesSprite(name, 0));
  clothesName = name;
}

void UndressedClothes::OnTouchDown() {
  KillTweens();
  wasInVessels.clear();
  target_Tf.reset();
  canMove = true;
  engine::Transform& tf = transform();
  if (engine::Transform* parent = tf.parent())
    if (MyTitle* title = parent->gameObject().getComponent<MyTitle>()) {
      // The count stops at 0: a holder already at 0 gives max(-1, 0) = 0. The holder is told while
      // the pile is still its child, before the new parent is set.
      title->itemCount = std::max(title->itemCount - 1, 0);
      title->onChildRemoved.raise(&tf);
    }
  if (engine::Transform* room = MonoSingleton<MyGlobal>::Instances()->ActiveScene_Tf()) tf.setParent(room);
  engine::Vec3 p = tf.position();
  p.z = static_cast<float>(MonoSingleton<MyGlobal>::Instances()->ondragZPos);
  tf.setPosition(p);
  // The target comes from startScale, not the current scale, so quick repeated pick-ups do not add
  // up: a startScale of 0.5 goes to 0.6 each time.
  move_Tween = engine::tween::scale(tf, startScale * 1.2f, 0.1f);
  ThisSortingOrder(MyConst::DragAddSorting);
  if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = true;
}

void UndressedClothes::OnTouchDrag() {
  engine::Collider* coll = clothesColl.get();
  if (!coll) return;
  engine::Transform* hand = nullptr;
  hitSth()->_HitHand_OnDrag(*coll, hand);
  target_Tf = hand ? &hand->gameObject() : nullptr;
}

void UndressedClothes::OnTouchUp() {
  engine::Transform& tf = transform();
  ThisSortingOrder(0);
  // A release during the pick-up tween would otherwise leave two tweens pulling the scale in
  // opposite directions.
  move_Tween.kill();
  move_Tween = engine::tween::scale(tf, startScale, 0.1f);
  if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = false;
  engine::Collider* coll = clothesColl.get();
  // Without a collider nothing can be tested, so the pile stays where it was let go.
  if (!coll) return;

  // The wearers under the pile, front-most (lowest z) first.
  std::vector<game::SetClothes*> wearers = world().findObjectsOfType<game::SetClothes>();
  // With wearers at z -2 and 0.5, the one at -2 is tried first; equal depths keep the search
  // order.
  std::stable_sort(wearers.begin(), wearers.end(), [](game::SetClothes* a, game::SetClothes* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  for (game::SetClothes* w : wearers) {
    if (!w->gameObject().activeInHierarchy() || w->gameObject().name() == gameObject().name()) continue;
    engine::Collider* area = w->forHitColl.get();
    // No area of its own: nothing counts as on it. One that cannot show a suit would swallow
    // it unseen: the pile stays a pile instead.
    if (!area || !area->enabled() || !area->gameObject().activeInHierarchy() || !clothes::CanShow(*w)) continue;
    if (!clothes::Overlap2D(*coll, *area)) continue;
    // Stays null unless the wearer sits under a Chair set to useEndPos; Dress is then also given
    // that seat's collider.
    engine::Collider2D* chair = nullptr;
    if (Character* c = w->gameObject().getComponent<Character>()) {
      if (engine::Transform* parent = c->transform().parent())
        if (Chair* seat = parent->gameObject().getComponentInParent<Chair>())
          if (seat->howDoWenSetFull == SetFull::useEndPos) chair = seat->gameObject().getComponent<engine::Collider2D>();
    }
    // The suit is copied because the pile is put away before Dress runs, and a pooled pile may be
    // given another suit once it is inactive. Deactivating also ends the shrink tween started
    // above, through onDisable.
    const std::string suit = clothesName;
    tf.setPosition({0, 15, 0});
    gameObject().setActive(false);
    clothes::Dress(*w, suit, chair);
    return;
  }
  if (engine::GameObject* hand = target_Tf.get()) {
    hitSth()->_HitHand(hand->transform(), gameObject(), 1.f);
  } else if (!hitSth()->_HitTou(*coll, moveY_Tween, moveX_Tween)) {
    HitVessel();
  }
}

DH_REGISTER_COMPONENT(UndressedClothes);

}  // namespace game
