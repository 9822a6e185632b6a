/*
 * Empties SDL's queue in one call and folds the events into a single set of flags, so several
 * events of one kind in a frame count once.
 */
#include "engine/platform/sdl/event_pump.hpp"

#include <SDL.h>

namespace engine::sdl {

PumpResult pumpEvents(const std::vector<EventHandler>& handlers) {
  PumpResult r;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: r.quit = true; break;
      case SDL_APP_WILLENTERBACKGROUND: r.paused = true; break;
      case SDL_APP_DIDENTERFOREGROUND: r.resumed = true; break;
      case SDL_KEYDOWN:
        // A held key sends repeats; without this test full screen would keep flipping while F11 is
        // down.
        if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) r.toggleFullscreen = true;
        break;
      default: break;
    }
    // Lifecycle events still go to the handlers: the input bridge cancels touches on them.
    for (const auto& h : handlers)
      if (h && h(e)) break;
  }
  return r;
}

void windowPoints(SDL_Window* window, int& width, int& height) {
  width = height = 0;
  if (window) SDL_GetWindowSize(window, &width, &height);
}

}  // namespace engine::sdl
