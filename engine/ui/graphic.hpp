#pragma once
// The base of everything a canvas draws (Image, RawImage, Text): a colour, whether the UI ray
// cast can hit it, and how it draws itself.
//
// The drawn colour is `color` times a tint that selectables (a button's pressed look) set
// at run time; the tint is not saved with the object. A graphic whose colour has alpha 0 is
// not seen but is still hit by the ray cast (an invisible hit area), as long as
// `raycastTarget` is on.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Canvas;
class RectTransform;

/// What a graphic draws with.
struct UiDrawContext {
  Painter& painter;
  const Canvas& canvas;
  PointMap localToScreen;    ///< the graphic's local space to target pixels
  float canvasPixels = 1;    ///< target pixels per canvas unit (the canvas's scale factor)
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  /// Whether the UI ray cast can hit it.
  bool raycastTarget = true;

  static void declareFields(Fields& f);
  void awake() override;

  RectTransform& rectTransform() const;
  /// The root canvas it is drawn on, or null outside any canvas.
  Canvas* canvas() const;

  /// Run-time multiplier of the colour (selectable transitions).
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  /// color * tint.
  Color drawnColor() const { return color * tint_; }
  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  /// True when a point of its local space counts as on it (default: inside its rectangle).
  virtual bool hitTest(Vec2 local) const;
  /// Draws itself.
  virtual void drawGraphic(UiDrawContext& ctx) = 0;
  /// Sizes the rectangle to the content's own size (images); does nothing by default.
  virtual void setNativeSize() {}

 protected:
  /// Draws `tex` region `src` (texture pixels, top-left origin) over the local rectangle `r`.
  static void drawTextureRect(UiDrawContext& ctx, Texture& tex, Rect srcUv, Rect r, Color c);
  /// Fills the local rectangle `r` with a plain colour.
  static void fillLocalRect(UiDrawContext& ctx, Rect r, Color c);

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
