/*
 * Finds the sides of a 2D mesh that belong to a single triangle and draws them as flat strips. The
 * mesh is fetched afresh from the Mesh2DSource on the same object, so bounds, hasContent and draw
 * keep no copy of it. show takes effect in hasContent; draw itself does not look at it.
 */
#include "game/paint/EdgeTest.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/game_object.hpp"

namespace game {

void EdgeTest::declareFields(engine::Fields& f) {
  Renderer::declareFields(f);
  f.field("show", &EdgeTest::show).field("lineColor", &EdgeTest::lineColor).field("lineWidth", &EdgeTest::lineWidth);
}

// Looks up each triangle side by its sorted vertex pair, so 1-2 and 2-1 are one edge. For {0,1,2,
// 2,1,3} side 1-2 ends with faces {0,1}; the other four keep equal faces and form the outline.
std::vector<Edge> EdgeTest::BuildEdges(int vertexCount, const std::vector<int>& tris) {
  std::vector<Edge> edges;
  std::map<std::pair<int, int>, size_t> seen;
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const int face = static_cast<int>(t / 3);
    for (int c = 0; c < 3; ++c) {
      int a = tris[t + c], b = tris[t + (c + 1) % 3];
      // Dropping indices outside the vertex list here is what lets draw index the vertices without
      // a check.
      if (a < 0 || b < 0 || a >= vertexCount || b >= vertexCount || a == b) continue;
      auto key = std::minmax(a, b);
      auto it = seen.find(key);
      if (it == seen.end()) {
        seen.emplace(key, edges.size());
        Edge e;
        e.vertexIndex = {a, b};
        e.faceIndex = {face, face};
        edges.push_back(e);
      } else if (edges[it->second].faceIndex[0] == edges[it->second].faceIndex[1]) {
        // A third triangle on the same edge changes nothing, as the two faces already differ.
        edges[it->second].faceIndex[1] = face;
      }
    }
  }
  return edges;
}

std::vector<Edge> EdgeTest::BuildManifoldEdges(const engine::Mesh2D& mesh) {
  std::vector<Edge> out;
  for (const Edge& e : BuildEdges(static_cast<int>(mesh.vertices.size()), mesh.triangles))
    if (e.faceIndex[0] == e.faceIndex[1]) out.push_back(e);
  return out;
}

const engine::Mesh2D* EdgeTest::mesh() const {
  auto* src = gameObject().getComponent<engine::Mesh2DSource>();
  return src ? src->localMesh2D() : nullptr;
}

bool EdgeTest::hasContent() const {
  const engine::Mesh2D* m = mesh();
  return show && m && !m->empty();
}

engine::Bounds EdgeTest::bounds() const {
  const engine::Mesh2D* m = mesh();
  if (!m || m->vertices.empty()) return engine::Bounds(transform().position(), {});
  std::vector<engine::Vec3> pts;
  for (engine::Vec2 v : m->vertices) pts.push_back(transform().localToWorld().transformPoint(engine::Vec3(v, 0)));
  engine::Vec3 lo = pts[0], hi = pts[0];
  for (const engine::Vec3& p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return engine::Bounds((lo + hi) * 0.5f, hi - lo);
}

void EdgeTest::draw(engine::RenderContext& ctx) {
  const engine::Mesh2D* m = mesh();
  if (!m) return;
  engine::PointMap map = ctx.worldToTarget.after(transform().localToWorld());
  std::vector<engine::Vertex2D> verts;
  const float half = lineWidth * 0.5f;
  for (const Edge& e : BuildManifoldEdges(*m)) {
    engine::Vec2 a = map(engine::Vec3(m->vertices[e.vertexIndex[0]], 0));
    engine::Vec2 b = map(engine::Vec3(m->vertices[e.vertexIndex[1]], 0));
    engine::Vec2 d = b - a;
    float len = d.length();
    // A zero-length edge has no direction to divide by.
    if (len <= 0) continue;
    // Half a line width, perpendicular to the edge: for a=(0,0), b=(10,0) and width 2 it is (0,1),
    // so the strip spans y -1 to 1. Computed after the mapping, the width does not scale with the
    // object.
    engine::Vec2 n{-d.y / len * half, d.x / len * half};
    for (engine::Vec2 p : {a + n, b + n, b - n, a + n, b - n, a - n}) verts.push_back({p, lineColor, {}});
  }
  if (!verts.empty()) ctx.painter.drawTriangles(nullptr, verts, {});
}

DH_REGISTER_COMPONENT(EdgeTest);

}  // namespace game
