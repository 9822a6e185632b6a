#pragma once
// The base of everything a finger can pick up and carry: characters, cups, toys, food, door
// handles and several machines. The touch frame finds a thing under a new touch, holds it
// for that finger and releases it when the finger lifts; while held the thing follows its
// finger every frame (when canMove is set) and runs its hover tests (OnTouchDrag).
//
// A tap is a tap when the finger travelled less than the game's one tap slop
// (CameraUtil::kTapSlop, in design pixels) between going down and lifting; small fingers
// wobble, so an exact same point would almost never happen. A thing that does not follow
// its finger (canMove false: a door, a button-like machine) lets a finger that travels past
// the slop go to the room's scroller, so a swipe that starts on it scrolls like any other,
// unless it says it keeps such fingers (holdsSwipes).
//
// A held thing keeps the point where the finger took it: it moves by the finger's travel,
// never jumps so that its feet sit under the finger. The drag offset (a small lift so the
// finger does not hide the thing) is eased in over the first slop of travel, so a still tap
// leaves the thing exactly where it stood.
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

namespace engine {
struct Touch;
}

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
  /// When true a finger that swipes away from the thing stays with it even though the thing
  /// does not follow it (a lever or a dial that reads touchPos in OnTouchDrag). When false,
  /// and canMove is false, such a finger is handed to the room's scroller.
  bool holdsSwipes = false;

  static void declareFields(engine::Fields& f);

  /// Joins the touch frame's list of touchable things.
  void onEnable() override;
  /// Leaves the list; a thing held at that moment is released (see TouchFrame).
  void onDisable() override;
  /// Follows the finger while held.
  void update() override;

  /// Puts the thing at HeldPoint().
  virtual void DragMove();
  /// Per-frame hover tests of a held thing; empty here.
  virtual void OnTouchDrag() {}

  /// True while a finger holds the thing.
  bool IsHeld() const { return FingerID >= 0; }
  /// Sets touchPos to the finger's screen point through the main camera, at the thing's z.
  void FollowFinger(engine::Vec2 screen);
  /// Where a held thing belongs now: the finger's point plus the offset from the finger to
  /// the thing when it was taken, plus the share of `offset` that the finger's travel has
  /// eased in (LiftShare).
  engine::Vec3 HeldPoint() const;
  /// How much of `offset` applies: 0 at the touch-down, growing with the finger's farthest
  /// travel to 1 at the tap slop.
  float LiftShare() const;
  /// The farthest the holding finger got from where it went down, in design pixels.
  float Travel() const { return travel_; }
  /// True when the release of the holding finger, as it stands, would count as a tap.
  bool IsTap() const;
  /// Takes in the holding finger's position of this frame (its farthest travel).
  void NoteTravel(const engine::Touch& finger);
  /// Takes over a finger that went down at world point `downPoint` on another thing (a copy
  /// handed the finger by its source): held from now on, as if picked up there, with no
  /// travel or grip left over from an earlier hold.
  void TakeFinger(int fingerId, engine::Vec3 downPoint);

 private:
  friend class TouchFrame;
  /// Measures the grip (thing minus finger point, x and y) from the finger's point now.
  void Grip();
  // Offset from the finger's point to the thing, taken when the finger took it.
  engine::Vec3 grip_{};
  bool gripped_ = false;
  // Farthest travel of the holding finger from its down point, design pixels.
  float travel_ = 0;
  // Set while the touch frame raises this thing's release events, so that a listener that
  // hides the thing does not release it a second time.
  bool releasing_ = false;
};

}  // namespace game
