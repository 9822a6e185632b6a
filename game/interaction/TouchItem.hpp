#pragma once
// The base of everything a finger can pick up and carry: characters, cups, toys, food, door
// handles and several machines. The touch frame finds a thing under a new touch, holds it
// for that finger and releases it when the finger lifts; while held the thing follows its
// finger every frame (when canMove is set) and runs its hover tests (OnTouchDrag).
//
// A thing to be picked up needs a 3D collider on its own object: the pick-up ray is a 3D
// ray and the hit collider's object must carry the TouchItem itself.
//
// Subclasses that override onEnable / onDisable call these first: they keep the touch
// frame's list and free a thing that goes away while a finger holds it.

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class TouchFrame;

class TouchItem : public engine::Component {
 public:
  /// Finger id of the finger holding the thing; -1 when free.
  int FingerID = -1;
  /// While true the held thing follows its finger (DragMove runs).
  bool canMove = false;
  /// True between pick-up and release.
  bool touchOn = false;
  /// When true a touch-down is taken even where a UI element lies over the point.
  bool ignoreUI = false;
  /// The UI test at the last touch-down on this thing; while true the thing neither moves
  /// nor gets drag frames, and a release does not free it.
  bool hitUI = false;
  /// Raised at pick-up.
  engine::Event<> MyOnTouchDown;
  /// Raised at release when the finger never moved.
  engine::Event<> MyOnTouchClick;
  /// Raised at release, after the click.
  engine::Event<> MyOnTouchUp;
  /// Added to the finger's world point while dragging.
  engine::Vec3 offset{};
  /// World point of the touch-down (z: the thing's own z then).
  engine::Vec3 startTouchPos{};
  /// World point of the finger in the latest frame (z: the thing's own z).
  engine::Vec3 touchPos{};
  /// Scene-bound listeners of the pick-up (the scene field "MyOnTouchDown"); called right
  /// after MyOnTouchDown's own listeners.
  engine::Listeners MyOnTouchDown_Bound;

  static void declareFields(engine::Fields& f);

  /// Joins the touch frame's list of touchable things.
  void onEnable() override;
  /// Leaves the list; a thing held at that moment is released (see TouchFrame).
  void onDisable() override;
  /// Follows the finger while held.
  void update() override;

  /// Puts the thing at touchPos + offset.
  virtual void DragMove();
  /// Per-frame hover tests of a held thing; empty here.
  virtual void OnTouchDrag() {}

  /// True while a finger holds the thing.
  bool IsHeld() const { return FingerID >= 0; }
  /// Sets touchPos to the finger's screen point through the main camera, at the thing's z.
  void FollowFinger(engine::Vec2 screen);

 private:
  friend class TouchFrame;
  // Set while the touch frame raises this thing's release events, so that a listener that
  // hides the thing does not release it a second time.
  bool releasing_ = false;
};

}  // namespace game
