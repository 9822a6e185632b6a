/*
 * Moves CPU images between PNG files, memory and SDL surfaces, and converts pixel words between
 * colour, straight and premultiplied forms. Both loaders let SDL_image decode to a surface, copy
 * it through fromSurface into one fixed layout, then free it. Saving goes the other way, wrapping
 * the image's own pixels in a temporary surface. Failures come back as an empty image or false,
 * with the reason in `error` if the caller passed one.
 */
#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

// Rounds to nearest, so 0.5 becomes 127.5 and then 128; clamping first keeps the result within a
// byte.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); }

// Copies any SDL surface into a straight ARGB image.
Image fromSurface(SDL_Surface* src, const std::string& what, std::string* error) {
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!conv) {
    if (error) *error = what + ": could not convert the image: " + SDL_GetError();
    return {};
  }
  Image img(conv->w, conv->h);
  SDL_LockSurface(conv);
  // Row by row, because SDL may pad rows: pitch is the real byte distance between them, while the
  // image packs exactly width * 4.
  for (int row = 0; row < conv->h; ++row)
    std::memcpy(&img.at(0, row), static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(row) * static_cast<size_t>(conv->pitch),
                static_cast<size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return img;
}

void ensureImageInit() {
  static const bool done = [] {
    IMG_Init(IMG_INIT_PNG);
    return true;
  }();
  (void)done;
}

}  // namespace

uint32_t toArgb(Color c) { return packArgb(toByte(c.a), toByte(c.r), toByte(c.g), toByte(c.b)); }

Color fromArgb(uint32_t p) {
  return {redOf(p) / 255.f, greenOf(p) / 255.f, blueOf(p) / 255.f, alphaOf(p) / 255.f};
}

uint32_t premultiply(uint32_t p) {
  uint32_t a = alphaOf(p);
  if (a == 255) return p;
  if (a == 0) return 0;
  // Adding 127 rounds to nearest: channel 100 at alpha 128 gives 12927 / 255 = 50.
  auto mul = [a](uint32_t c) { return static_cast<uint8_t>((c * a + 127) / 255); };
  return packArgb(static_cast<uint8_t>(a), mul(redOf(p)), mul(greenOf(p)), mul(blueOf(p)));
}

uint32_t unpremultiply(uint32_t p) {
  uint32_t a = alphaOf(p);
  if (a == 255 || a == 0) return a == 0 ? 0 : p;
  // Channel 50 at alpha 128 gives 12814 / 128 = 100 again. A channel above its alpha would
  // overflow the byte (200 at alpha 128 gives 398), hence the cap.
  auto div = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
  return packArgb(static_cast<uint8_t>(a), div(redOf(p)), div(greenOf(p)), div(blueOf(p)));
}

void premultiplyInPlace(std::vector<uint32_t>& px) {
  for (uint32_t& p : px) p = premultiply(p);
}

void unpremultiplyInPlace(std::vector<uint32_t>& px) {
  for (uint32_t& p : px) p = unpremultiply(p);
}

Image loadImageFile(const std::string& path, std::string* error) {
  ensureImageInit();
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    if (error) *error = path + ": " + IMG_GetError();
    return {};
  }
  Image img = fromSurface(s, path, error);
  SDL_FreeSurface(s);
  return img;
}

Image decodeImage(const void* data, size_t size, const std::string& what, std::string* error) {
  ensureImageInit();
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes SDL_image close rw, whether or not decoding succeeds.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    if (error) *error = what + ": " + IMG_GetError();
    return {};
  }
  Image img = fromSurface(s, what, error);
  SDL_FreeSurface(s);
  return img;
}

bool saveImagePng(const Image& image, const std::string& path, std::string* error) {
  if (image.empty()) {
    if (error) *error = path + ": nothing to write (empty image)";
    return false;
  }
  ensureImageInit();
  // The surface borrows the image's pixels without copying, so freeing it leaves them alone; the
  // const_cast is there because SDL takes a non-const pointer.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()), image.width, image.height,
                                                      32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    if (error) *error = path + ": " + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
