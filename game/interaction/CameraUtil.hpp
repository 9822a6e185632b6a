#pragma once
// Fits the camera on its object to the screen's aspect once, when it is created: a screen
// taller or narrower than the design resolution gets a larger orthographic size, so that
// the room's width stays in view.
//
// Also home of the small conversions every touch behaviour shares: a screen point through
// the main camera as a world point or a ray, falling back to the Input service's own
// mapping when the scene has no main camera yet.

#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class CameraUtil : public engine::Component {
 public:
  /// Design width in pixels.
  float width = 1920;
  /// Design height in pixels.
  float height = 1080;

  static void declareFields(engine::Fields& f);

  /// Adapts the orthographic size of the camera on this object to the screen.
  void awake() override;

  /// `size` scaled by how much taller (relative to its width) the screen is than the design
  /// resolution; awake sets half of it as the orthographic size.
  float AspectSize(float size, float screenWidth, float screenHeight) const;

  /// The world point under a screen point through the main camera: x and y from the screen
  /// point, z = `z`.
  static engine::Vec3 MainScreenToWorld(engine::Vec2 screen, float z);
  /// The ray from the main camera through a screen point; empty when there is no camera at
  /// all to make one.
  static std::optional<engine::Ray> MainScreenRay(engine::Vec2 screen);
  /// Width and height of the screen in pixels (the drawable when a display is open).
  static engine::Vec2 ScreenSize();
};

}  // namespace game
