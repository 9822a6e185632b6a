#include "engine/physics/polygon_collider_2d.hpp"

namespace engine {

void PolygonCollider2D::localOutline(std::vector<Vec2>& out) const {
  if (points_.size() < 3) return;  // no area: nothing can hit it
  out.insert(out.end(), points_.begin(), points_.end());
}

void PolygonCollider2D::declareFields(Fields& f) { f.field("points", &PolygonCollider2D::points_); }

DH_REGISTER_COMPONENT(PolygonCollider2D);

}  // namespace engine
