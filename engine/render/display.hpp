#pragma once
// The display: the window (or the headless off-screen surface), its SDL renderer, the
// letterboxed design frame, frames, screenshots and pixel read-back.
//
// Backends. Windowed, SDL's accelerated renderer is used, the software renderer if there is
// none. Headless (no DISPLAY needed), the "offscreen" video driver with its "opengl" renderer
// (GL through EGL, e.g. Mesa llvmpipe), falling back to "software". The choice is logged once.
//
// Design frame and letterboxing. The game is laid out for a design resolution of
// 1920 x 1080. With FitMode::Letterbox (the default) the design frame is scaled by one factor
// on both axes, s = min(drawable width / 1920, drawable height / 1080), so that nothing is
// stretched, and centred in the drawable; the rest of the drawable shows bars of `barColor`.
// That scaled frame is the content rectangle: camera viewports (0..1) are fractions of it,
// and the UI canvas fills it. With FitMode::Expand the content rectangle is the whole
// drawable (the view keeps the screen's own aspect) and s is the same factor.
//
// Screen space everywhere in the engine: pixels of the drawable, origin bottom-left, y up.
// The input layer turns SDL's window coordinates (top-left, points) into it with
// windowToScreen().
//
// What the app calls:
//   auto d = Display::create(opts);            // once
//   per frame: pump SDL events, d->handleEvent(e) for each (window resizes),
//              F11 -> d->toggleFullscreen(); d->beginFrame(); world.step(dt);
//              [d->screenshot(path)]; d->endFrame();

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/types.hpp"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

namespace sdl {
class Window;
}

inline constexpr int kDesignWidth = 1920;
inline constexpr int kDesignHeight = 1080;

enum class RendererChoice { Auto, OpenGL, Software };
enum class FitMode { Letterbox, Expand };

struct DisplayOptions {
  bool headless = false;
  int width = 1920;   ///< window size (headless: the drawable size)
  int height = 1080;
  std::string title = "dollhouse";
  RendererChoice renderer = RendererChoice::Auto;
  FitMode fit = FitMode::Letterbox;
  Color barColor = Color::black();
  bool vsync = true;  ///< windowed only; headless runs as fast as it can
  /// Sets the SVG rasterizing scale from the design scale of this display (see svg.hpp).
  bool setRasterScale = true;
  /// Lets painters send runs of quads of one texture as one geometry call where that draws
  /// the same pixels as one copy each (checked when the display opens).
  bool gatherQuads = true;
};

/// Per-frame counters, reset by beginFrame().
struct FrameStats {
  int drawCalls = 0;     ///< textured quads and triangle batches sent to SDL
  int sdlCalls = 0;      ///< SDL draw calls made for them (a gathered run of quads is one)
  int cameras = 0;       ///< cameras drawn
  int renderersDrawn = 0;
};

class Display {
 public:
  /// Opens the display; null with `error` set when no backend works.
  static std::unique_ptr<Display> create(const DisplayOptions& options, std::string* error = nullptr);
  /// The display drawing happens on: the most recently created one that is still open.
  static Display* current();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // ---- frames ----
  /// Starts a frame: the whole drawable is cleared to the bar colour.
  void beginFrame();
  /// Ends a frame: takes a queued screenshot, then presents.
  void endFrame();
  bool inFrame() const { return inFrame_; }
  uint64_t frameCount() const { return frames_; }
  /// Frames after which a texture not drawn gives its GPU copy back, and how often that is
  /// looked at.
  static constexpr uint64_t kIdleTextureFrames = 300, kIdleCheckFrames = 60;
  FrameStats& stats() { return stats_; }
  /// Most pixel bytes the GPU copies of pictures may hold between frames: at the end of a
  /// frame, the least recently drawn go first (they come back, from the disk cache, when
  /// drawn again); what the frame drew always stays. By default eight screens of pixels of
  /// this display; 0 puts no limit beyond the idle rule above.
  void setTextureBudget(size_t bytes) {
    budgetSet_ = true;
    budget_ = bytes;
  }
  size_t textureBudget() const { return budget_; }
  static constexpr int kBudgetScreens = 8;

  // ---- window ----
  /// Hands one SDL event to the display; true when it was a resize of its window (the
  /// display has then re-read its size). Other events are left to the caller.
  bool handleEvent(const SDL_Event& event);
  /// Re-reads the drawable size (call after anything that may have resized the window).
  void notifyResized();
  /// Switches full screen on or off (the app calls it on F11). False when refused.
  bool toggleFullscreen();
  bool isFullscreen() const;

  // ---- geometry ----
  int width() const { return drawW_; }    ///< drawable width in pixels
  int height() const { return drawH_; }   ///< drawable height in pixels
  /// The letterboxed design frame in screen pixels (see the header comment).
  Rect contentRect() const { return content_; }
  /// Design pixels to screen pixels: contentRect().height / 1080.
  float designScale() const { return scale_; }
  FitMode fitMode() const { return fit_; }
  void setFitMode(FitMode f);
  /// An SDL window position (top-left origin, window points) to screen space.
  Vec2 windowToScreen(Vec2 windowPoint) const;
  /// Screen space to design pixels of the content frame (origin bottom-left of the frame).
  Vec2 screenToDesign(Vec2 screenPoint) const;

  // ---- pixels ----
  /// Pixels drawn so far in this frame (or the last presented frame outside a frame, where
  /// the backend keeps it), for a rectangle in screen pixels. Straight alpha, top row first.
  Image readPixels(IntRect area);
  Image readPixels() { return readPixels(IntRect{0, 0, drawW_, drawH_}); }
  /// One pixel in screen space (y from the bottom).
  Color readPixel(int x, int y);
  /// Writes what has been drawn of the current frame to a PNG now. Call it after the world
  /// has drawn and before endFrame(). False with `error` set on failure.
  bool screenshot(const std::string& path, std::string* error = nullptr);
  /// Writes the frame being drawn to a PNG at the next endFrame(), just before it is shown.
  void screenshotAtEndOfFrame(const std::string& path);
  /// Error of the last end-of-frame screenshot, empty when it worked.
  const std::string& lastScreenshotError() const { return shotError_; }

  // ---- backend ----
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  SDL_Window* sdlWindow() const;
  /// "opengl", "software", ...
  const std::string& rendererName() const { return rendererName_; }
  const std::string& videoDriver() const;
  bool isSoftware() const { return rendererName_ == "software"; }
  /// True when premultiplied textures are drawn with the premultiplied blend mode.
  bool premultipliedBlend() const { return premultipliedBlend_; }
  /// True when painters gather quads (see DisplayOptions::gatherQuads).
  bool gathersQuads() const { return gatherQuads_ && quadsMatchCopies_; }
  /// Whether this backend draws gathered quads exactly as single copies.
  bool quadsMatchCopies() const { return quadsMatchCopies_; }
  void setGatherQuads(bool on) { gatherQuads_ = on; }
  /// Unique for every display opened by this process.
  uint64_t serial() const { return serial_; }
  /// Whether a display with this serial is open.
  static bool isOpen(uint64_t serial);
  bool headless() const { return headless_; }

  /// Points SDL at the window (null) or at a target texture; keeps track of it.
  void setSdlTarget(void* sdlTexture);
  void* sdlTarget() const { return target_; }

 private:
  Display() = default;
  void recompute();

  std::unique_ptr<sdl::Window> window_;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  void* glFinish_ = nullptr;
  size_t budget_ = 0;
  bool budgetSet_ = false;  ///< the GL driver's glFinish, called after each headless frame
  bool premultipliedBlend_ = false;
  bool gatherQuads_ = true;
  bool quadsMatchCopies_ = false;
  bool headless_ = false;
  FitMode fit_ = FitMode::Letterbox;
  Color bar_ = Color::black();
  int drawW_ = 0, drawH_ = 0;
  Rect content_;
  float scale_ = 1;
  uint64_t serial_ = 0;
  uint64_t frames_ = 0;
  bool inFrame_ = false;
  FrameStats stats_;
  std::vector<std::string> pendingShots_;
  std::string shotError_;
  void* target_ = nullptr;
};

/// The size of the screen as cameras see it when no display is open: the platform's screen
/// size, the whole of it as content. With a display: its drawable and content rectangle.
struct ScreenGeometry {
  int width = kDesignWidth;
  int height = kDesignHeight;
  Rect content{0, 0, float(kDesignWidth), float(kDesignHeight)};
};
ScreenGeometry currentScreen();

}  // namespace engine
