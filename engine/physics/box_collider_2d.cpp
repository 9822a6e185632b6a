/*
 * Supplies a rectangle's four corners as its local outline and declares its centre and size as
 * fields.
 */
#include "engine/physics/box_collider_2d.hpp"

#include <cmath>

namespace engine {

void BoxCollider2D::localOutline(std::vector<Vec2>& out) const {
  // Absolute values keep the corners in counter-clockwise order even when a size is negative.
  Vec2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
  out.push_back(offset_ + Vec2{-h.x, -h.y});
  out.push_back(offset_ + Vec2{h.x, -h.y});
  out.push_back(offset_ + Vec2{h.x, h.y});
  out.push_back(offset_ + Vec2{-h.x, h.y});
}

void BoxCollider2D::declareFields(Fields& f) {
  f.field("offset", &BoxCollider2D::offset_).field("size", &BoxCollider2D::size_);
}

DH_REGISTER_COMPONENT(BoxCollider2D);

}  // namespace engine
