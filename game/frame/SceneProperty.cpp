/*
 * Measures half the visible world width on the first request and answers from the stored field
 * afterwards.
 */
#include "game/frame/SceneProperty.hpp"

#include <cmath>

#include "engine/render/camera.hpp"

namespace game {

void SceneProperty::declareFields(engine::Fields& f) {
  f.field("halfScreenWidth_World", &SceneProperty::halfScreenWidth_World);
}

float SceneProperty::HalfScreenWidth_World() {
  // A positive width set through the declared field also counts as measured.
  if (halfScreenWidth_World > 0) return halfScreenWidth_World;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) {
    engine::log::warn("SceneProperty: no main camera to measure the screen width by");
    return 0;
  }
  // Viewport x 0 is the screen's left edge: with it at -9.6 and the camera at 0, the half width is
  // 9.6.
  const float left = cam->viewportToWorldPoint(engine::Vec3{0, 0, 0}).x;
  halfScreenWidth_World = std::fabs(left - cam->transform().position().x);
  return halfScreenWidth_World;
}

DH_REGISTER_COMPONENT(SceneProperty);

}  // namespace game
