#pragma once
// A bed: whoever is laid in it turns to the bed's lying pose (the local rotation of the
// bed's first child), sleep particles rise, and a character falls asleep and accepts
// nothing in its hands, on its head or in its mouth until it is taken out again. A quilt,
// when the bed has one, opens and closes on a tap.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"
#include "engine/motion/tween.hpp"

namespace game {

class MyCollButton;

class Bed_Bed : public engine::Component {
 public:
  /// The quilt that opens and closes on a tap; may be empty.
  engine::Handle<engine::GameObject> quilt;
  /// The quilt's scale when open.
  engine::Vec3 openScale{1, 1, 1};
  bool isOpened = false;
  engine::Handle<MyCollButton> myCollButton;
  /// The descendant "Z_Particle": the sleep particles.
  engine::Handle<engine::GameObject> z_Particle;

  static constexpr float kLieTime = 0.3f;
  static constexpr float kGetUpTime = 0.2f;
  static constexpr float kQuiltTime = 0.5f;

  static void declareFields(engine::Fields& f);
  void start() override;

 private:
  void LieDown(engine::Transform* thing);
  void GetUp(engine::Transform* thing);
  void ToggleQuilt();
  engine::TweenHandle quilt_Tween;
};

}  // namespace game
