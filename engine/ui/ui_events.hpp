#pragma once
// Pointer events on UI elements, and the interfaces a component implements to get them.
//
//   class Board : public engine::Component, public engine::UiPointerDownHandler,
//                 public engine::UiDragHandler {
//     void onUiPointerDown(engine::UiPointerEvent& e) override { ... }
//     void onDrag(engine::UiPointerEvent& e) override { ... }
//   };
//
// Who gets an event. The UI ray cast finds the topmost element under the finger (see
// ui_system.hpp). Each kind of event then goes to the nearest object, from that element up
// through its parents, that has an enabled component implementing the handler for it; every
// such component on that one object gets it. So a button's label passes its click to the
// button, and a drag on a list entry goes to the scroll view around it.
//
// Sequence for one finger:
//   enter (when it comes over an element: on press for touches, on hover for the mouse)
//   down                  to the press target (nearest down handler; else click handler)
//   initializePotentialDrag  to the drag target (nearest drag handler), at once on down; until
//                         the drag begins the target is looked up again, so a scroll view
//                         switched on while the finger is down still takes the drag
//   beginDrag, drag...    once the finger has moved the drag threshold from where it went down;
//                         no click follows, and a press target that is not the drag target
//                         gets its up at once
//   up                    to the press target, on release
//   click                 on release, when no drag began and the click target found at the
//                         press (nearest click handler) is the one under the finger now
//   endDrag               to the drag target, on release, when a drag began
//   exit                  when the finger leaves the element (for touches: on release)
// A cancelled touch (the system took it) gets up, endDrag and exit but no click.

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Canvas;
class GameObject;

/// One hit of the UI ray cast.
struct UiRaycastHit {
  Handle<GameObject> object;  ///< the element (the object of the graphic hit)
  Handle<Canvas> canvas;      ///< its root canvas
  Vec3 worldPosition;         ///< where the screen ray meets the element's plane
  Vec2 screenPosition;
  int depth = 0;              ///< drawing index in its canvas: higher is in front
  int sortingOrder = 0;       ///< its canvas's sorting order
};

/// What UI handlers receive. Positions are screen pixels, origin bottom-left, y up.
struct UiPointerEvent {
  int fingerId = 0;
  Vec2 position;       ///< where the finger is now
  Vec2 delta;          ///< movement since the last event of this finger
  Vec2 pressPosition;  ///< where it went down
  UiRaycastHit current;        ///< what lies under the finger now (empty object if nothing)
  UiRaycastHit pressRaycast;   ///< what lay under it when it went down
  Handle<GameObject> pointerEnter;    ///< the element the finger is over
  Handle<GameObject> pointerPress;    ///< the object that took the press
  Handle<GameObject> rawPointerPress; ///< the element under the finger when it went down
  Handle<GameObject> pointerDrag;     ///< the object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  /// Presses in a row on the same object within half a second (1 for a single click).
  int clickCount = 0;
  /// Seconds (real time) of the press.
  double pressTime = 0;
  /// True for a release of a touch the system cancelled.
  bool cancelled = false;
};

// One interface per event kind; all have virtual destructors so that a component can be
// deleted through any of them.

class UiPointerEnterHandler {
 public:
  virtual ~UiPointerEnterHandler() = default;
  virtual void onPointerEnter(UiPointerEvent& e) = 0;
};

class UiPointerExitHandler {
 public:
  virtual ~UiPointerExitHandler() = default;
  virtual void onPointerExit(UiPointerEvent& e) = 0;
};

class UiPointerDownHandler {
 public:
  virtual ~UiPointerDownHandler() = default;
  virtual void onUiPointerDown(UiPointerEvent& e) = 0;
};

class UiPointerUpHandler {
 public:
  virtual ~UiPointerUpHandler() = default;
  virtual void onUiPointerUp(UiPointerEvent& e) = 0;
};

class UiPointerClickHandler {
 public:
  virtual ~UiPointerClickHandler() = default;
  virtual void onPointerClick(UiPointerEvent& e) = 0;
};

class UiInitializePotentialDragHandler {
 public:
  virtual ~UiInitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(UiPointerEvent& e) = 0;
};

class UiBeginDragHandler {
 public:
  virtual ~UiBeginDragHandler() = default;
  virtual void onBeginDrag(UiPointerEvent& e) = 0;
};

class UiDragHandler {
 public:
  virtual ~UiDragHandler() = default;
  virtual void onDrag(UiPointerEvent& e) = 0;
};

class UiEndDragHandler {
 public:
  virtual ~UiEndDragHandler() = default;
  virtual void onEndDrag(UiPointerEvent& e) = 0;
};

}  // namespace engine
