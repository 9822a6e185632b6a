#pragma once
// A tap button on a world object, driven by the engine's pointer press and release on the
// object's collider. Room fixtures listen to its events for everything that is tapped
// rather than dragged.
//
// Press: unless canClick is false, a click sound plays (even when a UI element over the
// point then stops the press), the screen point is kept and OnMouseDown_ is raised.
// Release (wherever the pointer is by then): OnMouseUp_, then OnMouseClick when the pointer
// never got as far as the game's tap slop (CameraUtil::kTapSlop, design pixels) from the
// press and canClick holds. At the rooms' zoom the slop is half a world unit. A UI element under
// the pointer stops either unless ignoreUI is set. The button hears presses under the UI
// (hearsPointerUnderUi) so that it can make these decisions itself.

#include <map>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class MyCollButton : public engine::Component {
 public:
  /// When false, presses are silent and raise nothing, and releases raise no click.
  bool canClick = true;
  /// When true the UI test is skipped.
  bool ignoreUI = false;
  /// Raised on press.
  engine::Event<> OnMouseDown_;
  /// Raised on release.
  engine::Event<> OnMouseUp_;
  /// Raised on release when the pointer stayed within the tap slop of the press.
  engine::Event<> OnMouseClick;
  /// World point of the last click: pointer x and y, the button's own z.
  engine::Vec3 touchPos{};
  /// Screen point of the last press.
  engine::Vec2 mousePos{};

  static void declareFields(engine::Fields& f);

  /// Gives the object a box collider when it has no collider at all, covering its sprite
  /// when it shows one.
  void start() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  /// A button switched off mid-press forgets the press (its release never reaches it).
  void onDisable() override;
  bool hearsPointerUnderUi() const override { return true; }

  /// Depth of the box a button adds for itself.
  static constexpr float kAddedBoxDepth = 1.f;

 private:
  /// The screen point in the world through the main camera (x and y; z is the button's).
  engine::Vec3 ScreenToWorld(engine::Vec2 screen) const;
  // Per finger (two fingers often land on one button at once): where it pressed and the
  // farthest it got from there, design pixels; infinite after a press that was refused
  // (canClick false), so its release is no click whatever happens meanwhile.
  struct Press {
    engine::Vec2 at{};
    float travel = 0;
  };
  std::map<int, Press> presses_;
  // The finger whose press and release are reported (the first one down), or -1; and whether
  // this press has clicked already. Several fingers on the button at once are one press: it
  // clicks at most once, on the first release that is a tap, whichever finger that is.
  int ownerFinger_ = -1;
  bool clicked_ = false;
};

}  // namespace game
