#pragma once
// Private to the render module (includes SDL): a textured rectangle as the triangles SDL's
// own copy would draw for it, so that runs of them can go to SDL in one geometry call.
//
// On backends without a native copy (GL, GLES2, Direct3D) SDL draws SDL_RenderCopyF and
// SDL_RenderCopyExF as two triangles it works out itself; building the same vertices with
// the same float steps here and handing them over as geometry gives the same pixels, bit
// for bit. Display checks that once when it opens (the arithmetic is SDL's and could change
// with its version) and only lets painters gather quads when it holds.

#include <SDL.h>

#include <cmath>
#include <vector>

namespace engine::detail {

// The corner order of SDL's two triangles for a rectangle on these backends.
inline constexpr int kCopyQuadIndices[6] = {0, 1, 3, 1, 3, 2};

/// Appends the copy of `src` (texture of `texW` x `texH` pixels) into `dst` turned by
/// `angleDeg` about its centre and flipped as `flip` says, tinted `color` (the bytes the
/// texture's colour and alpha mod would hold).
inline void appendCopyQuad(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, int texW, int texH, const SDL_Rect& src,
                           const SDL_FRect& dst, double angleDeg, SDL_RendererFlip flip, SDL_Color color) {
  const float minu = float(src.x) / float(texW), minv = float(src.y) / float(texH);
  const float maxu = float(src.x + src.w) / float(texW), maxv = float(src.y + src.h) / float(texH);
  float xy[8];
  if (flip == SDL_FLIP_NONE && int(angleDeg / 360) == angleDeg / 360) {
    // SDL's plain copy.
    const float minx = dst.x, miny = dst.y, maxx = dst.x + dst.w, maxy = dst.y + dst.h;
    xy[0] = minx, xy[1] = miny, xy[2] = maxx, xy[3] = miny;
    xy[4] = maxx, xy[5] = maxy, xy[6] = minx, xy[7] = maxy;
  } else {
    const float rad = float((M_PI * angleDeg) / 180.0);
    const float s = std::sin(rad), c = std::cos(rad);
    const float cx = dst.w / 2.0f + dst.x, cy = dst.h / 2.0f + dst.y;
    float minx = dst.x, maxx = dst.x + dst.w, miny = dst.y, maxy = dst.y + dst.h;
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(minx, maxx);
    if (flip & SDL_FLIP_VERTICAL) std::swap(miny, maxy);
    const float sMinx = s * (minx - cx), sMiny = s * (miny - cy), sMaxx = s * (maxx - cx), sMaxy = s * (maxy - cy);
    const float cMinx = c * (minx - cx), cMiny = c * (miny - cy), cMaxx = c * (maxx - cx), cMaxy = c * (maxy - cy);
    xy[0] = (cMinx - sMiny) + cx, xy[1] = (sMinx + cMiny) + cy;
    xy[2] = (cMaxx - sMiny) + cx, xy[3] = (sMaxx + cMiny) + cy;
    xy[4] = (cMaxx - sMaxy) + cx, xy[5] = (sMaxx + cMaxy) + cy;
    xy[6] = (cMinx - sMaxy) + cx, xy[7] = (sMinx + cMaxy) + cy;
  }
  const float uv[8] = {minu, minv, maxu, minv, maxu, maxv, minu, maxv};
  const int base = int(verts.size());
  for (int i = 0; i < 4; ++i) verts.push_back(SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, color, {uv[2 * i], uv[2 * i + 1]}});
  for (int i : kCopyQuadIndices) indices.push_back(base + i);
}

}  // namespace engine::detail
