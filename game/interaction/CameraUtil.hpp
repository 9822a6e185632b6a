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

  /// The one tap slop of the game, in design pixels (the 1920 x 1080 frame, letterboxed into
  /// the screen): a finger that travelled less than this between going down and lifting
  /// tapped; one that went this far or farther swiped or dragged. Design pixels rather than
  /// world units, because the camera may move under a still finger and a tap must not depend
  /// on the zoom; rather than millimetres, because desktop screens report no trustworthy
  /// size. 50 design pixels is half a world unit at the rooms' zoom (100 design pixels to the
  /// unit), about 3.5 mm on a 6-inch phone and 6 mm on a 10-inch tablet: more than a small
  /// finger wobbles, less than the shortest swipe.
  static constexpr float kTapSlop = 50.f;
  /// Distance between two screen points (pixels, origin bottom left) in design pixels.
  static float DesignDistance(engine::Vec2 a, engine::Vec2 b);
};

}  // namespace game
