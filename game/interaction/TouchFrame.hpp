#pragma once
// Reads every touch once a frame: a new touch picks up the touchable thing under it (a ray
// from the main camera) or, over nothing touchable, starts scrolling the room; an ended
// touch releases the thing its finger holds and tells the scroller.
//
// A cancelled touch (the system took the finger away, e.g. the game lost focus) lets go of
// its thing as well, so nothing stays held by a finger that no longer exists.
//
// A release counts as a tap (MyOnTouchClick) when the finger never got as far as the tap
// slop from where it went down (see TouchItem). A finger on a thing that does not follow it
// that goes past the slop is let go and handed to the scroller.

#include <map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class TouchItem;

class TouchFrame : public MonoSingleton<TouchFrame> {
 public:
  /// Every active touchable thing, in the order it became active.
  std::vector<engine::Handle<TouchItem>> touchItems;
  /// How many things fingers hold now.
  int fingerCount = 0;

  static void declareFields(engine::Fields& f);

  void update() override;

  /// Lets go of `item` without a finger lifting it: the count is lowered, touchOn cleared,
  /// FingerID set to -1 and MyOnTouchUp raised (no click: the tap was never finished). Used
  /// for cancelled touches and for things that become inactive while held. A thing being
  /// destroyed is freed silently. Does nothing to a free thing.
  void Release(TouchItem& item);

  /// Gives the finger holding `from` to `to`, as if `to` had been picked up where `from`
  /// was: `to` follows the finger from here on and gets its release; `from` is free and
  /// hears no release. One finger still holds one thing. Does nothing when `from` is free.
  void HandOver(TouchItem& from, TouchItem& to);

  /// The touchable thing a new touch at `screen` would pick up: the nearest 3D collider
  /// under the point, if its own object carries an active TouchItem. Null otherwise.
  static TouchItem* ItemAt(engine::Vec2 screen);

 private:
  void TouchBegan(const engine::Touch& touch);
  void TouchEnded(const engine::Touch& touch);
  /// A finger that is down and was down before: its travel, and the hand-over of a swipe.
  void TouchHeld(const engine::Touch& touch);
  /// The thing the finger holds, or null.
  TouchItem* HeldBy(int fingerId) const;
  // The thing each finger was last found holding. Only a hint: it is checked against the
  // thing's own finger before use, and a miss falls back to the search of every touchable,
  // so a finger handed over or let go anywhere is never answered wrongly. With ten fingers
  // over a furnished house that search was a fifth of the frame.
  mutable std::map<int, engine::Handle<TouchItem>> heldHint_;
  void PickUp(TouchItem& item, const engine::Touch& touch);
  /// The release shared by every way of letting go; `click` allows the click test.
  void Free(TouchItem& item, bool click);
};

}  // namespace game
