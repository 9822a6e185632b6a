#pragma once
// Sprites: a region of a texture with a pivot and a size in world units.
//
// Loading. Resources::instance().load<Sprite>("Art/foo") finds assets/Art/foo.svg (rasterized
// at svgRasterScale(), through the disk cache, see svg.hpp) or assets/Art/foo.png. An
// optional side file "Art/foo.sprite.json" gives the sprite's metadata:
//
//   { "pivot": [0.5, 0],        // fraction of the sprite from its bottom-left; default centre
//     "pixelsPerUnit": 100,     // source pixels per world unit; default 100
//     "rect": [0, 0, 64, 64],   // region in source pixels from the top-left; default all
//     "filter": "linear" }      // or "point"
//
// "Source pixels" are the SVG's own pixels (design pixels) or the PNG's pixels. A sprite keeps
// its size in world units whatever the raster scale: a 100 x 100 SVG is 1 x 1 unit at the
// default 100 pixels per unit, rasterized to 100 or 200 texture pixels.
//
// Bad input: a file that does not decode (broken XML, a PNG that is not one) or a bad side
// file is logged as an error naming the resource path, the file and the reason; the sprite
// loads as a visible placeholder (a magenta and white checker the size of one unit), with
// isPlaceholder() true and loadError() saying why. A bad side file only loses its metadata.

#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/types.hpp"

namespace engine {

class Sprite {
 public:
  /// A sprite over a region of a texture (texture pixels, origin top-left).
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, IntRect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.f, std::string name = {});
  /// A sprite over a whole texture.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.f, std::string name = {});
  /// The checker shown for art that failed to load; `error` says why.
  static std::shared_ptr<Sprite> placeholder(std::string name, std::string error);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Region in texture pixels, origin top-left.
  IntRect rect() const { return rect_; }
  /// Fraction of the rect from its bottom-left corner where the object's origin sits.
  Vec2 pivot() const { return pivot_; }
  /// Texture pixels per world unit (the side file's value times the raster scale for SVG).
  float pixelsPerUnit() const { return ppu_; }
  const std::string& name() const { return name_; }
  /// The resource path it was loaded from ("Art/foo"); empty for sprites made in code.
  const std::string& resourcePath() const { return path_; }
  /// Size in world units.
  Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
  /// Bounds in the object's own space (z = 0).
  Bounds localBounds() const;
  bool isPlaceholder() const { return !error_.empty(); }
  const std::string& loadError() const { return error_; }
  /// The SVG raster scale the texture was made at (1 for PNG and code-made sprites).
  float rasterScale() const { return rasterScale_; }

  /// Alpha 0..1 at a point of the sprite in its own space (units from the pivot); 0 outside,
  /// 1 for textures whose pixels are not on the CPU.
  float alphaAtLocal(Vec2 local) const;

 private:
  friend struct SpriteLoading;
  std::shared_ptr<Texture> texture_;
  IntRect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float ppu_ = 100;
  std::string name_;
  std::string path_;
  std::string error_;
  float rasterScale_ = 1;
};

/// The sprite at a resource path, or a placeholder (logged) when it is missing or broken.
std::shared_ptr<Sprite> loadSprite(const std::string& resourcePath);

/// Registers the loaders of Sprite, Texture2D and RenderTexture with Resources (done once at
/// start-up by the render module; harmless to call again).
void registerRenderLoaders();

}  // namespace engine
