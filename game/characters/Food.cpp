/*
 * Runs a food from its start pose through a drag to its fate on release. start records the home
 * state and the partner map that later steps rely on. OnTouchDrag leaves the hovered hand in
 * hand_Tf, and OnTouchUp weighs it against a mouth tested at that moment before it tries the other
 * targets. RebuildReset puts the recorded state back, and RebuildAndInVessel follows it with the
 * return of the base class.
 */
#include "game/characters/Food.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/FoodTitle.hpp"
#include "game/frame/MyConst.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

namespace {

float Distance2D(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

engine::Collider* ColliderOf(engine::GameObject& go) { return go.getComponent<engine::Collider>(); }

}  // namespace

void Food::declareFields(engine::Fields& f) {
  Goods::declareFields(f);
  f.field("hand_Tf", &Food::hand_Tf)
      .field("startColor", &Food::startColor)
      .field("canRebuild_Trash_Eat", &Food::canRebuild_Trash_Eat)
      .field("onFoodRebuild", &Food::onFoodRebuild)
      .field("dragMoveCam", &Food::dragMoveCam);
}

void Food::start() {
  Goods::start();
  engine::Transform& tf = transform();
  startPos = tf.localPosition();
  // A food at the top of the scene leaves this handle unset, which lets RebuildReset tell "never
  // had a parent" from "the parent is gone".
  startParent = tf.parent() ? &tf.parent()->gameObject() : nullptr;
  startScale = tf.localScale();
  startSortingOrder = ThisSortingOrder();
  if (auto* sr = getComponentInChildren<engine::SpriteRenderer>(true)) startColor = sr->color;
  if (!dragMoveCam) dragMoveCam = getComponent<DragMoveCam>();
  MyOnTouchDown.add(this, [this] { OnTouchDown(); });
  MyOnTouchUp.add(this, [this] { OnTouchUp(); });

  compoundTarget.clear();
  const FoodTitle* title = getComponent<FoodTitle>();
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  // If kinds A and B make D, a food of kind A learns B -> D. If A and A make D, it learns A -> D,
  // because only its first A is skipped. When two recipes share a partner, the earlier one wins.
  if (title && global) compoundTarget = PartnersOf(title->foodType, global->compoundTarget);
  if (!title) engine::log::warn("{}: a food without a food title cannot be eaten or combined", gameObject().path());
}

void Food::OnTouchDown() {
  canMove = true;
  // A tap may end without a drag frame, and the release would then act on the hand of the previous
  // drag.
  hand_Tf.reset();
  if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = true;
  LeaveHolder();
  KillTweens();
  LiftForDrag();
  // Started after KillTweens, which would otherwise be free to stop it along with the old ones.
  rotateTween = engine::tween::rotateLocal(transform(), engine::Vec3(0, 0, 0), 0.2f);
}

void Food::OnTouchDrag() {
  engine::Collider* coll = this_Coll();
  if (!coll) return;
  engine::Transform* hand = nullptr;
  hitSth()->_HitHand_OnDrag(*coll, hand);
  // Overwritten on each drag frame, with null too, so moving off a hand forgets it.
  hand_Tf = hand ? &hand->gameObject() : nullptr;
  // The trash is tested only while no hand is under the food, so the hand has precedence.
  if (!hand && canInTrash) hitSth()->_HitVessel_OnDrag(*coll, _MyTitleEnum::trash);
}

void Food::OnTouchUp() {
  canMove = false;
  if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = false;
  engine::Transform& tf = transform();
  engine::tween::scale(tf, 1.f, 0.1f);
  ThisSortingOrder(0);
  engine::Collider* coll = this_Coll();
  // Without a collider none of the hit tests can run, which leaves only the drop search.
  if (!coll) {
    HitVessel();
    return;
  }
  engine::Transform* mouth = nullptr;
  hitSth()->_HitMouth_OnDrag(*coll, mouth);
  engine::GameObject* hand = hand_Tf.get();
  // The hand's arm may have let go of its title since the last drag frame (a doll put
  // down): only a live arm counts.
  if (hand && !hand->activeInHierarchy()) hand = nullptr;

  bool eat = false;
  if (hand && !mouth) {
    hitSth()->_HitHand(hand->transform(), gameObject(), 0.6f);
    return;
  }
  if (mouth && !hand) {
    eat = true;
  } else if (mouth && hand) {
    // Fingers aim in the picture: compare in x and y only (the depth of a doll's hand and
    // mouth says nothing about where the child put the food).
    const engine::Vec3 me = coll->bounds().center;
    engine::Collider* handColl = ColliderOf(*hand);
    engine::Collider* mouthColl = ColliderOf(mouth->gameObject());
    // Where there is no collider, the object's own position stands in for the centre.
    const engine::Vec3 h = handColl ? handColl->bounds().center : hand->transform().position();
    const engine::Vec3 m = mouthColl ? mouthColl->bounds().center : mouth->position();
    // With the food at (0, 0), a hand at (0.3, 0.4) is 0.5 away and a mouth at (0.6, 0) is 0.6
    // away, so the hand gets it.
    if (Distance2D(me, h) < Distance2D(me, m)) {
      hitSth()->_HitHand(hand->transform(), gameObject(), 0.6f);
      return;
    }
    eat = true;
  }
  if (eat) {
    // The callback holds a handle instead of this, since the food may be destroyed before it runs.
    const engine::Handle<Food> self(this);
    hitSth()->_HitMouth(
        *coll, {},
        [self] {
          if (Food* f = self.get()) f->RebuildAndInVessel();
        },
        canRebuild_Trash_Eat);
    return;
  }
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  // This test and the next return true once they have dealt with the food, so their order is the
  // order of preference and HitVessel gets what is left.
  if (hitSth()->_CompoundFood(*coll, engine::Vec3{1, 1, 1}, compoundTarget, global ? global->Smoke_Food() : nullptr))
    return;
  if (hitSth()->_HitTou(*coll, moveY_Tween, moveX_Tween)) return;
  HitVessel();
}

void Food::RebuildReset() {
  // Raised before anything is put back, so listeners still find the food where it was used up.
  onFoodRebuild.raise(this_Coll());
  engine::Transform& tf = transform();
  engine::GameObject* parent = startParent.get();
  if (!parent && startParent.wasSet())
    engine::log::warn("{}: the food's start place is gone; it comes back at the top of the scene", gameObject().path());
  // The parent goes first, because the recorded position is local and only has its meaning under
  // that parent.
  tf.setParent(parent ? &parent->transform() : nullptr, false);
  tf.setLocalPosition(startPos);
  tf.setLocalScale({1, 1, 1});
  ThisSortingOrder(startSortingOrder);
  if (auto* sr = getComponentInChildren<engine::SpriteRenderer>(true)) sr->color = startColor;
  if (engine::GameObject* smoke = HotSmoke()) {
    // Renamed first: the destroy lands at the end of the frame, and a ShowHotSmoke in between
    // must not take the old steam for its own.
    smoke->setName(std::string(kHotSmokeName) + " (gone)");
    world().destroy(smoke);
  }
}

void Food::RebuildAndInVessel() {
  // The reset comes first, so that the base return starts from the restored parent and place.
  RebuildReset();
  Goods::RebuildAndInVessel();
}

engine::GameObject* Food::HotSmoke() const {
  const engine::Transform& tf = transform();
  for (int i = 0; i < tf.childCount(); ++i) {
    engine::GameObject& c = tf.child(i)->gameObject();
    // Both tests count: steam already renamed for removal no longer matches, nor does a child of
    // this name without particles.
    if (c.name() == kHotSmokeName && c.getComponentInChildren<engine::ParticleSystem>(true)) return &c;
  }
  return nullptr;
}

void Food::ShowHotSmoke() {
  if (HotSmoke()) return;
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  engine::GameObject* tmpl = global ? global->HotSmoke_Effect() : nullptr;
  if (!tmpl) return;
  engine::GameObject* smoke = world().instantiate(*tmpl, &gameObject(), false);
  // HotSmoke finds the steam by this name; without it a second call would add another.
  smoke->setName(kHotSmokeName);
  const engine::Vec3 p = transform().position();
  // A slight step in z keeps the steam and the food from sharing one depth.
  smoke->transform().setPosition({p.x, p.y, p.z - 0.01f});
  smoke->transform().setRotation(engine::Quat::identity());
}

void Food::EditorDefaults() {
  hitTitles = {_MyTitleEnum::food, _MyTitleEnum::shelf, _MyTitleEnum::chair, _MyTitleEnum::rock};
  canHitCharacter = true;
  canRebuild = true;
  canInTrash = true;
  // Added only when missing, so applying the defaults again does not stack colliders.
  if (!getComponent<engine::BoxCollider>()) gameObject().addComponent<engine::BoxCollider>();
  Goods::EditorDefaults();
}

DH_REGISTER_COMPONENT(Food);

}  // namespace game
