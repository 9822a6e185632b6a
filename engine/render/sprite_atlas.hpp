#pragma once
// Small pictures share big GPU textures ("pages"), so that sprites drawn one after another
// from different pictures still share a texture and go to SDL as one geometry call.
//
// Only where quads are gathered (Display::gathersQuads) and only for loaded art: a CPU-side
// picture (Texture2D) with linear filtering, no bigger than kMaxSide on either side. Each
// picture sits in its page with a border one pixel wide that repeats its edge pixels, so
// that filtering at its edges reads what the picture's own texture would (clamped to the
// edge) and never a neighbour in the page.
//
// The picture is copied into the page on the GPU, from its own GPU copy, once (and again
// when its pixels change). Its own copy is then no longer drawn and is given back like any
// idle picture's (Texture::releaseIdleOn). A page that fills up and was not drawn from in
// this frame is emptied and filled again as pictures are drawn; while every page is in use
// in the frame, a picture that does not fit is drawn from its own texture.
//
// A picture is known by its address and a weak reference to it, so a new picture that
// happens to get the address of one that is gone never draws the old one's pixels.

#include <cstdint>
#include <memory>

namespace engine {

class Display;
class Painter;
class Texture;

class SpriteAtlas {
 public:
  /// Largest side (texture pixels) of a picture that goes into a page.
  static constexpr int kMaxSide = 256;
  /// Side of a page.
  static constexpr int kPageSide = 1024;
  /// Most pages per display (4 MB of pixels each).
  static constexpr int kMaxPages = 4;

  /// Where a picture is: its page and the page pixel of its top-left texel.
  struct Place {
    void* page = nullptr;  // SDL_Texture
    int x = 0, y = 0;
    uint64_t* pageUsed = nullptr;  // the page's frame of last use
  };

  /// A drawer's memory of where its picture was found last time, so that a sprite drawn
  /// frame after frame skips the search. It holds the picture, so the address it compares
  /// can never be another picture's; any change to the pages makes it stale.
  struct Hint {
    std::shared_ptr<Texture> texture;
    uint64_t generation = 0;
    uint64_t version = 0;
    uint64_t display = 0;
    Place place;
  };

  /// The picture's place on `display`, putting it into a page first when it is new or its
  /// pixels changed. Null when it is not for the atlas or there is no room this frame.
  /// Before a page changes, `painter` (if any) sends what it gathered, so quads gathered
  /// earlier keep the pixels they had. Filling a page switches SDL's render target for a
  /// moment (copyCount() changes; the caller restores its clip).
  static const Place* find(const std::shared_ptr<Texture>& tex, Display& display, Painter* painter = nullptr,
                           Hint* hint = nullptr);
  /// Pictures copied into pages so far.
  static uint64_t copyCount();

  /// Off by default: on the software GL rasteriser (llvmpipe) the headless play run takes
  /// 1.2-1.5 times the wall time with it on (13 rasteriser threads; 1.05 with 4), for the
  /// same CPU time and the same peak memory. Its rasteriser finishes about four times as
  /// many partial frames ("scenes") with it on, so its threads meet at their end-of-scene
  /// barrier that much more often; what in the GL stream cuts the scenes short is not yet
  /// known (only 52 pictures were copied into pages, no page was emptied, and smaller
  /// pages change nothing). Off draws every picture from its own texture, as before.
  static void setEnabled(bool on);
  static bool enabled();

  struct Stats {
    uint64_t copies = 0;     ///< pictures copied into pages
    uint64_t pageResets = 0; ///< full pages emptied to make room
    int pages = 0;           ///< pages on the current display
    int placed = 0;          ///< pictures in them
  };
  static Stats stats();
  /// Forgets every page (their GPU textures go when the display closes, or now if it is open).
  static void reset();

 private:
  static const Place* findSlow(const std::shared_ptr<Texture>& tex, Display& display, Painter* painter);
};

}  // namespace engine
