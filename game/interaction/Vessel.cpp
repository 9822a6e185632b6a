/*
 * Takes a released thing in, deals with the thing it displaces, and notices when hovering stops. A
 * drop runs through InVessel, which records the visit, moves any displaced thing out as
 * howDoWenSetFull says, and then has HowDoInVessel pass the newcomer's collider to HitSth for
 * placing. Hovering is separate: repeated calls refill leftTime, and one routine drains it.
 */
#include "game/interaction/Vessel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/interaction/Goods.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/MyGroundLine.hpp"

namespace game {

void Vessel::declareFields(engine::Fields& f) { MyTitle::declareFields(f); }

void Vessel::onDisable() {
  MyTitle::onDisable();
  // Clearing the flag matters as much as stopping the routine: if counting stayed true, the next
  // hover would start no count-down and EndHitSth_Drag would not come.
  stopRoutine(countDown_);
  counting = false;
}

// Forwards to the virtual two-argument form, so a subclass that overrides only that one handles
// both calls.
void Vessel::InVessel(engine::Transform& tran) { InVessel(tran, tran.position()); }

void Vessel::InVessel(engine::Transform& tran, engine::Vec3 dropPos) {
  Goods* goods = tran.gameObject().getComponent<Goods>();
  if (goods) {
    if (engine::Collider2D* own = gameObject().getComponent<engine::Collider2D>()) {
      const engine::ObjectId id = own->id();
      // Compared by id so that a thing dropped here repeatedly lists this collider once.
      if (std::none_of(goods->wasInVessels.begin(), goods->wasInVessels.end(),
                       [id](const auto& h) { return h.id() == id; }))
        goods->wasInVessels.emplace_back(own);
    }
  }

  if (engine::Transform* out = PutInSth(tran)) {
    Goods* old = out->gameObject().getComponent<Goods>();
    // Running tweens would fight the move chosen below.
    if (old) old->KillTweens();
    switch (howDoWenSetFull) {
      case SetFull::toOtherBox:
        if (old) old->HitVessel();
        break;
      case SetFull::useEndPos: {
        engine::Vec3 p = out->position();
        // Depth is set to the landing height at once, before the thing moves.
        p.z = endPos.y;
        out->setPosition(p);
        if (!old) break;
        if (endPos.y < p.y) {
          old->moveX_Tween = engine::tween::moveX(*out, endPos.x, 0.3f);
          // Fall time grows with the square root of the height, as in free fall: a drop of 4 units
          // takes 1 s, a drop of 1 unit 0.5 s.
          const float d = 0.5f * std::sqrt(p.y - endPos.y);
          old->moveY_Tween = engine::tween::moveY(*out, endPos.y, d).setEase(engine::Ease::OutBounce);
          // An earlier fall routine is stopped first, so one thing never runs two.
          if (old->fallDown_Coro) world().routines().stop(old->fallDown_Coro);
          old->fallDown_Coro = startRoutine(old->FallDown(0.3f * d));
        } else {
          old->move_Tween = engine::tween::move(*out, {endPos.x, endPos.y, endPos.y}, 0.2f);
        }
        break;
      }
      case SetFull::useGroundLine:
        MonoSingleton<MyGroundLine>::Instances()->DropDown(*out);
        break;
      case SetFull::noMove:
        break;
    }
  }

  HowDoInVessel(tran, dropPos);
}

void Vessel::HowDoInVessel(engine::Transform& tran, engine::Vec3 dropPos) {
  Goods* goods = tran.gameObject().getComponent<Goods>();
  engine::Collider* coll = goods ? goods->this_Coll() : nullptr;
  if (!coll) {
    for (engine::Collider* c : tran.gameObject().getComponents<engine::Collider>())
      if (!c->is2D()) {
        // A thing without Goods, or whose Goods has no collider, is placed by its first 3D
        // collider.
        coll = c;
        break;
      }
  }
  if (!coll) {
    engine::log::warn("Vessel: \"{}\" has no collider to place in \"{}\"", tran.gameObject().path(),
                      gameObject().path());
    return;
  }
  MonoSingleton<HitSth>::Instances()->_HitRock(*coll, dropPos, *this);
}

void Vessel::HitSth_Drag() {
  StartHitSth_Drag();
  // Refilled on every hover call, so the count-down runs out only after the calls cease. With
  // frames of 0.2 s it goes 0.5, 0.3, 0.1, -0.1 and ends.
  leftTime = 0.5f;
  if (!counting) {
    counting = true;
    countDown_ = startRoutine(CountDown());
  }
}

engine::Routine Vessel::CountDown() {
  // The routine dies with the vessel's object, so `this` outlives every resumption.
  while (leftTime > 0) {
    leftTime -= world().time().deltaTime;
    co_await engine::wait::nextFrame();
  }
  EndHitSth_Drag();
  counting = false;
}

DH_REGISTER_COMPONENT(Vessel);

}  // namespace game
