#pragma once
// The base of everything a camera draws (sprites, meshes, particles, text), the sorting
// fields they share, and what a renderer gets when it draws.
//
// Drawing order, per camera (see RenderService): sorting layer, then sorting order, then
// distance from the camera along its view direction, far first; a SortingGroup takes its
// whole subtree into that order as one unit at its own layer and order. Equal keys keep the
// order of the scene tree (parents before children, siblings in order).

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/types.hpp"

namespace engine {

class Camera;

/// An affine map from 3D points to 2D target pixels (y up): the camera's projection after an
/// object's transform.
struct PointMap {
  float m[2][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}};
  Vec2 operator()(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3]};
  }
  /// This map after `local` (object space to world).
  PointMap after(const Mat4& local) const;
};

/// What a renderer draws with.
struct RenderContext {
  Painter& painter;
  const Camera& camera;
  PointMap worldToTarget;  ///< world point to target pixels
  float pixelsPerUnit = 1;  ///< target pixels per world unit
  Rect viewport;            ///< the camera's rectangle in target pixels
};

class Renderer : public Component {
 public:
  /// Name of the sorting layer (see SortingLayers); unknown names sort as "Default".
  std::string sortingLayerName = "Default";
  /// Order within the layer; higher is drawn later (in front).
  int sortingOrder = 0;

  static void declareFields(Fields& f);

  /// World-space bounds of what it draws (used for culling and by game code).
  virtual Bounds bounds() const = 0;
  /// Draws itself for one camera.
  virtual void draw(RenderContext& ctx) = 0;
  /// False when there is nothing to draw (no sprite, no particles): skipped early.
  virtual bool hasContent() const { return true; }
  /// The point whose distance from the camera sorts it (its transform's position).
  virtual Vec3 sortPoint() const;
  /// Frame number (Time::frameCount) when a camera last drew it; 0 if never.
  uint64_t lastDrawnFrame() const { return lastDrawnFrame_; }

 private:
  friend class RenderService;
  uint64_t lastDrawnFrame_ = 0;
};

}  // namespace engine
