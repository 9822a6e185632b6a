/*
 * Checks triangle meshes and draws them through the painter at their object's transform. Each draw
 * validates the mesh, maps its vertices to target space into a reused buffer, combines the colours
 * and hands the triangles over. draw() needs a mesh to be set, which hasContent() tells.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

std::string Mesh::problem() const {
  if (vertices.empty()) return "no vertices";
  if (!uv.empty() && uv.size() != vertices.size())
    return std::to_string(uv.size()) + " texture coordinates for " + std::to_string(vertices.size()) + " vertices";
  if (!colors.empty() && colors.size() != vertices.size())
    return std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) + " vertices";
  if (triangles.size() % 3 != 0) return std::to_string(triangles.size()) + " indices is not whole triangles";
  for (int i : triangles)
    if (i < 0 || i >= int(vertices.size())) return "index " + std::to_string(i) + " outside " + std::to_string(vertices.size()) + " vertices";
  return {};
}

Bounds Mesh::localBounds() const { return boundsOfPoints(vertices.data(), int(vertices.size())); }

std::shared_ptr<Mesh> Mesh::quad(float w, float h) {
  auto m = std::make_shared<Mesh>();
  float x = w * 0.5f, y = h * 0.5f;
  m->vertices = {{-x, -y, 0}, {x, -y, 0}, {-x, y, 0}, {x, y, 0}};
  m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Both triangles wind the same way and share the diagonal between vertices 1 and 2.
  m->triangles = {0, 2, 1, 2, 3, 1};
  return m;
}

void MeshRenderer::declareFields(Fields& f) {
  Renderer::declareFields(f);
  f.field("texture", &MeshRenderer::texture).field("color", &MeshRenderer::color);
}

void MeshRenderer::setMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  // Forgetting the last complaint lets the new mesh be reported, even if it sits at the old one's
  // address.
  warned_ = nullptr;
}

// The triangle test matters: an empty index list passes problem(), but the painter would then send
// the vertices without indices.
bool MeshRenderer::hasContent() const { return mesh_ && !mesh_->triangles.empty() && color.a > 0; }

Bounds MeshRenderer::bounds() const {
  if (!mesh_ || mesh_->vertices.empty()) return Bounds(transform().position(), Vec3{});
  const Mat4& m = transform().localToWorld();
  std::vector<Vec3> pts;
  pts.reserve(mesh_->vertices.size());
  // Transforms every vertex instead of the local box's corners, so the bounds stay tight when the
  // object is rotated.
  for (const Vec3& v : mesh_->vertices) pts.push_back(m.transformPoint(v));
  return boundsOfPoints(pts.data(), int(pts.size()));
}

void MeshRenderer::draw(RenderContext& ctx) {
  const Mesh& m = *mesh_;
  if (std::string why = m.problem(); !why.empty()) {
    // Warns once per mesh, not on every draw; warned_ is only compared, never dereferenced.
    if (warned_ != &m) log::warn("mesh renderer on \"{}\": {}; not drawn", gameObject().path(), why);
    warned_ = &m;
    return;
  }
  PointMap map = ctx.worldToTarget.after(transform().localToWorld());
  scratch_.resize(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    Vertex2D& v = scratch_[i];
    v.position = map(m.vertices[i]);
    v.color = (m.colors.empty() ? Color::white() : m.colors[i]) * color;
    Vec2 uv = m.uv.empty() ? Vec2{} : m.uv[i];
    // Mesh v runs up from the bottom while the painter passes v to SDL, where 0 is the top row:
    // 0.25 becomes 0.75.
    v.uv = {uv.x, 1.f - uv.y};
  }
  ctx.painter.drawTriangles(currentTexture(), scratch_, m.triangles);
}

}  // namespace engine

using engine::MeshRenderer;
DH_REGISTER_COMPONENT(MeshRenderer);
