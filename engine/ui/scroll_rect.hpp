#pragma once
// A scroll view: a `content` rectangle moved under a `viewport` by dragging, with inertia
// after the finger lets go and elastic ends.
//
// Dragging moves the content with the finger on the axes that are on (`horizontal`,
// `vertical`); a drag anywhere on the view or on an element inside it that does not take
// drags itself comes here (ui_events.hpp). Turning both axes off, or disabling the
// component, stops all movement (a disabled scroll view also lets drags pass to whatever is
// around it).
//
// Ends (`movementType`):
//   Unrestricted  the content goes wherever it is dragged;
//   Elastic       dragged past an end it follows the finger less and less (a rubber band)
//                 and, once let go, springs back in about `elasticity` seconds;
//   Clamped       it never leaves the ends.
// Inertia: after a drag the content glides on with the finger's last speed, which falls by
// the factor `decelerationRate` every second; it stops below one screen pixel per second.
// Motion runs on real time (a paused game still scrolls its menus).
//
// Content smaller than the viewport rests against the side its pivot names (a list with a
// left pivot stays at the left). normalizedPosition is 0..1 on each axis: x 0 shows the left
// end, 1 the right end; y 0 the bottom, 1 the top.
//
// Positions and bounds are in the local space of the content's parent (normally the
// viewport), so the content's anchored position is what moves.

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/ui/ui_events.hpp"

namespace engine {

class RectTransform;

DH_ENUM(ScrollMovementType, Unrestricted = 0, Elastic = 1, Clamped = 2)

class ScrollRect : public Component,
                   public UiInitializePotentialDragHandler,
                   public UiBeginDragHandler,
                   public UiDragHandler,
                   public UiEndDragHandler {
 public:
  Handle<RectTransform> content;
  /// The visible area; this object's own rectangle when empty.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovementType movementType = ScrollMovementType::Elastic;
  /// Seconds an elastic end takes to spring back (roughly).
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the speed left after one second of gliding.
  float decelerationRate = 0.135f;

  /// Raised with the normalized position whenever the content or the sizes moved.
  Event<Vec2> onValueChanged;

  static void declareFields(Fields& f);

  /// Content units (of the content's parent) per second.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
  void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

  /// The viewport's rectangle and the content's bounds, in the content's parent space.
  struct Box {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Box&) const = default;
  };
  Box viewBounds() const;
  Box contentBounds() const;

  void lateUpdate() override;
  void onEnable() override;
  void onDisable() override;

  void onInitializePotentialDrag(UiPointerEvent& e) override;
  void onBeginDrag(UiPointerEvent& e) override;
  void onDrag(UiPointerEvent& e) override;
  void onEndDrag(UiPointerEvent& e) override;

 private:
  RectTransform* viewRect() const;
  /// How far the content must move to be back inside its ends, if it moved by `delta`.
  Vec2 calculateOffset(Vec2 delta) const;
  void setContentAnchoredPosition(Vec2 p);
  void setNormalized(int axis, float v);
  bool screenToContentSpace(Vec2 screen, Vec2& out) const;
  /// Screen pixels per unit of the content's parent space.
  float pixelsPerUnit() const;

  Vec2 velocity_{};
  bool dragging_ = false;
  int dragFinger_ = -1;
  Vec2 pointerStart_{}, contentStart_{};
  Vec2 prevPosition_{};
  Box prevView_{}, prevContent_{};
  bool hasPrev_ = false;
};

/// The critically damped spring step that moves `current` towards `target` over about
/// `smoothTime` seconds; `velocity` carries the speed from step to step. Never overshoots.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine
