/*
 * Turns UTF-8 strings into premultiplied textures and answers size and glyph questions about them.
 * Rendering and the queries go through one lookup that starts SDL_ttf on first use, resolves the
 * font file and keeps opened fonts in a shared cache. Rendering then draws white glyphs, converts
 * them to ARGB and writes the requested colour using the glyph alpha. Failures come back as an
 * error string or a zero result.
 */
#include "engine/render/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"

namespace engine::text {

namespace {

std::string gDefault;

// The static initializer runs once, so a failed start is logged once and remembered: later calls
// return false without trying again.
bool ttfReady() {
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    log::error("text: SDL_ttf could not start: {}", TTF_GetError());
    return false;
  }();
  return ok;
}

// Open fonts by (file, face, pixel size). Never freed before exit on purpose: SDL_ttf stays
// up for the whole process, and reopening a 5 MB collection costs milliseconds.
TTF_Font* fontFor(const TextStyle& style, std::string* error) {
  if (!ttfReady()) {
    if (error) *error = "SDL_ttf is not available";
    return nullptr;
  }
  std::string file = style.fontFile.empty() ? defaultFontFile() : style.fontFile;
  // The size is rounded before it becomes part of the key, so 31.6 and 32.4 share the font opened
  // at 32. The floor of 1 keeps zero or negative sizes from reaching SDL_ttf.
  int px = std::max(1, static_cast<int>(std::lround(style.pointSize)));
  using Key = std::tuple<std::string, int, int>;
  static auto* fonts = new std::map<Key, TTF_Font*>();
  Key key{file, style.faceIndex, px};
  if (auto it = fonts->find(key); it != fonts->end()) return it->second;
  // SDL_ttf sizes are points at 72 dpi, which makes one point one pixel.
  TTF_Font* f = TTF_OpenFontIndexDPI(file.c_str(), px, style.faceIndex, 72, 72);
  // A failed open is not stored in the map, so a later call tries the file again.
  if (!f) {
    if (error) {
      *error = "font \"" + file + "\" cannot be opened: " + TTF_GetError();
      if (style.fontFile.empty()) *error += " (install the package " + std::string(kFontPackage) + ")";
    }
    return nullptr;
  }
  (*fonts)[key] = f;
  return f;
}

int wrapAlignOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// Out-of-range channels are clamped before scaling; 0.5 becomes 127.5 and rounds to 128.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); }

}  // namespace

void setDefaultFontFile(std::string path) { gDefault = std::move(path); }

std::string defaultFontFile() {
  if (!gDefault.empty()) return gDefault;
  if (const ResourceEntry* e = Resources::instance().find("Fonts/default", {".ttf", ".ttc", ".otf"})) return e->file.string();
  return kSystemFontFile;
}

bool defaultFontAvailable(std::string* error) {
  TextStyle s;
  return fontFor(s, error) != nullptr;
}

void reportMissingFontOnce() {
  static bool done = false;
  if (done) return;
  // Set before the check, so a successful check also uses up the single run.
  done = true;
  std::string err;
  if (!defaultFontAvailable(&err)) log::error("text: {}; text will not be drawn", err);
}

std::shared_ptr<Texture2D> render(std::string_view utf8, const TextStyle& style, Color color, std::string* error) {
  auto empty = std::make_shared<Texture2D>(1, 1);
  if (utf8.empty()) return empty;
  std::string err;
  TTF_Font* f = fontFor(style, &err);
  if (!f) {
    if (error) *error = err;
    return empty;
  }
  // Alignment is state of the cached font, which other styles share, so it must be set before each
  // render.
  TTF_SetFontWrappedAlign(f, wrapAlignOf(style.align));
  std::string s(utf8);
  // Render white and tint afterwards: the glyph coverage lands in alpha, the colour stays
  // exact (SDL_ttf blends the colour into the edge pixels otherwise).
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(std::max(0, style.wrapWidth)));
  if (!surf) {
    if (error) *error = std::string("text could not be rendered: ") + TTF_GetError();
    return empty;
  }
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surf);
  if (!conv) {
    if (error) *error = std::string("text could not be converted: ") + SDL_GetError();
    return empty;
  }
  auto tex = std::make_shared<Texture2D>(conv->w, conv->h);
  std::vector<uint32_t>& px = tex->mutablePremultipliedPixels();
  uint8_t cr = byteOf(color.r), cg = byteOf(color.g), cb = byteOf(color.b);
  float ca = clamp01(color.a);
  SDL_LockSurface(conv);
  for (int row = 0; row < conv->h; ++row) {
    // Rows are stepped by pitch in bytes, since a surface row may be padded beyond its width times
    // four.
    const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(row) * conv->pitch);
    for (int x = 0; x < conv->w; ++x) {
      // Coverage is scaled by the colour's alpha before premultiplying: coverage 128 at alpha 0.5
      // gives 64.
      uint8_t a = static_cast<uint8_t>(std::lround(alphaOf(src[x]) * ca));
      px[static_cast<size_t>(row) * conv->w + x] = premultiply(packArgb(a, cr, cg, cb));
    }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  tex->apply();
  return tex;
}

Vec2 measure(std::string_view utf8, const TextStyle& style) {
  TTF_Font* f = fontFor(style, nullptr);
  // Empty text still has the font's height, with zero width; without a font both are zero.
  if (!f || utf8.empty()) return {0, f ? float(TTF_FontHeight(f)) : 0.f};
  std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {};
  return {float(w), float(h)};
}

int lineSkip(const TextStyle& style) {
  TTF_Font* f = fontFor(style, nullptr);
  return f ? TTF_FontLineSkip(f) : 0;
}

bool hasGlyph(char32_t cp, const TextStyle& style) {
  TTF_Font* f = fontFor(style, nullptr);
  return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
}

}  // namespace engine::text
