#pragma once
// The one place the frame loop reads SDL's event queue. Each event is offered to the
// handlers in order (the display, the input bridge) until one takes it; what is left that
// the app itself cares about comes back in the result.

#include <functional>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace engine::sdl {

struct PumpResult {
  bool quit = false;              ///< the window was closed or the system asked us to stop
  bool toggleFullscreen = false;  ///< F11 was pressed
  bool paused = false;            ///< the app went to the background
  bool resumed = false;           ///< the app came back
};

using EventHandler = std::function<bool(const SDL_Event&)>;

/// Reads every pending event. Call once a frame, before stepping the world.
PumpResult pumpEvents(const std::vector<EventHandler>& handlers);

/// A window's size in window points (what mouse events use); 0 x 0 for no window.
void windowPoints(SDL_Window* window, int& width, int& height);

}  // namespace engine::sdl
