#pragma once
// Translation of SDL's mouse, touch and window events into the Input service's terms. The
// only input file that sees SDL (in its .cpp); the app hands every SDL event to handle().
//
//   - the left mouse button is finger 0; mouse motion moves it (or just the hover point);
//   - each SDL touch finger gets the lowest free id from 1 up while it is down;
//   - mouse events SDL synthesises from touches (and touches it synthesises from the mouse)
//     are dropped, so nothing is counted twice;
//   - losing focus, being minimised or hidden, or going to the background cancels every
//     finger;
//   - SDL's top-left window coordinates (mouse) and 0..1 normalised coordinates (touch) become
//     pixels of the drawable area with the origin at the bottom left.

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

union SDL_Event;

namespace engine {

class Input;

class SdlInputBridge {
 public:
  explicit SdlInputBridge(Input& input);

  /// Translates one event; true when it was a pointer, touch or focus event it used.
  bool handle(const SDL_Event& e);
  /// The window's size in SDL window coordinates and in drawable pixels (they differ on
  /// high-density screens); also sets the Input service's screen size.
  void setWindowSize(Vec2 windowSize, Vec2 pixelSize);
  /// The id a touch finger currently has, or -1.
  int fingerId(int64_t touchId, int64_t fingerId) const;

 private:
  struct Slot {
    int64_t touch;
    int64_t finger;
    int id;
  };
  int take(int64_t touch, int64_t finger);
  void cancelAll();
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromNormalised(float x, float y) const;

  Input& input_;
  std::vector<Slot> slots_;
  Vec2 window_{1920, 1080};
  Vec2 pixels_{1920, 1080};
  bool mouseDown_ = false;
};

}  // namespace engine
