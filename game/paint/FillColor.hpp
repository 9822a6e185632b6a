#pragma once
// One area of a numbered picture: while its number is the chosen one it pulses towards the
// hint colour, and a tap on it fills it with the chosen colour. A filled area keeps its
// colour, loses its number label and its collider, and is recorded in the saved progress.
//
// What counts as a tap: the finger goes down and comes up on the area without a second
// finger joining meanwhile (a pinch never fills), and it never got as far as the game's tap
// slop (CameraUtil::kTapSlop, design pixels) from where it went down. A child's finger always
// rolls a little as it lifts, so a tap that demanded no movement at all would mostly be
// lost; a slide or a drag of the picture goes beyond the slop and fills nothing.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/motion/tween.hpp"

namespace game {

class FillColor : public engine::Component {
 public:
  /// The paired number label.
  engine::Handle<engine::GameObject> num_Obj;
  /// The area's colour number.
  int num = 0;
  engine::TweenHandle hitTween;
  /// Screen position of the last press.
  engine::Vec2 startTouchPos{};

  static void declareFields(engine::Fields& f);

  void awake() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;

  /// Fills the area with `color`; isInit: a restore from saved progress (nothing recorded).
  void FillColor_(engine::Color color, bool isInit);
  /// Colour `k` was chosen.
  void OnHitPaintArea(int k);
  /// True once filled (its label is hidden).
  bool filled() const;

 private:
  void Subscribe();
  bool subscribed_ = false;
  int pressFinger_ = -1;
  float travel_ = 0;
  uint64_t pinchAtPress_ = 0;
  bool pinched_ = false;
};

}  // namespace game
