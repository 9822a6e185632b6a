#pragma once
// A self-ending effect (a puff, a sparkle): each time it is switched on it ends itself
// delayTime seconds later. A copy made for one use is destroyed when isDestory is set;
// otherwise, and always for a copy the object pool keeps, it is switched off, which is how
// the pool gets it back for the next use.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"

namespace game {

class Effect : public engine::Component {
 public:
  /// Destroy the object at the end (a one-off copy) instead of switching it off.
  bool isDestory = false;
  /// Seconds the effect lasts.
  float delayTime = 1.f;

  static void declareFields(engine::Fields& f);

  /// Schedules the end.
  void onEnable() override;
  /// The end: switched off, or destroyed when that is asked for and no pool keeps it.
  void End();

  /// True when the object pool lists this object (it must be given back, never destroyed).
  bool IsPooled() const;

 private:
  engine::RoutineHandle end_;
};

}  // namespace game
