#pragma once
// Edge creeping: while a thing is dragged near either side of the screen, the camera moves
// toward that side, so a child can carry a thing across a wide room. The creep is a speed
// (world units a second), tuned so that at 60 frames a second each frame steps as far as it
// always did: 0.1 units at the trigger line up to 0.35 at the screen's edge.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class DragMoveCam : public engine::Component {
 public:
  /// The pointer's screen point in the latest drag frame.
  engine::Vec2 MousePos{};
  /// Half the screen width in pixels (integer division), set at start.
  float CenterX = 0;
  /// Left trigger line, 0.25 x CenterX pixels.
  float letf = 0;
  /// Right trigger line, 1.75 x CenterX pixels.
  float right = 0;
  /// Creeping is on (the thing's down handler sets it, its up handler clears it).
  bool canMove = false;
  /// The main camera's object.
  engine::Handle<engine::GameObject> moveCam;

  static void declareFields(engine::Fields& f);

  void awake() override;
  void start() override;
  /// Runs the creep step while the pointer drags on the thing's collider.
  void onPointerDrag(const engine::PointerEvent& e) override;

  /// One frame's creep for the pointer at `screen` (also run by dragged clothes, once a
  /// frame): the creep speed times the frame's time.
  void DragMove(engine::Vec2 screen);

  /// The frame rate the creep's steps were first tuned at: a step of s units a frame there
  /// is s x 60 units a second.
  static constexpr float kTunedFrameRate = 60.f;
};

}  // namespace game
