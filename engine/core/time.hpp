#pragma once
// Frame time as behaviours read it.

#include <cstdint>

namespace engine {

struct Time {
  /// Scaled seconds of the current frame.
  float deltaTime = 0;
  /// Real seconds of the current frame, not affected by timeScale.
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  /// Scaled seconds since the world started.
  double time = 0;
  /// Unscaled seconds since the world started.
  double unscaledTime = 0;
  /// Wall-clock seconds since the process started (from the platform's monotonic clock).
  double realtimeSinceStartup = 0;
  /// Frames begun so far; the first frame is frame 1.
  uint64_t frameCount = 0;
};

}  // namespace engine
