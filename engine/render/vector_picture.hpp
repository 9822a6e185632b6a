#pragma once
// Vector pictures: an SVG shown as a whole piece, with the triangle mesh of the shape it
// draws, for pictures whose pieces must be hit exactly where they are drawn (the areas of a
// numbered picture interlock, so their boxes overlap).
//
// Loading. Resources::instance().load<VectorPicture>("Paint/g/g1/col1_coat_0") finds the
// .svg, rasterizes it through the sprite path (the display's raster scale and the disk
// cache, see svg.hpp and sprite.hpp) and reads its mesh. The picture's origin is its
// bottom-left corner: an object showing it has the drawing above and to the right of its
// position, at 100 design pixels per world unit.
//
// The mesh is written into the SVG by the tool that drew it, in the drawing's own pixels
// (y down, as in SVG):
//
//   <metadata id="mesh">{"v":[x0,y0,x1,y1,...],"t":[i,j,k,...]}</metadata>
//
// A picture without that metadata gets its rectangle (two triangles) as mesh. Metadata that
// does not read (not JSON, an odd number of coordinates, an index outside the vertices) is
// logged with the resource path and the reason, and the rectangle is used, so the piece is
// still shown and can still be hit.

#include <memory>
#include <string>

#include "engine/core/mesh2d.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class VectorPicture {
 public:
  /// The drawing, pivot at its bottom-left corner.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  /// The mesh in the picture's local units (origin bottom-left, y up).
  const Mesh2D& mesh() const { return mesh_; }
  /// Size in world units.
  Vec2 size() const { return size_; }
  const std::string& resourcePath() const { return path_; }
  /// True when the mesh came from the picture's metadata (not the rectangle).
  bool hasOwnMesh() const { return ownMesh_; }
  /// Why the mesh metadata was not used; empty when it was, or when there was none.
  const std::string& meshError() const { return meshError_; }

  /// Builds a picture from SVG text and its rasterized sprite (the loader and tests).
  /// `designHeight` is the drawing's height in SVG pixels.
  static std::shared_ptr<VectorPicture> make(std::shared_ptr<Sprite> sprite, const std::string& svgText,
                                             const std::string& path);

  /// Reads the mesh metadata of SVG text into local units (pixels / 100, y flipped about
  /// `heightPx`). Nullopt-like: false with `error` set when there is metadata that does not
  /// read; false with `error` empty when there is none.
  static bool parseMesh(const std::string& svgText, float heightPx, Mesh2D& out, std::string& error);
  /// The drawing's height in SVG pixels from the root element's height or viewBox; 0 when
  /// neither says.
  static float svgHeight(const std::string& svgText);

 private:
  std::shared_ptr<Sprite> sprite_;
  Mesh2D mesh_;
  Vec2 size_;
  std::string path_;
  std::string meshError_;
  bool ownMesh_ = false;
};

/// Registers the loader of VectorPicture (done at start-up; harmless to call again).
void registerVectorPictureLoader();

/// Shows one vector picture at its object, tinted by `color` (white shows it as drawn),
/// sorted by its layer and order. Hands out the picture's mesh to a MeshCollider2D on the
/// same object.
class VectorPictureRenderer : public Renderer, public Mesh2DSource {
 public:
  AssetRef<VectorPicture> picture;
  Color color = Color::white();

  static void declareFields(Fields& f);

  /// Shows another picture (null shows nothing).
  void setPicture(std::shared_ptr<VectorPicture> p);
  /// Loads and shows the picture at a resource path; false (logged) when it cannot be loaded.
  bool setPicturePath(const std::string& path);

  const Mesh2D* localMesh2D() const override { return picture ? &picture->mesh() : nullptr; }
  Bounds bounds() const override;
  void draw(RenderContext& ctx) override;
  bool hasContent() const override {
    return picture && picture->sprite() && picture->sprite()->texture() && color.a > 0;
  }
};

}  // namespace engine
