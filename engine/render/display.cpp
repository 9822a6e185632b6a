#include "engine/render/display.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/sdl/sdl_window.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/sdl_blend.hpp"
#include "engine/render/sdl_quads.hpp"
#include "engine/render/svg.hpp"
#include "engine/render/text.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {

std::vector<Display*>& openDisplays() {
  static auto* list = new std::vector<Display*>();  // never destroyed: read by late texture destructors
  return *list;
}

uint64_t gNextSerial = 1;


int driverIndex(const char* name) {
  int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == name) return i;
  }
  return -1;
}

// Logs the backend once per distinct choice, so that tests opening many displays do not
// repeat the same line.
void logChoiceOnce(const std::string& line) {
  static std::string last;
  if (line == last) return;
  last = line;
  log::info("{}", line);
}

uint8_t byteOf(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); }

// Draws a few tinted copies (plain, turned, flipped, off the pixel grid) once through SDL's
// copies and once as gathered geometry into a small target, and compares the pixels. Only
// when they agree bit for bit may painters gather quads on this backend.
bool gatheredQuadsMatchCopies(SDL_Renderer* r, SDL_BlendMode blend) {
  constexpr int kSrcW = 7, kSrcH = 5, kSize = 40;
  SDL_Texture* src = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSrcW, kSrcH);
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
  bool same = false;
  if (src && target) {
    uint32_t px[kSrcW * kSrcH];
    for (int i = 0; i < kSrcW * kSrcH; ++i) {
      uint32_t a = uint32_t(60 + (i * 37) % 196), c = uint32_t((i * 91) % 256) * a / 255;
      px[i] = (a << 24) | (c << 16) | (((255 - c) * a / 255) << 8) | ((c / 2) & 0xFF);
    }
    SDL_UpdateTexture(src, nullptr, px, kSrcW * 4);
    SDL_SetTextureBlendMode(src, blend);
    struct Case {
      SDL_Rect src;
      SDL_FRect dst;
      double angle;
      SDL_RendererFlip flip;
      SDL_Color tint;
    };
    const Case cases[] = {{{0, 0, kSrcW, kSrcH}, {2.3f, 3.6f, 17.2f, 9.9f}, 0, SDL_FLIP_NONE, {200, 120, 90, 220}},
                          {{1, 1, 5, 3}, {9.7f, 14.2f, 23.5f, 13.1f}, 33.7, SDL_FLIP_NONE, {255, 255, 255, 160}},
                          {{0, 0, kSrcW, kSrcH}, {4.1f, 21.8f, 30.3f, 12.6f}, -121.3, SDL_FLIP_VERTICAL, {90, 200, 255, 255}}};
    std::vector<uint32_t> pixels[2];
    SDL_SetRenderTarget(r, target);
    for (int pass = 0; pass < 2; ++pass) {
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
      SDL_RenderClear(r);
      std::vector<SDL_Vertex> verts;
      std::vector<int> indices;
      for (const Case& c : cases) {
        if (pass == 0) {
          SDL_SetTextureColorMod(src, c.tint.r, c.tint.g, c.tint.b);
          SDL_SetTextureAlphaMod(src, c.tint.a);
          SDL_RenderCopyExF(r, src, &c.src, &c.dst, c.angle, nullptr, c.flip);
        } else {
          detail::appendCopyQuad(verts, indices, kSrcW, kSrcH, c.src, c.dst, c.angle, c.flip, c.tint);
        }
      }
      if (pass == 1) SDL_RenderGeometry(r, src, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
      pixels[pass].resize(size_t(kSize * kSize));
      if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels[pass].data(), kSize * 4) != 0) pixels[pass].clear();
    }
    SDL_SetRenderTarget(r, nullptr);
    same = !pixels[0].empty() && pixels[0] == pixels[1];
  }
  if (target) SDL_DestroyTexture(target);
  if (src) SDL_DestroyTexture(src);
  SDL_ClearError();
  return same;
}

}  // namespace

std::unique_ptr<Display> Display::create(const DisplayOptions& o, std::string* error) {
  sdl::WindowOptions wo;
  wo.headless = o.headless;
  wo.width = o.width;
  wo.height = o.height;
  wo.title = o.title;
  std::string err;
  std::unique_ptr<sdl::Window> window = sdl::Window::open(wo, &err);
  if (!window) {
    if (error) *error = "display: " + err;
    return nullptr;
  }

  // We only ever draw through SDL's renderer API, so batching is safe; SDL turns it off by
  // default once a renderer is picked by name.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

  struct Attempt {
    const char* name;
    Uint32 flags;
  };
  std::vector<Attempt> attempts;
  Uint32 vs = (!o.headless && o.vsync) ? SDL_RENDERER_PRESENTVSYNC : 0;
  switch (o.renderer) {
    case RendererChoice::OpenGL: attempts = {{"opengl", SDL_RENDERER_ACCELERATED | vs}, {"software", SDL_RENDERER_SOFTWARE}}; break;
    case RendererChoice::Software: attempts = {{"software", SDL_RENDERER_SOFTWARE}}; break;
    case RendererChoice::Auto:
      if (o.headless) attempts = {{"opengl", SDL_RENDERER_ACCELERATED}, {"software", SDL_RENDERER_SOFTWARE}};
      else attempts = {{nullptr, SDL_RENDERER_ACCELERATED | vs}, {"software", SDL_RENDERER_SOFTWARE}};
      break;
  }
  SDL_Renderer* renderer = nullptr;
  std::string tried;
  for (const Attempt& a : attempts) {
    int idx = a.name ? driverIndex(a.name) : -1;
    if (a.name && idx < 0) {
      tried += std::string(tried.empty() ? "" : "; ") + a.name + ": not built into SDL";
      continue;
    }
    renderer = SDL_CreateRenderer(window->sdlWindow(), idx, a.flags | SDL_RENDERER_TARGETTEXTURE);
    if (renderer) break;
    tried += std::string(tried.empty() ? "" : "; ") + (a.name ? a.name : "accelerated") + ": " + SDL_GetError();
  }
  if (!renderer) {
    if (error) *error = "display: no renderer works on video driver \"" + window->videoDriver() + "\" (" + tried + ")";
    return nullptr;
  }

  std::unique_ptr<Display> d(new Display());
  d->window_ = std::move(window);
  d->renderer_ = renderer;
  d->headless_ = o.headless;
  d->fit_ = o.fit;
  d->bar_ = o.barColor;
  d->serial_ = gNextSerial++;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  d->rendererName_ = info.name;
  // Headless, the GL renderer draws into an offscreen surface whose swap does nothing, so the
  // driver is never told that a frame is over: it keeps every frame's commands queued (the
  // software GL grew by 0.7 MB a frame, to a gigabyte over a script). Waiting for each frame
  // at its end keeps the driver at one frame's worth. A window's swap does this by itself.
  if (o.headless && d->rendererName_.rfind("opengl", 0) == 0) d->glFinish_ = SDL_GL_GetProcAddress("glFinish");

  // Does the backend take the premultiplied blend? GL does, software refuses it.
  if (SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
    d->premultipliedBlend_ = SDL_SetTextureBlendMode(probe, detail::premultipliedBlendMode()) == 0;
    SDL_DestroyTexture(probe);
  }
  SDL_ClearError();
  d->gatherQuads_ = o.gatherQuads;
  d->quadsMatchCopies_ =
      gatheredQuadsMatchCopies(renderer, d->premultipliedBlend_ ? detail::premultipliedBlendMode() : SDL_BLENDMODE_BLEND);
  logChoiceOnce("display: video driver \"" + d->videoDriver() + "\", renderer \"" + d->rendererName_ + "\"" +
                (tried.empty() ? "" : " (fell back: " + tried + ")") +
                (d->premultipliedBlend_ ? ", premultiplied blend" : ", alpha un-premultiplied on upload") +
                (d->quadsMatchCopies_ ? ", quads gathered" : ", one call per quad"));

  openDisplays().push_back(d.get());
  d->recompute();
  if (o.setRasterScale) setSvgRasterScale(quantizeRasterScale(d->scale_));
  text::reportMissingFontOnce();
  return d;
}

Display* Display::current() {
  auto& l = openDisplays();
  return l.empty() ? nullptr : l.back();
}

bool Display::isOpen(uint64_t serial) {
  for (Display* d : openDisplays())
    if (d->serial_ == serial) return true;
  return false;
}

Display::~Display() {
  Texture::releaseAllOn(serial_);
  auto& l = openDisplays();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  if (renderer_) SDL_DestroyRenderer(renderer_);
  window_.reset();
}

SDL_Window* Display::sdlWindow() const { return window_->sdlWindow(); }
const std::string& Display::videoDriver() const { return window_->videoDriver(); }

void Display::recompute() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  drawW_ = std::max(1, w);
  drawH_ = std::max(1, h);
  float s = std::min(float(drawW_) / kDesignWidth, float(drawH_) / kDesignHeight);
  scale_ = s;
  if (fit_ == FitMode::Expand) {
    content_ = {0, 0, float(drawW_), float(drawH_)};
  } else {
    // Whole pixels, so that bars and content never share a blended column.
    float cw = std::round(kDesignWidth * s), ch = std::round(kDesignHeight * s);
    cw = std::min(cw, float(drawW_));
    ch = std::min(ch, float(drawH_));
    content_ = {std::floor((drawW_ - cw) * 0.5f), std::floor((drawH_ - ch) * 0.5f), cw, ch};
  }
  platform::current().setScreenSize(drawW_, drawH_);
  if (!budgetSet_) budget_ = size_t(kBudgetScreens) * size_t(drawW_) * size_t(drawH_) * 4;
}

void Display::setFitMode(FitMode f) {
  fit_ = f;
  recompute();
}

void Display::notifyResized() { recompute(); }

bool Display::handleEvent(const SDL_Event& e) {
  if (!window_->isResizeEvent(e)) return false;
  recompute();
  return true;
}

bool Display::toggleFullscreen() {
  bool ok = window_->toggleFullscreen();
  recompute();
  return ok;
}

bool Display::isFullscreen() const { return window_->isFullscreen(); }

Vec2 Display::windowToScreen(Vec2 p) const {
  sdl::PixelSize ws = window_->windowSize();
  float sx = ws.width > 0 ? float(drawW_) / ws.width : 1.f;
  float sy = ws.height > 0 ? float(drawH_) / ws.height : 1.f;
  return {p.x * sx, float(drawH_) - p.y * sy};
}

Vec2 Display::screenToDesign(Vec2 p) const {
  float s = content_.height > 0 ? kDesignHeight / content_.height : 1.f;
  return {(p.x - content_.x) * s, (p.y - content_.y) * s};
}

void Display::setSdlTarget(void* t) {
  if (t == target_) return;
  SDL_SetRenderTarget(renderer_, static_cast<SDL_Texture*>(t));
  target_ = t;
}

void Display::beginFrame() {
  setSdlTarget(nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, byteOf(bar_.r), byteOf(bar_.g), byteOf(bar_.b), 255);
  SDL_RenderClear(renderer_);
  stats_ = {};
  inFrame_ = true;
}

void Display::endFrame() {
  Painter::flushLive();
  setSdlTarget(nullptr);
  shotError_.clear();
  for (const std::string& path : pendingShots_) {
    std::string err;
    if (!screenshot(path, &err)) {
      shotError_ = err;
      log::error("screenshot: {}", err);
    }
  }
  pendingShots_.clear();
  SDL_RenderPresent(renderer_);
  if (glFinish_) reinterpret_cast<void (*)()>(glFinish_)();
  inFrame_ = false;
  // Over the budget (a room switch holds two rooms, a paint book many pieces): the pictures
  // drawn longest ago give their GPU copies back. Only now, with the frame presented, so that
  // nothing drawn this frame, or still queued to be, loses its texture.
  if (budget_ > 0 && Texture::gpuBytesNow() > budget_) Texture::trimGpuOn(serial_, frames_, budget_);
  ++frames_;
  // Art not drawn for a while (the rooms not shown) gives its GPU memory back; it is made
  // again when drawn, which a room switch does behind the loading overlay.
  if (frames_ % kIdleCheckFrames == 0) Texture::releaseIdleOn(serial_, frames_, kIdleTextureFrames);
}

Image Display::readPixels(IntRect a) {
  Painter::flushLive();
  void* saved = target_;
  setSdlTarget(nullptr);
  a.x = std::clamp(a.x, 0, drawW_);
  a.y = std::clamp(a.y, 0, drawH_);
  a.width = std::clamp(a.width, 0, drawW_ - a.x);
  a.height = std::clamp(a.height, 0, drawH_ - a.y);
  Image img;
  if (!a.empty()) {
    img = Image(a.width, a.height);
    SDL_Rect r{a.x, drawH_ - a.y - a.height, a.width, a.height};
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), a.width * 4) != 0) {
      log::error("display: reading pixels failed: {}", SDL_GetError());
      img = Image();
    } else {
      // The window is opaque; what it holds counts as straight colour.
      for (uint32_t& p : img.pixels) p |= 0xFF000000u;
    }
  }
  setSdlTarget(saved);
  return img;
}

Color Display::readPixel(int x, int y) {
  Image img = readPixels(IntRect{x, y, 1, 1});
  return img.empty() ? Color::clear() : fromArgb(img.pixels[0]);
}

bool Display::screenshot(const std::string& path, std::string* error) {
  Image img = readPixels();
  if (img.empty()) {
    if (error) *error = path + ": the frame could not be read back";
    return false;
  }
  return saveImagePng(img, path, error);
}

void Display::screenshotAtEndOfFrame(const std::string& path) { pendingShots_.push_back(path); }

ScreenGeometry currentScreen() {
  ScreenGeometry g;
  if (Display* d = Display::current()) {
    g.width = d->width();
    g.height = d->height();
    g.content = d->contentRect();
    return g;
  }
  platform::ScreenSize s = platform::current().screenSize();
  g.width = std::max(1, s.width);
  g.height = std::max(1, s.height);
  g.content = {0, 0, float(g.width), float(g.height)};
  return g;
}

}  // namespace engine
