#pragma once
// A pulse that invites a tap: after `scaletiem` seconds the object breathes between 0.85
// and 1 of its size, `speed` per second each way.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class scale : public engine::Component {
 public:
  static constexpr float kSmallest = 0.85f;

  float Value = 1;
  /// Seconds since it started.
  float time = 0;
  /// Shrinking now.
  bool is_scale = false;
  float speed = 0.6f;
  /// Frames it has pulsed.
  int id = 0;
  /// Seconds before the pulse begins.
  float scaletiem = 2;

  static void declareFields(engine::Fields& f);
  void update() override;
};

}  // namespace game
