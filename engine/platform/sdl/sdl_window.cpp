#include "engine/platform/sdl/sdl_window.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine::sdl {

namespace {

bool setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string* error) {
  if (o.width <= 0 || o.height <= 0) {
    setError(error, "window size must be positive, got " + std::to_string(o.width) + "x" + std::to_string(o.height));
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->headless_ = o.headless;
  // The driver has to be chosen before the video subsystem starts. An explicit
  // SDL_VIDEODRIVER in the environment still wins: tests and CI set it on purpose. When
  // someone else already started video, the driver they chose stays.
  if (o.headless && !SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* env = std::getenv("SDL_VIDEODRIVER");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, env && *env ? env : "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    setError(error, std::string("SDL video could not start: ") + SDL_GetError());
    return nullptr;
  }
  w->startedVideo_ = true;
  const char* drv = SDL_GetCurrentVideoDriver();
  w->driver_ = drv ? drv : "unknown";

  Uint32 flags = 0;
  if (o.headless) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.allowHighDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  }
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!w->window_) {
    setError(error, std::string("SDL could not open a window on driver \"") + w->driver_ + "\": " + SDL_GetError());
    return nullptr;  // the destructor stops video again
  }
  return w;
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
  if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::windowSize() const {
  PixelSize s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

bool Window::setFullscreen(bool on) {
  if (headless_) return false;
  if (on == fullscreen_) return true;
  // Desktop full screen keeps the desktop's mode: no mode switch, and the letterbox handles
  // whatever aspect the screen has.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warn("window: full screen {} refused: {}", on ? "on" : "off", SDL_GetError());
    return false;
  }
  fullscreen_ = on;
  return true;
}

bool Window::isResizeEvent(const SDL_Event& e) const {
  if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window_)) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return true;
    default:
      return false;
  }
}

}  // namespace engine::sdl
