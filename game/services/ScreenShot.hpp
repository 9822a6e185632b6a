#pragma once
// A picture of what a camera sees: the camera is drawn once into a render target and the
// pixels of a rectangle of it are copied into a new opaque texture.
//
// The target is the camera's own pixel size and the rectangle is read from it (clamped to
// it), so a rectangle that does not start at the corner is the part of the view it names,
// not pixels from outside a target of the rectangle's size.

#include <memory>

#include "engine/render/types.hpp"

namespace engine {
class Camera;
class Texture2D;
}  // namespace engine

namespace game {

class ScreenShot {
 public:
  /// The rectangle (camera pixels, y from the bottom) of what `camera` sees now; null (and a
  /// warning) when nothing can be drawn (no display, an empty rectangle).
  static std::shared_ptr<engine::Texture2D> CaptureCamera(engine::Camera& camera, engine::Rect rect);

  ScreenShot() = delete;
};

}  // namespace game
