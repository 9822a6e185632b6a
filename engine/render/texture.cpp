/*
 * Hands out an SDL texture for whichever display draws a picture, building it on demand from CPU
 * pixels or as an empty render target. A gpu() call checks that the copy it has belongs to that
 * display, creates and adopts a new one if not, and for CPU pixels uploads again when the version
 * has moved on. Adopting and releasing keep the holder set and the byte totals in step, and the
 * idle, budget and closing sweeps all walk that set. An edit reaches an existing copy once apply()
 * raises the version.
 */
#include "engine/render/texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "engine/core/json.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/render/display.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/sdl_blend.hpp"

namespace engine {

namespace {

// Every texture that holds a GPU copy, so that a closing display can take them back.
std::unordered_set<Texture*>& gpuHolders() {
  // Never destroyed: textures held by static caches may go after it at exit.
  static auto* set = new std::unordered_set<Texture*>();
  return *set;
}


// Every live texture, for the memory report. Textures are made on the loading threads too
// (a cache entry read for a picture a worker rendered), hence the lock.
std::mutex gLiveMutex;
// Callers hold gLiveMutex for as long as they use the set, not just to fetch it.
std::unordered_set<Texture*>& liveTextures() {
  static auto* set = new std::unordered_set<Texture*>();
  return *set;
}
size_t gGpuBytes = 0, gPeakGpuBytes = 0;  // GPU copies are made and freed on the drawing thread

// Widens before multiplying, so large sizes do not overflow int. A 1920x1080 copy counts as
// 8,294,400 bytes.
size_t bytesOf(int w, int h) { return size_t(w) * size_t(h) * 4; }

SDL_ScaleMode scaleModeOf(FilterMode f) { return f == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }

}  // namespace

// ---------------------------------------------------------------------------- Texture

Texture::Texture(int w, int h) : width_(w), height_(h) {
  std::lock_guard<std::mutex> l(gLiveMutex);
  liveTextures().insert(this);
}

Texture::~Texture() {
  // Runs before the lock is taken because the GPU bookkeeping is not guarded by gLiveMutex.
  releaseGpu();
  std::lock_guard<std::mutex> l(gLiveMutex);
  liveTextures().erase(this);
}

TextureMemory Texture::memory() {
  TextureMemory m;
  std::lock_guard<std::mutex> l(gLiveMutex);
  // The lock is held for the whole walk, since a loading thread may add a texture at the same time
  // and an insert can invalidate the iteration.
  for (Texture* t : liveTextures()) {
    ++m.textures;
    if (t->gpu_) {
      ++m.gpuCopies;
      m.gpuBytes += bytesOf(t->width_, t->height_);
    }
    // Zero means the pixels are let go at the moment, so a reloadable texture counts as a CPU copy
    // only while its pixels are resident.
    if (size_t b = t->cpuBytes()) {
      ++m.cpuCopies;
      m.cpuBytes += b;
    }
    if (!t->hasCpuPixels()) ++m.targets;
  }
  m.peakGpuBytes = std::max(gPeakGpuBytes, m.gpuBytes);
  return m;
}

void Texture::setFilter(FilterMode f) {
  filter_ = f;
  // SDL keeps the scale mode on each texture, so an existing copy must be told; a later one gets
  // it in adoptGpu().
  if (gpu_) SDL_SetTextureScaleMode(gpu_, scaleModeOf(f));
}

void Texture::releaseGpu() {
  if (!gpu_) return;
  // A texture of a display that already closed was freed with its renderer.
  if (Display::isOpen(gpuDisplay_)) SDL_DestroyTexture(gpu_);
  // Takes off the size recorded at adoption, so the total loses exactly what was added. The min
  // keeps the unsigned total from wrapping below zero.
  gGpuBytes -= std::min(gGpuBytes, gpuSizeBytes_);
  gpuSizeBytes_ = 0;
  gpu_ = nullptr;
  gpuDisplay_ = 0;
  gpuHolders().erase(this);
}

// Any earlier copy must be released first: this overwrites the pointer and adds to the total
// without looking at the old one. width_ and height_ must already be those of t.
void Texture::adoptGpu(SDL_Texture* t, Display& display) {
  gpu_ = t;
  gpuDisplay_ = display.serial();
  gpuSizeBytes_ = bytesOf(width_, height_);
  gGpuBytes += gpuSizeBytes_;
  gPeakGpuBytes = std::max(gPeakGpuBytes, gGpuBytes);
  SDL_SetTextureScaleMode(t, scaleModeOf(filter_));
  gpuHolders().insert(this);
}

// Collects first and releases second, because releaseGpu() erases from the very set being walked.
// With idleFrames 600, a picture last drawn in frame 100 stays at frame 700 and goes at 701.
int Texture::releaseIdleOn(uint64_t serial, uint64_t frameNow, uint64_t idleFrames) {
  std::vector<Texture*> idle;
  for (Texture* t : gpuHolders())
    if (t->gpuDisplay_ == serial && t->canRemakeGpu() && t->lastDrawnFrame_ + idleFrames < frameNow) idle.push_back(t);
  for (Texture* t : idle) t->releaseGpu();
  return static_cast<int>(idle.size());
}

int Texture::trimGpuOn(uint64_t serial, uint64_t frameNow, size_t budget) {
  size_t held = 0;
  std::vector<Texture*> candidates;
  for (Texture* t : gpuHolders()) {
    if (t->gpuDisplay_ != serial) continue;
    // Copies that may not be dropped count too, so the budget covers all that the display holds.
    held += t->gpuSizeBytes_;
    if (t->canRemakeGpu() && t->lastDrawnFrame_ < frameNow) candidates.push_back(t);
  }
  if (held <= budget) return 0;
  // Least recently drawn first; among equals the bigger first, so fewer go.
  std::sort(candidates.begin(), candidates.end(), [](const Texture* a, const Texture* b) {
    if (a->lastDrawnFrame_ != b->lastDrawnFrame_) return a->lastDrawnFrame_ < b->lastDrawnFrame_;
    return a->gpuSizeBytes_ > b->gpuSizeBytes_;
  });
  int dropped = 0;
  for (Texture* t : candidates) {
    // Stops as soon as the budget is met. With 130 MB held, a budget of 100 and candidates of 20
    // and 15 in that order, both go (110, then 95) and the result is 2.
    if (held <= budget) break;
    held -= t->gpuSizeBytes_;
    t->releaseGpu();
    ++dropped;
  }
  return dropped;
}

size_t Texture::gpuBytesNow() { return gGpuBytes; }

bool Texture::gpuValidFor(const Display& display) const { return gpu_ && gpuDisplay_ == display.serial(); }

// Unlike the idle and budget sweeps this does not ask canRemakeGpu(), so render targets lose their
// content here as well.
void Texture::releaseAllOn(uint64_t serial) {
  std::vector<Texture*> hit;
  for (Texture* t : gpuHolders())
    if (t->gpuDisplay_ == serial) hit.push_back(t);
  for (Texture* t : hit) t->releaseGpu();
}

// ---------------------------------------------------------------------------- Texture2D

Texture2D::Texture2D(int w, int h, Color fill) : Texture(std::max(1, w), std::max(1, h)) {
  // Uses the clamped members and not w and h, so a 0x0 request still gets its one pixel.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), premultiply(toArgb(fill)));
}

std::shared_ptr<Texture2D> Texture2D::fromImage(const Image& image) {
  auto t = std::make_shared<Texture2D>(image.width, image.height);
  t->setImage(image);
  return t;
}

std::shared_ptr<Texture2D> Texture2D::fromPremultiplied(int w, int h, std::vector<uint32_t> px) {
  auto t = std::make_shared<Texture2D>(w, h);
  // The count is compared with the clamped size: 0x0 becomes 1x1, so an empty vector is a mismatch
  // there and the texture stays clear.
  if (px.size() == t->pixels_.size()) t->pixels_ = std::move(px);
  else log::warn("texture: {} premultiplied pixels given for {}x{}; left clear", px.size(), w, h);
  return t;
}

// Capacity, not size, is the memory really held; an emptied vector that kept its storage would
// otherwise report nothing.
size_t Texture2D::cpuBytes() const { return pixels_.capacity() * sizeof(uint32_t); }

void Texture2D::setReloadable(PixelSource source) {
  source_ = std::move(source);
  // Swapping with a temporary frees the storage, which clear() would keep.
  if (source_) std::vector<uint32_t>().swap(pixels_);
}

void Texture2D::ensurePixels() const {
  // Empty pixels with a source mean "let go". The constructor makes at least one pixel, so a
  // texture that owns its pixels does not look like that.
  if (!pixels_.empty() || !source_) return;
  std::vector<uint32_t> px = source_();
  const size_t want = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (px.size() != want) {
    // The file changed or went away while the game ran: show it clear rather than wrong.
    log::error("texture \"{}\": its pixels could not be made again ({} of {}); shown clear", name_, px.size(), want);
    // The buffer must match the size exactly, because pixel lookups and the upload index it by
    // width_ and height_ without further checks.
    px.assign(want, 0u);
  }
  pixels_ = std::move(px);
}

void Texture2D::keepPixels() {
  // Order matters: the source has to refill the pixels before it is dropped, or nothing could
  // bring them back.
  ensurePixels();
  source_ = nullptr;
}

std::vector<uint32_t>& Texture2D::mutablePremultipliedPixels() {
  keepPixels();
  return pixels_;
}

Color Texture2D::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  ensurePixels();
  // Flips y, since rows are stored from the top: in a texture 4 high, y 0 reads row 3 and y 3
  // reads row 0.
  return fromArgb(unpremultiply(pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x]));
}

void Texture2D::setPixel(int x, int y, Color c) {
  // Tested before keepPixels(), so a miss does not make a reloadable texture hold its pixels for
  // good.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  keepPixels();
  pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x] = premultiply(toArgb(c));
}

void Texture2D::setPixels(const std::vector<Color>& colors) {
  // Has to come before the count check, which compares against the resident pixels.
  keepPixels();
  if (colors.size() != pixels_.size()) {
    log::warn("texture \"{}\": setPixels with {} colours for {}x{} pixels; ignored", name_, colors.size(), width_, height_);
    return;
  }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      pixels_[static_cast<size_t>(height_ - 1 - y) * width_ + x] = premultiply(toArgb(colors[static_cast<size_t>(y) * width_ + x]));
}

void Texture2D::fill(Color c) {
  keepPixels();
  std::fill(pixels_.begin(), pixels_.end(), premultiply(toArgb(c)));
}

void Texture2D::setImage(const Image& image) {
  if (image.empty()) return;
  if (image.width != width_ || image.height != height_) {
    // An SDL texture has a fixed size, so a new size needs a new copy. With the same size the copy
    // stays and is updated in place.
    releaseGpu();
    width_ = image.width;
    height_ = image.height;
  }
  // Drops the source without calling it: the old pixels are about to be replaced, so reloading
  // them would be wasted work.
  source_ = nullptr;
  pixels_ = image.pixels;
  premultiplyInPlace(pixels_);
  apply();
}

bool Texture2D::readPixels(RenderTexture& source) {
  Image img = source.readPixels();
  if (img.empty()) return false;
  setImage(img);
  return true;
}

Image Texture2D::toImage() const {
  ensurePixels();
  Image img(width_, height_);
  img.pixels = pixels_;
  unpremultiplyInPlace(img.pixels);
  return img;
}

SDL_Texture* Texture2D::gpu(Display& display) {
  // Stamped on every request, so the idle and budget sweeps see the texture as in use.
  lastDrawnFrame_ = display.frameCount();
  bool premul = display.premultipliedBlend();
  // The uploaded words and the copy's blend mode must agree on the alpha form, so a change of form
  // remakes the copy even on the same display.
  if (!gpuValidFor(display) || uploadedPremultiplied_ != premul) {
    releaseGpu();
    SDL_Texture* t = SDL_CreateTexture(display.sdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!t) {
      log::error("texture \"{}\" ({}x{}): the GPU refused it: {}", name_, width_, height_, SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, premul ? detail::premultipliedBlendMode() : SDL_BLENDMODE_BLEND);
    adoptGpu(t, display);
    // Versions start at 1 and only rise, so 0 forces the upload below into the fresh, still
    // undefined texture.
    uploaded_ = 0;
    uploadedPremultiplied_ = premul;
  }
  if (uploaded_ != version_) {
    ensurePixels();
    if (premul) {
      SDL_UpdateTexture(gpu_, nullptr, pixels_.data(), width_ * 4);
    } else {
      // The software renderer only blends straight alpha.
      std::vector<uint32_t> straight = pixels_;
      // Works on a copy, so that pixels_ stays premultiplied for later readers.
      unpremultiplyInPlace(straight);
      SDL_UpdateTexture(gpu_, nullptr, straight.data(), width_ * 4);
    }
    uploaded_ = version_;
    if (source_) std::vector<uint32_t>().swap(pixels_);  // the GPU has them now
  }
  return gpu_;
}

// ---------------------------------------------------------------------------- RenderTexture

RenderTexture::RenderTexture(int w, int h) : Texture(std::max(1, w), std::max(1, h)) {}

std::shared_ptr<RenderTexture> RenderTexture::fromJson(const std::string& text, const std::string& what, std::string* error) {
  std::string readError;
  // A failed read leaves a null value here, so the read error is tested first and its own message
  // is passed on.
  Json j = readJson(text, what, readError).value_or(Json());
  auto fail = [&](const std::string& why) -> std::shared_ptr<RenderTexture> {
    if (error) *error = what + ": " + why;
    return nullptr;
  };
  if (!readError.empty()) {
    if (error) *error = readError;
    return nullptr;
  }
  if (!j.is_object()) return fail("expected an object {\"width\": w, \"height\": h}");
  auto dim = [&](const char* key, int& out) {
    auto it = j.find(key);
    // Only whole numbers pass: 256 is accepted, 256.5 and "256" are not.
    if (it == j.end() || !it->is_number_integer()) return false;
    out = it->get<int>();
    return out >= 1 && out <= 8192;
  };
  int w = 0, h = 0;
  if (!dim("width", w)) return fail("\"width\" must be a whole number from 1 to 8192");
  if (!dim("height", h)) return fail("\"height\" must be a whole number from 1 to 8192");
  auto rt = std::make_shared<RenderTexture>(w, h);
  rt->setName(what);
  return rt;
}

void RenderTexture::resize(int w, int h) {
  releaseGpu();
  // The old content is gone, so the straight-alpha copy must not be taken as current.
  ++drawnVersion_;
  width_ = std::max(1, w);
  height_ = std::max(1, h);
}

SDL_Texture* RenderTexture::gpu(Display& display) {
  // Returns early to keep what was drawn; a new target is made only when there is none for this
  // display.
  if (gpuValidFor(display)) return gpu_;
  releaseGpu();
  SDL_Texture* t = SDL_CreateTexture(display.sdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!t) {
    log::error("render texture \"{}\" ({}x{}): the GPU refused it: {}", name_, width_, height_, SDL_GetError());
    return nullptr;
  }
  // What a camera leaves in a target is premultiplied (see the header); where the backend
  // cannot blend that, plain blending is the nearest it has.
  SDL_SetTextureBlendMode(t, display.premultipliedBlend() ? detail::premultipliedBlendMode() : SDL_BLENDMODE_BLEND);
  adoptGpu(t, display);
  // A fresh target holds garbage on some backends: start transparent.
  void* saved = display.sdlTarget();
  display.setSdlTarget(t);
  SDL_SetRenderDrawBlendMode(display.sdlRenderer(), SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(display.sdlRenderer(), 0, 0, 0, 0);
  SDL_RenderClear(display.sdlRenderer());
  display.setSdlTarget(saved);
  return gpu_;
}

SDL_Texture* RenderTexture::forDrawing(Display& display) {
  if (display.premultipliedBlend()) return gpu(display);
  // Reading back from the GPU is slow, so the copy is refreshed only when the target was drawn or
  // resized since.
  if (!straightCopy_ || copiedVersion_ != drawnVersion_) {
    Image img = readPixels();
    // Leaves copiedVersion_ alone, so the next draw tries again.
    if (img.empty()) return nullptr;
    if (!straightCopy_) straightCopy_ = std::make_unique<Texture2D>(img.width, img.height);
    straightCopy_->setFilter(filter_);
    straightCopy_->setImage(img);
    copiedVersion_ = drawnVersion_;
  }
  return straightCopy_->gpu(display);
}

Image RenderTexture::readPixels(IntRect a) {
  Display* d = Display::current();
  if (!d) return {};
  SDL_Texture* t = gpu(*d);
  if (!t) return {};
  a.x = std::clamp(a.x, 0, width_);
  a.y = std::clamp(a.y, 0, height_);
  // Cuts the area at the right edge: in a target 256 wide, x 250 with width 20 leaves 6 pixels.
  a.width = std::clamp(a.width, 0, width_ - a.x);
  a.height = std::clamp(a.height, 0, height_ - a.y);
  if (a.empty()) return {};
  Image img(a.width, a.height);
  Painter::flushLive();
  void* saved = d->sdlTarget();
  d->setSdlTarget(t);
  SDL_RenderSetClipRect(d->sdlRenderer(), nullptr);
  // SDL counts y from the top. In a target 256 high, y 10 with height 20 becomes row 226.
  SDL_Rect r{a.x, height_ - a.y - a.height, a.width, a.height};
  int rc = SDL_RenderReadPixels(d->sdlRenderer(), &r, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), a.width * 4);
  d->setSdlTarget(saved);
  // Checked after the old target is back, so a failed read does not leave drawing redirected.
  if (rc != 0) {
    log::error("render texture \"{}\": reading pixels failed: {}", name_, SDL_GetError());
    return {};
  }
  unpremultiplyInPlace(img.pixels);
  return img;
}

Color RenderTexture::readPixel(int x, int y) {
  // Each call is a full GPU read-back; to look at many pixels, read one rectangle. A point past
  // the right or top edge gives an empty image and so the clear colour.
  Image img = readPixels(IntRect{x, y, 1, 1});
  return img.empty() ? Color::clear() : fromArgb(img.pixels[0]);
}

}  // namespace engine
