/*
 * Advances a stored alpha every frame and copies it to the image, if there is one.
 */
#include "game/navigation/SpriteAlpha.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace game {

void SpriteAlpha::declareFields(engine::Fields& f) {
  f.field("Logo", &SpriteAlpha::Logo)
      .field("alpha", &SpriteAlpha::alpha)
      .field("Speed", &SpriteAlpha::Speed)
      .field("change", &SpriteAlpha::change);
}

// Between the limits, change keeps the direction. From the default alpha 0, a step of 0.1 s sets
// change and gives 0.08; from 1 it clears change and gives 0.92.
void SpriteAlpha::Step(float dt) {
  if (alpha <= kLow) change = true;
  if (alpha >= kHigh) {
    change = false;
    alpha -= Speed * dt;
  } else if (change) {
    alpha += Speed * dt;
  } else {
    alpha -= Speed * dt;
  }
}

void SpriteAlpha::update() {
  Step(world().time().deltaTime);
  if (engine::UiImage* logo = Logo.get()) {
    engine::Color c = engine::Color::white();
    c.a = std::clamp(alpha, 0.f, 1.f);  // the pulse overshoots 1 by at most one frame's step
    logo->color = c;
  }
}

DH_REGISTER_COMPONENT(SpriteAlpha);

}  // namespace game
