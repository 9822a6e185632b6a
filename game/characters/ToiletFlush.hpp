#pragma once
// The toilet's flush: a tap on the button over the tank plays the flush and spins a swirl of
// water down the bowl ("Swirl", shown only while it runs). A flush runs to its end: taps
// meanwhile start nothing, so a child drumming on the button hears one flush at a time. The
// seat under the button (ToiletChair) keeps the button from being pressed while somebody sits.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/motion/tween.hpp"

namespace engine {
class GameObject;
}

namespace game {

class ToiletFlush : public engine::Component {
 public:
  /// The water swirl over the bowl (the child "Swirl" when not set).
  engine::Handle<engine::GameObject> swirl;
  /// How long the water swirls, seconds.
  float flushTime = 1.2f;
  /// Turns the swirl makes, and the part of its size it shrinks to, going down the drain.
  static constexpr float kTurns = 2.f;
  static constexpr float kEndScale = 0.3f;

  static void declareFields(engine::Fields& f);
  void start() override;
  /// Hidden with its room: the flush ends at once, so the next visit finds it ready.
  void onDisable() override;

  /// Flushes, unless a flush is running.
  void Flush();
  bool IsFlushing() const { return flushing_; }

 private:
  void SetSwirl(float t);
  void Finish();
  engine::TweenHandle flush_Tween;
  bool flushing_ = false;
};

}  // namespace game
