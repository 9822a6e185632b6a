#include "game/frame/MyHelper.hpp"

#include <algorithm>

namespace game {

bool MyHelper::IsInPolygon(engine::Vec3 checkPoint, const std::vector<engine::Vec3>& polygonPoints, bool& isUp,
                           engine::Vec3& hitPoint) {
  isUp = false;
  hitPoint = engine::Vec3{kNoHeight, kNoHeight, kNoHeight};
  int count = 0;
  const size_t n = polygonPoints.size();
  for (size_t i = 0; i < n; ++i) {
    const engine::Vec3& a = polygonPoints[i];
    const engine::Vec3& b = polygonPoints[(i + 1) % n];
    const float x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    // Exact comparisons on purpose: the outline's corners are authored values, and a
    // vertical edge has no height at any x.
    if (x1 == x2) continue;
    if (!(std::min(x1, x2) < checkPoint.x && checkPoint.x <= std::max(x1, x2))) continue;
    const float f = y1 + (checkPoint.x - x1) * (y2 - y1) / (x2 - x1);
    // The ground search relies on horizontal edges counting even above the point.
    if ((y1 == y2 || checkPoint.y >= f) && f > hitPoint.y) hitPoint = engine::Vec3{checkPoint.x, f, checkPoint.z};
    if (checkPoint.y <= f) ++count;
  }
  if (count % 2 == 1) return false;
  if (count > 0) return true;
  isUp = true;
  return true;
}

}  // namespace game
