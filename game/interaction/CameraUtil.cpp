#include "game/interaction/CameraUtil.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"

namespace game {

void CameraUtil::declareFields(engine::Fields& f) {
  f.field("width", &CameraUtil::width).field("height", &CameraUtil::height);
}

float CameraUtil::AspectSize(float size, float screenWidth, float screenHeight) const {
  // A zero width anywhere would make the ratio meaningless: keep the size as it is.
  if (screenWidth <= 0 || width <= 0 || height <= 0) return size;
  return size * (screenHeight / screenWidth) / (height / width);
}

void CameraUtil::awake() {
  engine::Camera* cam = gameObject().getComponent<engine::Camera>();
  if (!cam) {
    engine::log::warn("CameraUtil {}: no camera on this object to fit", gameObject().path());
    return;
  }
  const engine::Vec2 screen = ScreenSize();
  float s = cam->orthographicSize;
  engine::log::debug("aa:{}", s);
  s = AspectSize(s, screen.x, screen.y);
  engine::log::debug("bb:{}", s);
  cam->orthographicSize = 0.5f * s;
}

engine::Vec2 CameraUtil::ScreenSize() {
  const engine::ScreenGeometry g = engine::currentScreen();
  return {float(g.width), float(g.height)};
}

engine::Vec3 CameraUtil::MainScreenToWorld(engine::Vec2 screen, float z) {
  if (engine::Camera* cam = engine::Camera::main()) {
    const engine::Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, z};
  }
  if (engine::World* world = engine::World::current()) {
    if (auto w = world->service<engine::Input>().screenToWorld(screen, z)) return {w->x, w->y, z};
  }
  // No camera of any kind: screen pixels keep distances comparable (a still finger stays
  // still), which is all the touch code needs from them.
  return {screen.x, screen.y, z};
}

float CameraUtil::DesignDistance(engine::Vec2 a, engine::Vec2 b) {
  if (engine::World* world = engine::World::current()) {
    // The input service maps touches to the design frame the same way scripts do.
    const engine::Input& input = world->service<engine::Input>();
    const engine::DesignPoint da = input.screenToDesign(a), db = input.screenToDesign(b);
    return float(std::hypot(da.x - db.x, da.y - db.y));
  }
  // No world (a tool measuring by itself): the screen's own letterbox scale.
  const engine::ScreenGeometry g = engine::currentScreen();
  const float scale = std::min(g.content.width / float(engine::kDesignWidth), g.content.height / float(engine::kDesignHeight));
  return scale > 0 ? std::hypot(a.x - b.x, a.y - b.y) / scale : std::hypot(a.x - b.x, a.y - b.y);
}

std::optional<engine::Ray> CameraUtil::MainScreenRay(engine::Vec2 screen) {
  if (engine::Camera* cam = engine::Camera::main()) return cam->screenPointToRay(screen);
  if (engine::World* world = engine::World::current()) return world->service<engine::Input>().screenPointToRay(screen);
  return std::nullopt;
}

DH_REGISTER_COMPONENT(CameraUtil);

}  // namespace game
