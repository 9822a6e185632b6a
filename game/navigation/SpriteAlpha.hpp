#pragma once
// A pulsing logo: the image's alpha falls from 1 to 0.3 and rises back, `Speed` a second,
// for as long as the behaviour runs. The image is drawn white with that alpha.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/ui/ui_image.hpp"

namespace game {

class SpriteAlpha : public engine::Component {
 public:
  engine::Handle<engine::UiImage> Logo;
  float alpha = 0;
  float Speed = 0.8f;
  /// True while the alpha rises.
  bool change = false;

  static constexpr float kLow = 0.3f;
  static constexpr float kHigh = 1.f;

  static void declareFields(engine::Fields& f);

  void update() override;
  /// One frame of `dt` seconds of the pulse (without touching the image).
  void Step(float dt);
};

}  // namespace game
