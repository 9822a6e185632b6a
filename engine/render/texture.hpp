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

 protected:
  Texture(int w, int h) : width_(w), height_(h) {}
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
  const std::vector<uint32_t>& premultipliedPixels() const { return pixels_; }
  std::vector<uint32_t>& mutablePremultipliedPixels() { return pixels_; }
  /// Alpha 0..255 of a pixel (x from the left, row from the top).
  uint8_t alphaAtRow(int x, int row) const { return alphaOf(pixels_[static_cast<size_t>(row) * width_ + x]); }
  /// The pixels as a straight-alpha image.
  Image toImage() const;
  /// Bumped by apply(); the GPU copy follows it.
  uint64_t version() const { return version_; }

  SDL_Texture* gpu(Display& display) override;
  bool hasCpuPixels() const override { return true; }

 private:
  std::vector<uint32_t> pixels_;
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
