#pragma once
// The SDL window and video subsystem: driver choice for headless runs, window creation,
// full screen and the size of what can be drawn. The renderer lives in engine/render; this
// file only knows about the window, so that the platform layer stays free of drawing.
//
// Headless: the "offscreen" video driver is asked for before SDL's video subsystem starts
// (it needs no DISPLAY and no window system). The window is then a plain off-screen surface
// that GL (through EGL) or the software renderer can draw into.

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine::sdl {

/// What the window should be.
struct WindowOptions {
  bool headless = false;     ///< offscreen video driver, never shown
  int width = 1920;          ///< window size in screen coordinates
  int height = 1080;
  std::string title = "dollhouse";
  bool resizable = true;     ///< ignored headless
  bool allowHighDpi = true;  ///< drawable may be larger than the window on HiDPI screens
};

/// Pixel size of a drawable surface.
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

/// One SDL window. Starts the video subsystem (reference counted by SDL) and stops it again.
class Window {
 public:
  /// Opens the window; null with `error` set when SDL refuses.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  /// The video driver SDL runs on ("offscreen", "x11", "wayland", ...).
  const std::string& videoDriver() const { return driver_; }
  bool headless() const { return headless_; }

  /// Window size in screen coordinates (what mouse events use).
  PixelSize windowSize() const;

  /// Switches between a window and desktop full screen. Returns false (and logs) when SDL
  /// refuses; headless windows ignore it and report false.
  bool setFullscreen(bool on);
  bool isFullscreen() const { return fullscreen_; }
  bool toggleFullscreen() { return setFullscreen(!fullscreen_); }

  /// Looks at one event; true when it was a window event of this window that changes its
  /// size (the caller then re-reads the drawable size).
  bool isResizeEvent(const SDL_Event& event) const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  std::string driver_;
  bool headless_ = false;
  bool fullscreen_ = false;
  bool startedVideo_ = false;
};

}  // namespace engine::sdl
