/*
 * Ties a tipping motion, an effect and a repeating search to the hold of a touchable. Waking finds
 * the parts and subscribes to touch-down and touch-up; touch-down starts the tween and the search
 * routine, touch-up undoes both. The routine carries its last result from one pass to the next in
 * `canAddWater` and `hitColl`, which touch-up clears.
 */
#include "game/interaction/Topple_Goods.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particle_system.hpp"
#include "game/frame/FindHelper.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

void Topple_Goods::declareFields(engine::Fields& f) {
  f.field("rotate_Tf", &Topple_Goods::rotate_Tf)
      .field("DragRotate_Z", &Topple_Goods::DragRotate_Z)
      .field("detectionTimer", &Topple_Goods::detectionTimer)
      .field("hitEnum", &Topple_Goods::hitEnum)
      .field("effect", &Topple_Goods::effect)
      .field("toHit_Coll", &Topple_Goods::toHit_Coll)
      .field("canAddWater", &Topple_Goods::canAddWater)
      .field("hitColl", &Topple_Goods::hitColl);
}

void Topple_Goods::awake() {
  if (auto* ps = gameObject().getComponentInChildren<engine::ParticleSystem>(true)) {
    effect = engine::Handle<engine::GameObject>(&ps->gameObject());
    ps->gameObject().setActive(false);
  }
  engine::Transform* hit = FindHelper::FindChild(&transform(), "HitColl");
  engine::Collider* coll = hit ? hit->gameObject().getComponent<engine::Collider>() : nullptr;
  // Falls back to the first collider on this object that is not 2D.
  if (!coll) {
    for (engine::Collider* c : gameObject().getComponents<engine::Collider>())
      if (!c->is2D()) {
        coll = c;
        break;
      }
  }
  toHit_Coll = engine::Handle<engine::Collider>(coll);
  // With no collider the tool still tips, but its checks find nothing.
  if (!coll) engine::log::error("{}: a tipping tool has no collider to look with", gameObject().path());
  // The object's own collider stays on because the touch frame's raycast needs it to find the
  // item; switched off, the tool could not be picked up again.
  if (coll && !OwnCollider()) coll->setEnabled(false);
  TouchItem* item = getComponent<TouchItem>();
  if (!item) {
    engine::log::error("{}: a tipping tool needs a TouchItem on its object", gameObject().path());
    return;
  }
  item->MyOnTouchDown.add(this, [this] { OnTouchDown(); });
  item->MyOnTouchUp.add(this, [this] { OnTouchUp(); });
}

bool Topple_Goods::OwnCollider() const {
  const engine::Collider* c = toHit_Coll.get();
  return c && &c->gameObject() == &gameObject();
}

void Topple_Goods::OnTouchDown() {
  // Stops a righting turn still under way, so that two tweens never drive the same rotation.
  rotate_Tween.kill();
  if (engine::Collider* c = toHit_Coll.get(); c && !OwnCollider()) c->setEnabled(true);
  if (engine::GameObject* e = effect.get()) e->setActive(true);
  if (engine::GameObject* r = rotate_Tf.get())
    rotate_Tween = engine::tween::rotateLocal(r->transform(), engine::Vec3(0, 0, DragRotate_Z), kTipSeconds);
  // A second touch-down without a touch-up would otherwise leave two search loops running.
  stopRoutine(addWater_);
  addWater_ = startRoutine(AddWater());
}

void Topple_Goods::OnTouchUp() {
  rotate_Tween.kill();
  if (engine::GameObject* e = effect.get()) e->setActive(false);
  if (engine::GameObject* r = rotate_Tf.get())
    rotate_Tween = engine::tween::rotateLocal(r->transform(), engine::Vec3(0, 0, 0), kTipSeconds);
  stopRoutine(addWater_);
  // As with the watering can: a new hold needs two new checks.
  canAddWater = false;
  hitColl.reset();
  if (engine::Collider* c = toHit_Coll.get(); c && !OwnCollider()) c->setEnabled(false);
}

engine::Routine Topple_Goods::AddWater() {
  for (;;) {
    engine::Collider* spot = toHit_Coll.get();
    HitSth* hit = MonoSingleton<HitSth>::Instances();
    // With a timer of 0.5, a title first found at 0 s raises onHitIn at 0.5 s and again at 1 s if
    // it is still there. A different title found at 0.5 s raises nothing yet and has to be found
    // again at 1 s.
    if (spot && canAddWater) {
      engine::Collider* again = hit->_HitSthOnDrag(*spot, hitEnum);
      if (again && again == hitColl.get()) onHitIn.raise(again);
    }
    // Looks afresh after the raise, since a listener may have moved or removed the target; this
    // result is what the next pass compares with.
    engine::Collider* found = spot ? hit->_HitSthOnDrag(*spot, hitEnum) : nullptr;
    hitColl = engine::Handle<engine::Collider>(found);
    engine::log::debug("{}: {} 加肥料", gameObject().path(), found ? found->gameObject().path() : std::string("-"));
    canAddWater = found != nullptr;
    // A wait of 0 (or less, from a bad scene value) still comes back on a later frame.
    co_await engine::wait::seconds(std::max(detectionTimer, 0.f));
  }
}

DH_REGISTER_COMPONENT(Topple_Goods);

}  // namespace game
