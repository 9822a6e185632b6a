/*
 * Pulls a released object back when too little of it still overlaps a frame marked by two corner
 * objects. Letting go checks the position at once and then repeatedly from a routine, and each
 * check may start one tween per axis. Pressing again stops the routine and both tweens, so they
 * don't pull against the new drag.
 */
#include "game/interaction/LimitedPos.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/paint/NumPaintGlobal.hpp"

namespace game {

void LimitedPos::declareFields(engine::Fields& f) { f.field("limited", &LimitedPos::limited); }

void LimitedPos::MouseDown() {
  moveX_Tween.kill();
  moveY_Tween.kill();
  stopRoutine(limited_Coro);
}

void LimitedPos::MouseUp() {
  if (!limited) return;
  moveX_Tween.kill();
  moveY_Tween.kill();
  stopRoutine(limited_Coro);
  limited_Coro = startRoutine(Limited());
  LimitPos();
}

engine::Routine LimitedPos::Limited() {
  // Rechecks for about 4 s (40 × 0.1 s), which also catches an object that is still moving after
  // release.
  for (int i = 0; i < 40; ++i) {
    co_await engine::wait::seconds(0.1f);
    LimitPos();
  }
}

void LimitedPos::LimitPos() {
  NumPaintGlobal* paint = MonoSingleton<NumPaintGlobal>::TryInstance();
  if (!paint) paint = world().findObjectOfType<NumPaintGlobal>();
  engine::GameObject* leftDown = paint ? paint->leftDown_Tf.get() : nullptr;
  engine::GameObject* rightUp = paint ? paint->rightUp_Tf.get() : nullptr;
  engine::Collider2D* coll = gameObject().getComponent<engine::Collider2D>();
  if (!leftDown || !rightUp || !coll) {
    engine::log::warn("LimitedPos: \"{}\" has no frame corners or no 2D collider to keep in", gameObject().path());
    return;
  }
  const engine::Bounds b = coll->bounds();
  const engine::Vec3 L = leftDown->transform().position();
  const engine::Vec3 R = rightUp->transform().position();
  const engine::Vec3 P = transform().position();
  const engine::Vec3 bMin = b.min(), bMax = b.max();

  // The shift leaves exactly kKeepInside of overlap: with L.x = 0, bMax.x = -2 and P.x = -3 the
  // target is -1 + kKeepInside, putting the right edge at kKeepInside.
  if (bMax.x - L.x < kKeepInside)
    MoveTo(moveX_Tween, targetX_, transform(), true, P.x - (bMax.x - L.x) + kKeepInside);
  else if (R.x - bMin.x < kKeepInside)
    MoveTo(moveX_Tween, targetX_, transform(), true, P.x + (R.x - bMin.x) - kKeepInside);
  if (bMax.y - L.y < kKeepInside)
    MoveTo(moveY_Tween, targetY_, transform(), false, P.y - (bMax.y - L.y) + kKeepInside);
  else if (R.y - bMin.y < kKeepInside)
    MoveTo(moveY_Tween, targetY_, transform(), false, P.y + (R.y - bMin.y) - kKeepInside);
}

void LimitedPos::MoveTo(engine::TweenHandle& tween, float& runningTarget, engine::Transform& t, bool alongX,
                        float target) {
  // Checks come faster than the 0.3 s tween ends, so an unchanged target lets it run on instead of
  // restarting it.
  if (tween.isActive() && std::fabs(runningTarget - target) < 1e-4f) return;
  tween.kill();
  runningTarget = target;
  tween = alongX ? engine::tween::moveX(t, target, 0.3f) : engine::tween::moveY(t, target, 0.3f);
}

DH_REGISTER_COMPONENT(LimitedPos);

}  // namespace game
