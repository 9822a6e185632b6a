#pragma once
// A holder that turns what it is given (a hook hangs a thing straight, a stand tilts it):
// a thing put into the vessel on the same object turns in 0.3 s to the local rotation of
// the vessel's first child; taken away, that turn is stopped.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class RotateInVessel : public engine::Component {
 public:
  static constexpr float kTurnSeconds = 0.3f;

  static void declareFields(engine::Fields& f);

  void start() override;
  void OnChildAdded(engine::Transform* thing);
  void OnChildRemoved(engine::Transform* thing);
};

}  // namespace game
