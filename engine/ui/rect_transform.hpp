#pragma once
// The rectangle of a UI element: anchors, pivot, anchored position and size.
//
// A RectTransform sits on an object beside its Transform and drives the x and y of the
// transform's local position (z is left alone). Its own rectangle, in its local space, is
//
//   size  = (anchorMax - anchorMin) * parentSize + sizeDelta
//   rect  = { -pivot * size, size }              (the pivot is at the local origin)
//
// and its local position is
//
//   local.xy = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//
// where the parent rectangle is the parent's RectTransform rectangle, or an empty rectangle
// at the parent's origin when the parent has none (then the anchored position is simply the
// local position, which is what a character carried out of a list into a room needs).
//
// Who wins when both change. The declared fields are the truth until something moves the
// transform itself (a tween on the local position, setParent keeping the world pose, code
// writing the position): the next read of the rectangle then takes the anchored position
// back from where the transform is. When a parent's rectangle changes, children keep their
// anchored positions and their transforms follow at once.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/render/types.hpp"

namespace engine {

class GameObject;

/// The two axes of a rectangle.
enum class RectAxis { Horizontal = 0, Vertical = 1 };
/// An edge of the parent rectangle.
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Component {
 public:
  RectTransform() = default;

  // ---- anchors, pivot, size, position ----
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMin(Vec2 a);
  void setAnchorMax(Vec2 a);
  void setAnchors(Vec2 min, Vec2 max);
  /// The point of the rectangle that sits at the local origin, 0..1 from the bottom left.
  Vec2 pivot() const { return pivot_; }
  /// Changes the pivot. The anchored position is kept, so the rectangle moves around it.
  void setPivot(Vec2 p);
  /// Size beyond what the anchors give (the size itself when both anchors are equal).
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 s);
  /// Pivot position relative to the anchor point, in parent units.
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  /// The anchored position with the local z.
  Vec3 anchoredPosition3D() const;
  void setAnchoredPosition3D(Vec3 p);

  /// Lower-left corner offset from the lower-left anchor, and the upper-right one.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);

  /// Sets the size on one axis, keeping the anchors (sizeDelta absorbs the difference).
  void setSizeWithCurrentAnchors(RectAxis axis, float size);
  /// Anchors to one edge of the parent and places the rectangle `inset` from it with `size`.
  void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // ---- results ----
  /// The rectangle in this object's local space.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void worldCorners(Vec3 out[4]) const;
  /// The same in local space.
  void localCorners(Vec3 out[4]) const;
  /// The parent's RectTransform, or null.
  RectTransform* parentRect() const;
  /// The rectangle the anchors refer to, in the parent's local space.
  Rect parentRectangle() const;

  /// Brings the transform and the fields in line (see the header comment); cheap when
  /// nothing changed. Reads call it; the UI system calls it every frame top-down.
  void sync() const;
  /// Tells the children their parent rectangle changed (their transforms follow).
  void notifyRectChanged();

  /// A canvas places its own object: the canvas sets the transform and the size, and this
  /// rectangle takes no part in anchoring (its parent is ignored).
  void setDrivenByCanvas(bool driven);
  bool drivenByCanvas() const { return canvasDriven_; }

  static void declareFields(Fields& f);
  void awake() override;

 private:
  Vec2 anchorRef(const Rect& parent) const;
  void writeLocal() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchoredPosition_{};

  // What the last write into the transform was, to see who changed what since.
  struct Applied {
    bool valid = false;
    ObjectId parent;
    Vec2 ref;       // anchor reference point at that time
    Vec2 local;     // the local x, y written
    Vec2 anchored;  // the anchored position written
  };
  mutable Applied applied_;
  bool canvasDriven_ = false;
};

/// The RectTransform of an object, added when it has none.
RectTransform& requireRectTransform(GameObject& go);

}  // namespace engine
