#pragma once
// Triangle meshes drawn at their object's transform: positions in the object's space,
// texture coordinates with (0, 0) at the texture's BOTTOM-left (v up), colours per vertex
// (multiplied with the renderer's colour and the texture), triangles as index triples.
// Without a texture the triangles are plain vertex colour.

#include <memory>
#include <string>
#include <vector>

#include "engine/data/resources.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace engine {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;         ///< empty, or one per vertex
  std::vector<Color> colors;    ///< empty (white), or one per vertex
  std::vector<int> triangles;   ///< three indices per triangle

  /// Empty when the mesh can be drawn, else what is wrong with it.
  std::string problem() const;
  /// Bounds in the mesh's own space.
  Bounds localBounds() const;
  /// A w x h rectangle centred on the origin, uv over the whole texture.
  static std::shared_ptr<Mesh> quad(float w, float h);
};

class MeshRenderer : public Renderer {
 public:
  /// The texture named in a scene; setTexture() overrides it from code.
  AssetRef<Texture2D> texture;
  Color color = Color::white();

  static void declareFields(Fields& f);

  void setMesh(std::shared_ptr<Mesh> m);
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  /// Any texture (a render target, a photo copy...); null returns to `texture`.
  void setTexture(std::shared_ptr<Texture> t) { override_ = std::move(t); }
  Texture* currentTexture() const { return override_ ? override_.get() : texture.get(); }

  Bounds bounds() const override;
  void draw(RenderContext& ctx) override;
  bool hasContent() const override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Texture> override_;
  std::vector<Vertex2D> scratch_;
  const Mesh* warned_ = nullptr;
};

}  // namespace engine
