#pragma once
// A picture dragged straight by the pointer, outside the touch frame (a slider's knob on a
// board): the press that lands on the sprite's bounds takes it, and it then sits at the
// pointer plus `offset` until the pointer lifts.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

class SpriteDrag : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> SR;
  bool isDrag = false;
  engine::Vec2 offset{};

  static void declareFields(engine::Fields& f);
  void start() override;
  void update() override;
};

}  // namespace game
