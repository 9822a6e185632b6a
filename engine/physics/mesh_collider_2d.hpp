#pragma once
// A 2D shape made of triangles in the object's x-y plane: a point hits it when it lies in
// some triangle, so areas with holes or interlocking with their neighbours are hit exactly
// where they are drawn. The triangles come from a mesh given with setMesh(), or, when none
// was given, from a Mesh2DSource on the same object (a vector picture's renderer) the first
// time the shape is needed.

#include "engine/core/mesh2d.hpp"
#include "engine/physics/collider_2d.hpp"

namespace engine {

class MeshCollider2D final : public Collider2D {
 public:
  /// Uses this mesh (local units); indices outside the vertex list are skipped.
  void setMesh(Mesh2D mesh) {
    mesh_ = std::move(mesh);
    haveMesh_ = true;
    invalidateShape();
  }
  /// The mesh in use; takes the one of the object's Mesh2DSource when none was set.
  const Mesh2D& mesh() const;
  /// Reads the Mesh2DSource of the object again (after it shows another picture).
  void rebuildFromSource() {
    haveMesh_ = false;
    invalidateShape();
  }

  static void declareFields(Fields& f);

 protected:
  void localOutline(std::vector<Vec2>& out) const override;
  void localTriangles(std::vector<Vec2>& out) const override;

 private:
  mutable Mesh2D mesh_;
  mutable bool haveMesh_ = false;
};

}  // namespace engine
