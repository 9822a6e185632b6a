#pragma once
// A flat triangle mesh in an object's own x-y plane (world units, y up), and the interface
// of components that can hand one out: a vector picture's renderer gives the mesh of its
// drawn shape, from which a MeshCollider2D on the same object builds its hit shape.

#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct Mesh2D {
  std::vector<Vec2> vertices;
  /// Three vertex indices per triangle.
  std::vector<int> triangles;

  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  bool empty() const { return triangles.size() < 3; }
};

/// Implemented by components that provide a mesh of their object's shape.
class Mesh2DSource {
 public:
  virtual ~Mesh2DSource() = default;
  /// The mesh in the object's local space; null when there is none yet.
  virtual const Mesh2D* localMesh2D() const = 0;
};

}  // namespace engine
