#pragma once
// A canvas: the root of a UI tree, placed over the screen or in front of a camera, and
// scaled to the design resolution.
//
// Render modes.
//   ScreenSpaceOverlay  the canvas covers the display's content rectangle (the letterboxed
//                       design frame, see render/display.hpp). Its object is placed so that
//                       world coordinates below it are screen pixels.
//   ScreenSpaceCamera   the canvas stands `planeDistance` world units in front of
//                       `worldCamera`, facing it, and covers the camera's rectangle. World
//                       coordinates below it are world units, so sprites, colliders and UI
//                       elements can share one tree (the character board). Without a camera
//                       the canvas behaves as an overlay.
// Every canvas is drawn after the world cameras, on the screen: camera-space canvases first,
// then overlays, each group by `sortingOrder` (equal orders in the order they were enabled).
//
// Scaling. One canvas unit is `scaleFactor()` screen pixels:
//   ConstantPixelSize    scaleFactor = `constantScaleFactor`
//   ScaleWithScreenSize  from the covered pixel size S and `referenceResolution` R:
//     MatchWidthOrHeight  2^lerp(log2(S.x/R.x), log2(S.y/R.y), matchWidthOrHeight)
//     Expand              min(S.x/R.x, S.y/R.y)   (the whole design always fits)
//     Shrink              max(S.x/R.x, S.y/R.y)   (the design always fills)
// and the canvas's own size is S / scaleFactor canvas units.
//
// Only a root canvas (no Canvas above it) places and draws a tree; a Canvas below another
// one is part of the outer tree.

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/types.hpp"

namespace engine {

class Camera;
class RectTransform;

DH_ENUM(CanvasRenderMode, ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1)
DH_ENUM(CanvasScaleMode, ConstantPixelSize = 0, ScaleWithScreenSize = 1)
DH_ENUM(ScreenMatchMode, MatchWidthOrHeight = 0, Expand = 1, Shrink = 2)

/// How a canvas turns a pixel size into a scale factor.
struct CanvasScaling {
  CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  ScreenMatchMode match = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  ///< 0 follows the width, 1 the height
  float constantScaleFactor = 1;
};

/// Screen pixels per canvas unit for a canvas covering `pixels` (see the header comment).
/// Degenerate input (zero sizes, a non-positive factor) gives 1.
float canvasScaleFactor(Vec2 pixels, const CanvasScaling& s);

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  /// The camera of a camera-space canvas.
  Handle<Camera> worldCamera;
  /// World units in front of the camera (camera space).
  float planeDistance = 100;
  /// Higher is drawn later (in front) and hit first.
  int sortingOrder = 0;

  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  /// Factor for ConstantPixelSize.
  float constantScaleFactor = 1;
  /// Canvas units per world unit of a sprite, for native sizes of images.
  float referencePixelsPerUnit = 100;

  static void declareFields(Fields& f);
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  /// The outermost enabled canvas at or above this one.
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  /// The camera in use: the world camera in camera mode when it is there, else null.
  Camera* activeCamera() const;
  bool isOverlay() const { return activeCamera() == nullptr; }

  /// Screen pixels per canvas unit, as last placed.
  float scaleFactor() const { return scale_; }
  /// The screen rectangle the canvas covers, as last placed.
  Rect pixelRect() const { return pixelRect_; }
  /// Its size in canvas units.
  Vec2 size() const;
  CanvasScaling scaling() const;

  /// Places the canvas for an overlay area (the display's content rectangle); camera-space
  /// canvases take their camera's rectangle instead. Called by the UI system each frame.
  void place(const Rect& overlayArea);

  /// World point below this canvas to screen pixels.
  Vec2 worldToScreen(Vec3 world) const;
  /// The same as an affine map (exact for overlays and orthographic cameras).
  PointMap worldToScreenMap() const;
  /// The ray into the canvas through a screen point.
  Ray screenRay(Vec2 screen) const;
  /// True when a screen point lies where this canvas can be hit (its camera's rectangle).
  bool screenPointInside(Vec2 screen) const;

 private:
  Rect pixelRect_{0, 0, 1920, 1080};
  float scale_ = 1;
  bool warnedNoCamera_ = false;
};

}  // namespace engine
