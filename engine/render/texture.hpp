#pragma once
// Textures: pixels the GPU draws from.
//
//   Texture        base: size, filtering, and the GPU copy on a Display
//   Texture2D      pixels kept on the CPU (loaded art, text, a drawing board) and uploaded
//                  when changed; setPixel/apply as a drawing board needs
//   RenderTexture  a GPU render target a camera can draw into, with pixel read-back
//
// Alpha: a texture's pixels are kept PREMULTIPLIED (that is what vector rasterizing gives,
// and what filters correctly). Where the renderer supports the premultiplied blend (GL) the
// pixels go up as they are; on the software renderer they are un-premultiplied on upload and
// drawn with ordinary alpha blending. Either way the picture is the same.
//
// The GPU copy is made lazily on the display that draws the texture and dropped when that
// display goes away, so loaded assets outlive displays (tests open several in a row).
//
// Pixel coordinates of setPixel/getPixel: x from the left, y from the BOTTOM (y up, like the
// screen); rows of the raw pixel arrays run from the top.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"
#include "engine/render/types.hpp"

struct SDL_Texture;

namespace engine {

class Display;
class RenderTexture;

/// What the live textures hold, for memory reports. Bytes are pixel bytes (4 a pixel).
struct TextureMemory {
  int textures = 0;        ///< live textures
  int gpuCopies = 0;       ///< of them, with a GPU copy now
  size_t gpuBytes = 0;     ///< the GPU copies' pixels
  size_t peakGpuBytes = 0; ///< the most the GPU copies held at once since the start
  int cpuCopies = 0;       ///< with their pixels on the CPU now
  size_t cpuBytes = 0;     ///< those CPU pixels
  int targets = 0;         ///< render targets among the textures
};

enum class FilterMode { Point, Linear };

class Texture {
 public:
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  FilterMode filter() const { return filter_; }
  void setFilter(FilterMode f);

  /// The GPU texture on `display`, made or refreshed as needed; null when it cannot be made.
  virtual SDL_Texture* gpu(Display& display) = 0;
  /// The GPU texture to draw this texture with (usually gpu(); see RenderTexture).
  virtual SDL_Texture* forDrawing(Display& display) { return gpu(display); }
  /// True for a Texture2D (CPU pixels); false for a render target.
  virtual bool hasCpuPixels() const { return false; }

  /// Drops the GPU copies made on the display with this serial (the display is closing).
  static void releaseAllOn(uint64_t displaySerial);
  /// Drops the GPU copies, on that display, of pictures not drawn in the last `idleFrames`
  /// frames and able to make them again (a hidden room's art); they come back when next
  /// drawn. Returns how many were dropped.
  static int releaseIdleOn(uint64_t displaySerial, uint64_t frameNow, uint64_t idleFrames);
  /// Drops GPU copies on that display, least recently drawn first, until the copies there
  /// hold at most `budgetBytes`. What was drawn in frame `frameNow` (the frame ending) is
  /// never dropped, nor a copy that could not be made again, so the budget may be exceeded
  /// by what one frame shows. Returns how many were dropped.
  static int trimGpuOn(uint64_t displaySerial, uint64_t frameNow, size_t budgetBytes);
  /// Pixel bytes of every GPU copy now, on all displays.
  static size_t gpuBytesNow();
  /// Whether the texture has a GPU copy now.
  bool hasGpuCopy() const { return gpu_ != nullptr; }
  /// Whether a dropped GPU copy can be made again from what the texture keeps.
  virtual bool canRemakeGpu() const { return false; }
  /// Pixel bytes held on the CPU now (the base holds none).
  virtual size_t cpuBytes() const { return 0; }
  /// What every live texture holds now.
  static TextureMemory memory();

 protected:
  Texture(int w, int h);
  /// Frees the GPU copy, if any.
  void releaseGpu();
  /// Remembers a fresh GPU copy made on `display`.
  void adoptGpu(SDL_Texture* t, Display& display);
  bool gpuValidFor(const Display& display) const;

  int width_ = 0;
  int height_ = 0;
  std::string name_;
  FilterMode filter_ = FilterMode::Linear;
  SDL_Texture* gpu_ = nullptr;
  uint64_t gpuDisplay_ = 0;
  size_t gpuSizeBytes_ = 0;  ///< what the GPU copy counts in the memory report
  uint64_t lastDrawnFrame_ = 0;  ///< the display's frame count when last handed out
};

/// A texture whose pixels live on the CPU (premultiplied ARGB, top row first).
class Texture2D : public Texture {
 public:
  /// A w x h texture filled with `fill` (straight colour). Sizes below 1 become 1.
  Texture2D(int w, int h, Color fill = Color::clear());
  /// From a straight-alpha image.
  static std::shared_ptr<Texture2D> fromImage(const Image& image);
  /// From premultiplied ARGB words, top row first (what cairo renders).
  static std::shared_ptr<Texture2D> fromPremultiplied(int w, int h, std::vector<uint32_t> pixels);

  // ---- pixels (y from the bottom; straight colours) ----
  Color getPixel(int x, int y) const;
  /// Sets one pixel; outside the texture does nothing. Seen after apply().
  void setPixel(int x, int y, Color c);
  /// Every pixel, bottom row first, row by row (width * height colours); a wrong count is
  /// refused with a warning.
  void setPixels(const std::vector<Color>& colors);
  void fill(Color c);
  /// Sends the changed pixels to the GPU at the next draw.
  void apply() { ++version_; }
  /// Replaces the pixels with a straight-alpha image of any size (resizes). Applies.
  void setImage(const Image& image);
  /// Copies a render target's pixels into this texture (resizing to it) and applies.
  bool readPixels(RenderTexture& source);

  /// Premultiplied words, top row first.
  const std::vector<uint32_t>& premultipliedPixels() const {
    ensurePixels();
    return pixels_;
  }
  /// For editing in place (the texture then keeps its pixels; call apply() after).
  std::vector<uint32_t>& mutablePremultipliedPixels();
  /// Alpha 0..255 of a pixel (x from the left, row from the top).
  uint8_t alphaAtRow(int x, int row) const {
    ensurePixels();
    return alphaOf(pixels_[static_cast<size_t>(row) * width_ + x]);
  }

  /// Makes the pixels again, exactly as they were (from the file they came from).
  using PixelSource = std::function<std::vector<uint32_t>()>;
  /// Art loaded from a file need not stay on the CPU: with a source, the pixels are let go
  /// now and after each upload to the GPU, and made again when something reads them. So a
  /// room that is not shown costs no pixel memory, and a shown one only its GPU copy. Any
  /// edit makes the texture keep its pixels from then on.
  void setReloadable(PixelSource source);
  bool isReloadable() const { return static_cast<bool>(source_); }
  /// Whether the pixels are on the CPU right now.
  bool pixelsResident() const { return !pixels_.empty(); }
  /// The pixels as a straight-alpha image.
  Image toImage() const;
  /// Bumped by apply(); the GPU copy follows it.
  uint64_t version() const { return version_; }

  SDL_Texture* gpu(Display& display) override;
  bool hasCpuPixels() const override { return true; }
  bool canRemakeGpu() const override { return true; }
  size_t cpuBytes() const override;

 private:
  /// Brings back pixels that were let go (a reloadable texture's).
  void ensurePixels() const;
  /// From here on the pixels are the texture's own (an edit): no more letting go.
  void keepPixels();

  mutable std::vector<uint32_t> pixels_;
  PixelSource source_;
  uint64_t version_ = 1;
  uint64_t uploaded_ = 0;
  bool uploadedPremultiplied_ = false;
};

/// A GPU render target. Cameras draw into it; its pixels can be read back.
class RenderTexture : public Texture {
 public:
  RenderTexture(int w, int h);
  /// From a resource file: {"width": 256, "height": 256}. Null with `error` on bad input.
  static std::shared_ptr<RenderTexture> fromJson(const std::string& text, const std::string& what, std::string* error);

  SDL_Texture* gpu(Display& display) override;
  /// The target's pixels (straight alpha, top row first) of a rectangle in target pixels,
  /// y from the bottom. Empty when there is no display or the target was never drawn.
  Image readPixels() { return readPixels(IntRect{0, 0, width_, height_}); }
  Image readPixels(IntRect area);
  /// One pixel, y from the bottom.
  Color readPixel(int x, int y);
  /// Changes the size; the content is lost.
  void resize(int w, int h);
  /// A target holds premultiplied colour. Where the backend cannot blend that (software),
  /// drawing it goes through a straight-alpha copy, refreshed when the target was drawn.
  SDL_Texture* forDrawing(Display& display) override;
  /// Called by the painter when it draws into this target.
  void markDrawn() { ++drawnVersion_; }

 private:
  uint64_t drawnVersion_ = 1;
  uint64_t copiedVersion_ = 0;
  std::unique_ptr<Texture2D> straightCopy_;
};

}  // namespace engine
