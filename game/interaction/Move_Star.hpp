#pragma once
// A homing mover (a star flying to the reward board): every frame it moves towards its
// target at `speed` units a second; closer than `finishedDis` it raises onMoveFinished once
// and stops.

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class Move_Star : public engine::Component {
 public:
  float speed = 20;
  engine::Handle<engine::GameObject> target_Tf;
  float finishedDis = 0.1f;
  engine::Event<> onMoveFinished;
  bool canMove = true;

  static void declareFields(engine::Fields& f);
  void update() override;
};

}  // namespace game
