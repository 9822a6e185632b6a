/*
 * Supplies Collider2D with local triangles, from a mesh that was set or one copied on first need
 * from a Mesh2DSource on the same object.
 */
#include "engine/physics/mesh_collider_2d.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

const Mesh2D& MeshCollider2D::mesh() const {
  if (!haveMesh_) {
    if (auto* src = gameObject().getComponent<Mesh2DSource>())
      if (const Mesh2D* m = src->localMesh2D()) mesh_ = *m;
    // An empty mesh leaves the flag false, so the next call asks the source again.
    haveMesh_ = !mesh_.empty();
  }
  return mesh_;
}

// No outline: the base class works from the triangles instead.
void MeshCollider2D::localOutline(std::vector<Vec2>&) const {}

void MeshCollider2D::localTriangles(std::vector<Vec2>& out) const {
  const Mesh2D& m = mesh();
  const int n = static_cast<int>(m.vertices.size());
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    out.push_back(m.vertices[a]);
    out.push_back(m.vertices[b]);
    out.push_back(m.vertices[c]);
  }
}

void MeshCollider2D::declareFields(Fields&) {}

DH_REGISTER_COMPONENT(MeshCollider2D);

}  // namespace engine
