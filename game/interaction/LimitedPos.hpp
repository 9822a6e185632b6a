#pragma once
// Keeps the numbered picture of the paint book from being dragged out of its frame: after a
// touch ends, and for four seconds after while an inertial drag or a zoom settles, the
// picture is pulled back so that at least 2 world units of it stay inside the frame on
// every side. The frame is the painting's "LeftDown" and "RightUp" corners; the picture is
// measured by the 2D collider of the object this sits on.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"
#include "engine/motion/tween.hpp"

namespace game {

class LimitedPos : public engine::Component {
 public:
  engine::TweenHandle moveX_Tween;
  engine::TweenHandle moveY_Tween;
  /// Off once the picture is finished.
  bool limited = true;

  /// How much of the picture always stays inside the frame.
  static constexpr float kKeepInside = 2.f;

  static void declareFields(engine::Fields& f);

  /// Bound to the picture's touch-down: stops the corrections.
  void MouseDown();
  /// Bound to the picture's touch-up: corrects now and keeps correcting for a while.
  void MouseUp();
  /// One correction towards the frame.
  void LimitPos();

 private:
  engine::Routine Limited();
  /// Starts a corrective move unless one to the same place is under way: the corrections
  /// come every 0.1 s, and restarting a 0.3 s move each time would never let it arrive.
  static void MoveTo(engine::TweenHandle& tween, float& runningTarget, engine::Transform& t, bool alongX,
                     float target);
  engine::RoutineHandle limited_Coro;
  float targetX_ = 0;
  float targetY_ = 0;
};

}  // namespace game
