#include "game/interaction/RotateInVessel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/motion/tween.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/Vessel.hpp"

namespace game {

void RotateInVessel::declareFields(engine::Fields&) {}

void RotateInVessel::start() {
  Vessel* v = getComponent<Vessel>();
  if (!v) {
    engine::log::error("{}: a turning holder needs a Vessel on its object", gameObject().path());
    return;
  }
  v->onChildAdded.add(this, [this](engine::Transform* t) { OnChildAdded(t); });
  v->onChildRemoved.add(this, [this](engine::Transform* t) { OnChildRemoved(t); });
}

void RotateInVessel::OnChildAdded(engine::Transform* thing) {
  if (!thing) return;
  Goods* goods = thing->gameObject().getComponent<Goods>();
  if (!goods) return;  // only a carried thing has a turn to keep
  goods->rotateTween.kill();
  engine::Transform& self = transform();
  // The first child is the pose to take; a holder without children (or whose only child is
  // the thing itself) keeps the thing upright in it.
  engine::Quat to = engine::Quat::identity();
  if (self.childCount() > 0 && self.child(0) != thing) to = self.child(0)->localRotation();
  goods->rotateTween = engine::tween::rotateLocal(*thing, to, kTurnSeconds);
}

void RotateInVessel::OnChildRemoved(engine::Transform* thing) {
  if (!thing) return;
  if (Goods* goods = thing->gameObject().getComponent<Goods>()) goods->rotateTween.kill();
}

DH_REGISTER_COMPONENT(RotateInVessel);

}  // namespace game
