#pragma once
// CPU images: what is read back from the screen or a render target, what PNG files hold.
//
// Pixels are 32-bit 0xAARRGGBB words with STRAIGHT (not premultiplied) alpha, rows from the
// top row down, as image files store them. Textures keep their own premultiplied copy.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

/// A straight-alpha ARGB image, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  ///< width * height words, row by row from the top

  Image() = default;
  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  /// The pixel in column x of row `row` counted from the TOP.
  uint32_t at(int x, int row) const { return pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  uint32_t& at(int x, int row) { return pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  /// The pixel at (x, y) with y counted from the BOTTOM (screen convention).
  uint32_t atBottomLeft(int x, int y) const { return at(x, height - 1 - y); }
};

/// Byte helpers for 0xAARRGGBB words.
constexpr uint8_t alphaOf(uint32_t p) { return static_cast<uint8_t>(p >> 24); }
constexpr uint8_t redOf(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
constexpr uint8_t greenOf(uint32_t p) { return static_cast<uint8_t>(p >> 8); }
constexpr uint8_t blueOf(uint32_t p) { return static_cast<uint8_t>(p); }
constexpr uint32_t packArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
/// Colour (0..1, clamped) to a word and back.
uint32_t toArgb(Color c);
Color fromArgb(uint32_t p);

/// Straight to premultiplied alpha, and back (exact inverse for every premultiplied word).
uint32_t premultiply(uint32_t straight);
uint32_t unpremultiply(uint32_t premultiplied);
void premultiplyInPlace(std::vector<uint32_t>& px);
void unpremultiplyInPlace(std::vector<uint32_t>& px);

/// Reads a PNG (or any format SDL_image knows) into a straight-alpha image. On failure the
/// image is empty and `error` says why, naming the file.
Image loadImageFile(const std::string& path, std::string* error = nullptr);
/// Decodes an image held in memory; `what` names it in the error.
Image decodeImage(const void* data, size_t size, const std::string& what, std::string* error = nullptr);
/// Writes a PNG; false with `error` set on failure.
bool saveImagePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace engine
