#pragma once
// Low-level drawing on the display or a render target, for the renderers and the UI.
//
// Coordinates are pixels of the current target in screen space: origin bottom-left, y up.
// Colours are straight (not premultiplied); the painter converts for the backend. Textured
// quads that are rotations and scales of a rectangle go through SDL's copy (fast on every
// backend); anything sheared goes through triangles. Where the display allows it
// (Display::gathersQuads), consecutive quads of one texture are gathered and sent as one
// geometry call with exactly the triangles the copies would have made; anything else the
// painter does, and every change of texture, clip or target, sends what was gathered first,
// so the drawing order is kept.

#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/types.hpp"

namespace engine {

class Display;

/// One vertex of a triangle list: position in target pixels (y up), colour, texture
/// coordinate (0..1, v from the top of the texture).
struct Vertex2D {
  Vec2 position;
  Color color = Color::white();
  Vec2 uv;
};

class Painter {
 public:
  /// Draws on `display`: on its window when `target` is null, else into `target`.
  explicit Painter(Display& display, RenderTexture* target = nullptr);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  Display& display() const { return display_; }
  RenderTexture* target() const { return target_; }
  int targetWidth() const { return w_; }
  int targetHeight() const { return h_; }
  /// False when the target could not be made (nothing will be drawn).
  bool ok() const { return ok_; }

  /// Fills with a colour, replacing what is there (no blending); clipped.
  void clear(Rect area, Color c);
  /// Fills a rectangle, blended over what is there.
  void fillRect(Rect area, Color c);
  /// Draws the `src` region (texture pixels, origin top-left) onto the parallelogram whose
  /// corners for the region's top-left, top-right and bottom-left are given.
  void drawQuad(Texture& tex, IntRect src, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft, Color tint = Color::white());
  /// The same for a shared picture: a small one may be drawn from a page of the sprite
  /// atlas it shares with other pictures (see sprite_atlas.hpp), so that quads of different
  /// pictures still gather into one call. The pixels are those of drawing it on its own.
  /// `hint` (kept by the caller between frames) spares the search for the picture's page.
  void drawQuad(const std::shared_ptr<Texture>& tex, IntRect src, Vec2 topLeft, Vec2 topRight, Vec2 bottomLeft,
                Color tint = Color::white(), SpriteAtlas::Hint* hint = nullptr);
  /// The whole texture into an axis-aligned rectangle.
  void drawTexture(Texture& tex, Rect dst, Color tint = Color::white());
  /// A textured (or, with null, plain coloured) triangle list; `indices` may be empty for
  /// consecutive triples.
  void drawTriangles(Texture* tex, const std::vector<Vertex2D>& vertices, const std::vector<int>& indices);

  /// Narrows drawing to a rectangle (intersected with the current one) until popClip().
  void pushClip(Rect r);
  void popClip();
  /// The clip in force (the whole target when none).
  Rect clip() const;

  /// Sends the quads gathered so far to SDL.
  void flush();
  /// Sends what every live painter has gathered (before pixels are read back).
  static void flushLive();

 private:
  void applyClip();
  bool prepare(Texture& tex, Color tint, void*& sdlTex);
  void gatherQuad(Texture& tex, IntRect src, Vec2 tl, Vec2 tr, Vec2 bl, Color tint);
  void gatherInto(void* sdlTex, int texW, int texH, IntRect src, Vec2 tl, Vec2 tr, Vec2 bl, Color tint);

  Display& display_;
  RenderTexture* target_;
  void* savedTarget_ = nullptr;
  int w_ = 0, h_ = 0;
  bool ok_ = false;
  std::vector<Rect> clips_;
  void* batchTex_ = nullptr;  // the texture of the quads gathered, null when none are
};

}  // namespace engine
