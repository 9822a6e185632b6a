#pragma once
// A debug view of a piece's outline: the edges of its mesh that only one triangle uses,
// drawn as thin lines over the piece. Handy when a generated mesh does not match its drawing
// (a tap that fills the wrong area). Off in the game; switch `show` on to see it.

#include <array>
#include <vector>

#include "engine/core/mesh2d.hpp"
#include "engine/render/renderer.hpp"

namespace game {

struct Edge {
  /// The two vertex indices.
  std::array<int, 2> vertexIndex{0, 0};
  /// The two triangles using the edge; equal when only one does.
  std::array<int, 2> faceIndex{0, 0};
};

class EdgeTest : public engine::Renderer {
 public:
  bool show = false;
  engine::Color lineColor{1, 0, 1, 1};
  /// Line width in screen pixels.
  float lineWidth = 2.f;

  static void declareFields(engine::Fields& f);

  /// Every edge of a triangle list once; an edge met again records that triangle as its
  /// second face.
  static std::vector<Edge> BuildEdges(int vertexCount, const std::vector<int>& triangleArray);
  /// The edges used by one triangle only: the outline (holes included).
  static std::vector<Edge> BuildManifoldEdges(const engine::Mesh2D& mesh);

  engine::Bounds bounds() const override;
  void draw(engine::RenderContext& ctx) override;
  bool hasContent() const override;

 private:
  const engine::Mesh2D* mesh() const;
};

}  // namespace game
