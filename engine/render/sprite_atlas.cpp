#include "engine/render/sprite_atlas.hpp"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/display.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/sdl_blend.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {

constexpr int kBorder = 1;

// Rows of pictures, each row as high as the first picture put in it (pictures much lower
// than a row start a row of their own, so that little height is wasted).
struct Shelf {
  int y = 0, height = 0, x = 0;
};

struct Page {
  SDL_Texture* texture = nullptr;
  std::unique_ptr<uint64_t> used = std::make_unique<uint64_t>(0);  // stays put when pages move
  std::vector<Shelf> shelves;
  int nextY = 0;            // top of the space below the last shelf
  bool usedEver = false;
};

struct Entry {
  std::weak_ptr<Texture> owner;
  uint64_t version = 0;
  int width = 0, height = 0;
  int page = 0;
  SpriteAtlas::Place place;
};

struct DisplayAtlas {
  uint64_t serial = 0;
  std::vector<Page> pages;
  std::unordered_map<const Texture*, Entry> entries;
};

bool gEnabled = false;  // see setEnabled
uint64_t gCopies = 0, gResets = 0;
// Bumped whenever a place handed out may no longer hold its picture (hints compare it).
uint64_t gGeneration = 1;

std::vector<DisplayAtlas>& atlases() {
  static std::vector<DisplayAtlas> v;
  return v;
}

// The atlas of `display`; those of displays that closed are dropped (their textures went
// with the renderer).
DisplayAtlas& atlasOf(Display& display) {
  auto& all = atlases();
  const uint64_t serial = display.serial();
  if (!all.empty() && all.back().serial == serial) return all.back();
  ++gGeneration;
  all.erase(std::remove_if(all.begin(), all.end(), [](const DisplayAtlas& a) { return !Display::isOpen(a.serial); }), all.end());
  for (auto& a : all)
    if (a.serial == serial) {
      std::swap(a, all.back());
      return all.back();
    }
  all.push_back(DisplayAtlas{});
  all.back().serial = serial;
  return all.back();
}

// Space for a w x h block (border included) on a page, or false.
bool allot(Page& p, int w, int h, int& x, int& y) {
  for (Shelf& s : p.shelves) {
    if (h <= s.height && h * 2 > s.height && s.x + w <= SpriteAtlas::kPageSide) {
      x = s.x, y = s.y;
      s.x += w;
      return true;
    }
  }
  if (p.nextY + h > SpriteAtlas::kPageSide || w > SpriteAtlas::kPageSide) return false;
  p.shelves.push_back(Shelf{p.nextY, h, w});
  x = 0, y = p.nextY;
  p.nextY += h;
  return true;
}

void emptyPage(DisplayAtlas& a, int index) {
  ++gGeneration;
  for (auto it = a.entries.begin(); it != a.entries.end();)
    it = it->second.page == index ? a.entries.erase(it) : std::next(it);
  a.pages[size_t(index)].shelves.clear();
  a.pages[size_t(index)].nextY = 0;
  ++gResets;
}

// Copies the picture's own GPU texture into the page at (x, y), with its edge pixels
// repeated around it. Straight texel for texel: no blending, every copy one to one.
bool copyInto(Display& display, Texture2D& tex, SDL_Texture* page, int x, int y) {
  SDL_Texture* src = tex.gpu(display);
  if (!src) return false;
  SDL_Renderer* r = display.sdlRenderer();
  void* saved = display.sdlTarget();
  display.setSdlTarget(page);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(src, &mode);
  SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(src, 255, 255, 255);
  SDL_SetTextureAlphaMod(src, 255);
  const int w = tex.width(), h = tex.height(), b = kBorder;
  struct Piece {
    SDL_Rect from, to;
  };
  const Piece pieces[9] = {
      {{0, 0, w, h}, {x + b, y + b, w, h}},
      {{0, 0, w, 1}, {x + b, y, w, 1}},              // top edge
      {{0, h - 1, w, 1}, {x + b, y + b + h, w, 1}},  // bottom edge
      {{0, 0, 1, h}, {x, y + b, 1, h}},              // left edge
      {{w - 1, 0, 1, h}, {x + b + w, y + b, 1, h}},  // right edge
      {{0, 0, 1, 1}, {x, y, 1, 1}},                  // corners
      {{w - 1, 0, 1, 1}, {x + b + w, y, 1, 1}},
      {{0, h - 1, 1, 1}, {x, y + b + h, 1, 1}},
      {{w - 1, h - 1, 1, 1}, {x + b + w, y + b + h, 1, 1}},
  };
  bool ok = true;
  for (const Piece& p : pieces) ok = SDL_RenderCopy(r, src, &p.from, &p.to) == 0 && ok;
  SDL_SetTextureBlendMode(src, mode);
  display.setSdlTarget(saved);
  if (!ok) log::warn("sprite atlas: copying \"{}\" into a page failed: {}", tex.name(), SDL_GetError());
  ++gCopies;
  return ok;
}

}  // namespace

void SpriteAtlas::setEnabled(bool on) {
  gEnabled = on;
  ++gGeneration;
}
bool SpriteAtlas::enabled() { return gEnabled; }

SpriteAtlas::Stats SpriteAtlas::stats() {
  Stats s;
  s.copies = gCopies;
  s.pageResets = gResets;
  if (Display* d = Display::current()) {
    for (const DisplayAtlas& a : atlases())
      if (a.serial == d->serial()) {
        s.pages = int(a.pages.size());
        s.placed = int(a.entries.size());
      }
  }
  return s;
}

void SpriteAtlas::reset() {
  for (DisplayAtlas& a : atlases())
    if (Display::isOpen(a.serial))
      for (Page& p : a.pages) SDL_DestroyTexture(p.texture);
  atlases().clear();
  ++gGeneration;
}

uint64_t SpriteAtlas::copyCount() { return gCopies; }

const SpriteAtlas::Place* SpriteAtlas::find(const std::shared_ptr<Texture>& ptr, Display& display, Painter* painter, Hint* hint) {
  if (!gEnabled || !ptr) return nullptr;
  Texture& tex = *ptr;
  if (hint && hint->texture.get() == &tex && hint->generation == gGeneration && hint->display == display.serial() &&
      hint->version == static_cast<Texture2D&>(tex).version()) {
    *hint->place.pageUsed = display.frameCount();
    return &hint->place;
  }
  const Place* found = findSlow(ptr, display, painter);
  if (hint) {
    if (found) {
      hint->texture = ptr;
      hint->generation = gGeneration;
      hint->version = static_cast<Texture2D&>(tex).version();
      hint->display = display.serial();
      hint->place = *found;
    } else {
      hint->texture.reset();
    }
  }
  return found;
}

const SpriteAtlas::Place* SpriteAtlas::findSlow(const std::shared_ptr<Texture>& ptr, Display& display, Painter* painter) {
  Texture& tex = *ptr;
  if (!tex.hasCpuPixels() || tex.filter() != FilterMode::Linear || tex.width() > kMaxSide || tex.height() > kMaxSide) return nullptr;
  auto& pic = static_cast<Texture2D&>(tex);
  DisplayAtlas& a = atlasOf(display);
  const uint64_t frame = display.frameCount();
  auto it = a.entries.find(&tex);
  if (it != a.entries.end()) {
    Entry& e = it->second;
    const bool alive = !e.owner.expired();
    if (alive && e.version == pic.version() && e.width == tex.width() && e.height == tex.height()) {
      Page& p = a.pages[size_t(e.page)];
      *p.used = frame, p.usedEver = true;
      return &e.place;
    }
    if (alive && e.width == tex.width() && e.height == tex.height()) {
      // New pixels, same size: into the same spot.
      Page& p = a.pages[size_t(e.page)];
      if (painter) painter->flush();
      if (!copyInto(display, pic, p.texture, e.place.x - kBorder, e.place.y - kBorder)) return nullptr;
      e.version = pic.version();
      *p.used = frame, p.usedEver = true;
      return &e.place;
    }
    ++gGeneration;
    a.entries.erase(it);  // gone (the address is another picture's now) or resized
  }

  const int w = tex.width() + 2 * kBorder, h = tex.height() + 2 * kBorder;
  int page = -1, x = 0, y = 0;
  for (size_t i = 0; i < a.pages.size() && page < 0; ++i)
    if (allot(a.pages[i], w, h, x, y)) page = int(i);
  if (page < 0 && int(a.pages.size()) < kMaxPages) {
    SDL_Texture* t = SDL_CreateTexture(display.sdlRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kPageSide, kPageSide);
    if (!t) {
      log::warn("sprite atlas: no page of {} x {}: {}", kPageSide, kPageSide, SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, display.premultipliedBlend() ? detail::premultipliedBlendMode() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    a.pages.push_back(Page{});
    a.pages.back().texture = t;
    if (allot(a.pages.back(), w, h, x, y)) page = int(a.pages.size()) - 1;
  }
  if (page < 0) {
    // Every page is full: empty the one drawn from longest ago, unless all were drawn from
    // in this frame (their quads may still wait to be sent).
    int oldest = -1;
    for (size_t i = 0; i < a.pages.size(); ++i)
      if (*a.pages[i].used < frame || !a.pages[i].usedEver)
        if (oldest < 0 || *a.pages[i].used < *a.pages[size_t(oldest)].used) oldest = int(i);
    if (oldest < 0) return nullptr;
    if (painter) painter->flush();
    emptyPage(a, oldest);
    if (!allot(a.pages[size_t(oldest)], w, h, x, y)) return nullptr;
    page = oldest;
  }
  Page& p = a.pages[size_t(page)];
  if (!copyInto(display, pic, p.texture, x, y)) return nullptr;
  *p.used = frame, p.usedEver = true;
  Entry e;
  e.owner = ptr;
  e.version = pic.version();
  e.width = tex.width();
  e.height = tex.height();
  e.page = page;
  e.place = Place{p.texture, x + kBorder, y + kBorder, p.used.get()};
  return &a.entries.insert_or_assign(&tex, std::move(e)).first->second.place;
}

}  // namespace engine
