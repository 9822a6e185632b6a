#pragma once
// Layout groups place the children of a rectangle: in a row (HorizontalLayoutGroup), in a
// column (VerticalLayoutGroup) or in a grid (GridLayoutGroup).
//
// Which children. Direct children that are active and have a RectTransform, in sibling
// order; inactive children leave no gap. A placed child is anchored to the group's top-left
// corner; its anchored position (and, where the group sizes it, its size) is written by the
// group.
//
// When. The UI system lays out every enabled group once a frame before drawing (and before a
// ray cast), but only when something it depends on changed: its rectangle, its settings, or
// the list, sizes and pivots of its children. So a child that game code moves by hand stays
// where it was put until the group has a reason to lay out again, and a disabled group
// leaves its children where they are (a palette that keeps its buttons in place while some
// of them are hidden). layoutNow() lays out at once.

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/render/types.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  static void declareFields(Fields& f);

  /// Places the children now.
  void layoutNow();
  /// Places the children when anything they depend on changed since the last layout.
  /// Returns true when it laid out.
  bool layoutIfChanged();
  /// The children that take part, in order.
  std::vector<RectTransform*> layoutChildren() const;
  /// The size the children need with the current settings, padding included.
  virtual Vec2 preferredSize() const = 0;

 protected:
  /// Places `children` inside `rect` (the group's own local rectangle).
  virtual void computeLayout(const std::vector<RectTransform*>& children, const Rect& rect) = 0;
  /// Mixes the settings of the concrete group into the change check.
  virtual void hashSettings(uint64_t& h) const = 0;

  /// Puts a child with its top-left corner `x` right of and `yDown` below the top-left
  /// corner of the group's rectangle; with a size given, sizes it too.
  static void placeChild(RectTransform& child, float x, float yDown, float width, float height, bool setWidth,
                         bool setHeight);
  /// Where a block of `required` size starts along an axis of the inner rectangle, for the
  /// child alignment (axis 0: from the left; axis 1: from the top).
  float startOffset(int axis, float required, const Rect& rect) const;

  static void mix(uint64_t& h, uint64_t v) { h = (h ^ v) * 1099511628211ull; }
  static void mix(uint64_t& h, float f);

 private:
  uint64_t signature(const std::vector<RectTransform*>& children, const Rect& rect) const;
  uint64_t signature_ = 0;
  bool laidOut_ = false;
};

/// The shared part of the row and column groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  /// Children are sized along the axis (width for a row) to share the inner space.
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// Extra space is shared out: sized children grow into it, others get a wider slot.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  static void declareFields(Fields& f);
  Vec2 preferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
  void computeLayout(const std::vector<RectTransform*>& children, const Rect& rect) override;
  void hashSettings(uint64_t& h) const override;

 private:
  int axis_;  // 0: a row, 1: a column
};

}  // namespace engine
