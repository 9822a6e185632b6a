#pragma once
// A rectangle in the object's x-y plane: `offset` is its centre and `size` its width and
// height, both in local units.

#include "engine/physics/collider_2d.hpp"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o) {
    offset_ = o;
    invalidateShape();
  }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) {
    size_ = s;
    invalidateShape();
  }

  static void declareFields(Fields& f);

 protected:
  void localOutline(std::vector<Vec2>& out) const override;

 private:
  Vec2 offset_{0, 0};
  Vec2 size_{1, 1};
};

}  // namespace engine
