#pragma once
// A polygon in the object's x-y plane, given by its corners in local units, in order around
// it (either winding; concave shapes work, the outline must not cross itself). A new one is
// the unit square around the object's origin.

#include <vector>

#include "engine/physics/collider_2d.hpp"

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  /// Fewer than three points make a shape that nothing hits.
  void setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    invalidateShape();
  }

  static void declareFields(Fields& f);

 protected:
  void localOutline(std::vector<Vec2>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
