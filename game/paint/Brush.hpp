#pragma once
// One brush button of the drawing board. A tap picks it up (it rises a little, and the board
// draws in its colour and size); a tap on the brush already in hand puts every brush down
// and switches drawing off, until a brush is picked up again.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"
#include "engine/ui/ui_events.hpp"

namespace game {

class Brush : public engine::Component, public engine::UiPointerClickHandler {
 public:
  /// Radius of the brush, texture pixels.
  int brushSize = 20;
  /// The brush's colour; (1, 1, 1, 0) makes it the eraser.
  engine::Color color = engine::Color::white();
  /// The button's resting local position, taken when it starts.
  engine::Vec3 startLocalPos{};
  /// This brush is in hand.
  bool isChoosed = false;

  /// How far a brush in hand rises above its resting place (local units).
  static constexpr float kRaise = 20.f;

  static void declareFields(engine::Fields& f);
  void start() override;
  void onPointerClick(engine::UiPointerEvent& e) override;

  /// In hand (raised) or put down (at rest).
  void SetChoose(bool choosed);
  /// Tapped: picks it up, or puts it down when it was in hand.
  void Click();

 private:
  bool started_ = false;
};

}  // namespace game
