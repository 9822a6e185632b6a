/*
 * Counts value down by the frame time, uses it as the image's alpha and destroys the object at
 * zero, even without an image.
 */
#include "game/frame/LoadingPanel.hpp"

namespace game {

void LoadingPanel::declareFields(engine::Fields& f) {
  f.field("image", &LoadingPanel::image).field("value", &LoadingPanel::value);
}

void LoadingPanel::awake() {
  image = engine::Handle<engine::UiImage>(gameObject().getComponent<engine::UiImage>());
  if (!image) engine::log::warn("LoadingPanel \"{}\" has no image to fade", gameObject().path());
}

void LoadingPanel::update() {
  if (value > 0) value -= world().time().deltaTime;
  // The last step can overshoot, as in 0.01 - 0.016 = -0.006, so alpha stops at 0.
  if (engine::UiImage* img = image.get()) img->color = engine::Color{1, 1, 1, value > 0 ? value : 0};
  if (value <= 0) world().destroy(&gameObject());
}

DH_REGISTER_COMPONENT(LoadingPanel);

}  // namespace game
