#pragma once
// Orthographic cameras.
//
// A camera looks from its object's position along its local +z (into the scene); things with
// a larger z are farther away. Its view is `orthographicSize` world units from the centre to
// the top edge, and as wide as the aspect of its pixel rectangle makes it. The pixel
// rectangle is `viewport` (fractions 0..1) of the display's content rectangle (the
// letterboxed design frame, see display.hpp), or of its target texture when it has one.
//
// Screen points are in screen space (drawable pixels, origin bottom-left, y up); their z is a
// distance in world units in front of the camera. Viewport points are 0..1 over the camera's
// rectangle, with the same z.
//
// Cameras draw in increasing `depth` (equal depths in the order they were enabled); each
// clears its rectangle first unless `clearFlags` is Nothing. Camera::main() is the first
// enabled camera that is flagged `main` or tagged "MainCamera".

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/types.hpp"

namespace engine {

DH_ENUM(CameraClearFlags, SolidColor = 0, Nothing = 1)

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Rect viewport{0, 0, 1, 1};
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;
  /// Flags the main camera (as does the tag "MainCamera").
  bool isMain = false;
  /// Bit n set: objects on layer n are drawn.
  int cullingMask = -1;
  /// Drawn range of distances in front of the camera, both ends included. The near plane
  /// is the camera's own plane by default, so a thing at the camera's z is still drawn.
  float nearClipPlane = 0.f;
  float farClipPlane = 1000.f;
  /// Draws into this texture instead of the screen when set.
  AssetRef<RenderTexture> targetTexture;

  static void declareFields(Fields& f);

  /// The main camera of the current world, or null.
  static Camera* main();
  /// Enabled cameras of the current world in drawing order.
  static std::vector<Camera*> allCameras();

  void setTargetTexture(std::shared_ptr<RenderTexture> t);
  RenderTexture* target() const { return targetTexture.get(); }

  // ---- geometry ----
  /// The camera's rectangle in pixels of what it draws on (screen or target).
  Rect pixelRect() const;
  int pixelWidth() const { return int(pixelRect().width); }
  int pixelHeight() const { return int(pixelRect().height); }
  float aspect() const;
  /// Half the view's width in world units.
  float orthographicHalfWidth() const { return orthographicSize * aspect(); }
  /// Pixels per world unit on the camera's rectangle.
  float pixelsPerUnit() const;
  /// The world rectangle the camera sees (axis-aligned; exact for an unrotated camera).
  Rect worldViewRect() const;
  /// Direction the camera looks (+z of its transform).
  Vec3 forward() const;

  // ---- conversions ----
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;
  /// A ray from the screen point on the camera's plane, along forward(), into the scene.
  Ray screenPointToRay(Vec3 screen) const;
  Ray screenPointToRay(Vec2 screen) const { return screenPointToRay(Vec3{screen.x, screen.y, 0}); }
  /// Camera space (x right, y up, z forward, units) of a world point.
  Vec3 worldToCameraPoint(Vec3 world) const;

  /// Renders this camera now into its target (or the screen) — as for a capture.
  void render();

  void onEnable() override;
  void onDisable() override;

 private:
};

}  // namespace engine
