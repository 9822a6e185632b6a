/*
 * Composes the projection applied to points and supplies the default sorting data that other
 * renderers inherit.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

// The bottom row of `L` is taken as 0 0 0 1, so the old translation enters column 3 alone.
PointMap PointMap::after(const Mat4& L) const {
  PointMap r;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = 0;
      for (int k = 0; k < 3; ++k) v += m[i][k] * L.m[j * 4 + k];
      r.m[i][j] = v + (j == 3 ? m[i][3] : 0.f);
    }
  }
  return r;
}

void Renderer::declareFields(Fields& f) {
  f.field("sortingLayerName", &Renderer::sortingLayerName).field("sortingOrder", &Renderer::sortingOrder);
}

Vec3 Renderer::sortPoint() const { return transform().position(); }

}  // namespace engine
