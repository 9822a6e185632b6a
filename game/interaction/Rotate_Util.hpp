#pragma once
// A dial a finger turns: a press nudges it a little (frame time x Speed degrees), a drag
// turns it by the finger's vertical travel, up turning it clockwise. The travel is read as
// the vertical pointer axis: 0.1 per design pixel, times frame time and Speed, so that the
// same swipe turns the dial as far on a phone as on a tablet.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class Rotate_Util : public engine::Component {
 public:
  /// The pointer axis per design pixel of travel.
  static constexpr float kAxisPerDesignPixel = 0.1f;

  float Speed = 500;
  /// Degrees of the last turn.
  float z = 0;

  static void declareFields(engine::Fields& f);

  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  /// The vertical pointer axis for a screen movement (pixels, y up).
  static float MouseY(engine::Vec2 screenDelta);
};

}  // namespace game
