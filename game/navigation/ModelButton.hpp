#pragma once
// A touch button for an object with a collider, read straight from the touches: the finger
// that goes down on the object owns the button, and MyOnClick is raised when that finger
// lifts, wherever it is by then. A finger that went down elsewhere does nothing, and a
// finger the system cancels (a call coming in) clicks nothing.
//
// `_3D` buttons are found by the 3D ray from the main camera through the touch (nearest 3D
// collider); `_2D` buttons by a 2D test at the touch's world point (the front-most 2D
// collider there), so a flat button never hides behind the ray's rules for bodies.
//
// At creation a button keeps the collider of its mode: one of the other kind, met where its
// own kind is missing, is removed, and the missing one is added (AddColl), covering the
// sprite when there is one.

#include <climits>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/navigation/_Space.hpp"

namespace game {

class ModelButton : public engine::Component {
 public:
  static constexpr int kNoFinger = INT_MIN;

  engine::Handle<engine::Collider> Box;
  engine::Handle<engine::Collider2D> Box2D;
  engine::Listeners MyOnClick;
  _Space _space = _Space::_3D;
  int FingerID = kNoFinger;

  static void declareFields(engine::Fields& f);

  void awake() override;
  void update() override;
  /// Adds the collider of the mode when the object has none: a box, or a polygon 2D
  /// collider, covering the sprite when there is one.
  void AddColl();
  /// Whether the touch at a screen point lands on this button (by the mode's test).
  bool HitBy(engine::Vec2 screen) const;

 private:
  void TakeColliders();
};

}  // namespace game
