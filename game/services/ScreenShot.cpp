/*
 * Draws the camera once more into a temporary target, gives it back the target it had, and turns
 * the pixels read from the rectangle into an opaque texture.
 */
#include "game/services/ScreenShot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

namespace game {

std::shared_ptr<engine::Texture2D> ScreenShot::CaptureCamera(engine::Camera& camera, engine::Rect rect) {
  const int w = camera.pixelWidth(), h = camera.pixelHeight();
  // Floor at the low edge and ceil at the high one keep partly covered pixels: x 10.4 with width
  // 5.2 gives 10 to 16, six columns. The inner max stops clamp's upper bound from falling below 0.
  const int x0 = std::clamp(int(std::floor(rect.x)), 0, std::max(w, 0));
  const int y0 = std::clamp(int(std::floor(rect.y)), 0, std::max(h, 0));
  const int x1 = std::clamp(int(std::ceil(rect.x + rect.width)), 0, std::max(w, 0));
  const int y1 = std::clamp(int(std::ceil(rect.y + rect.height)), 0, std::max(h, 0));
  if (x1 <= x0 || y1 <= y0) {
    engine::log::warn("ScreenShot: the rectangle holds none of the camera's {}x{} pixels", w, h);
    return nullptr;
  }
  std::shared_ptr<engine::RenderTexture> before = camera.targetTexture.asset;
  auto target = std::make_shared<engine::RenderTexture>(w, h);
  camera.setTargetTexture(target);
  camera.render();
  // Put back before the pixels are read, so both returns below leave the camera with its old
  // target.
  camera.setTargetTexture(before);
  engine::Image pixels = target->readPixels(engine::IntRect{x0, y0, x1 - x0, y1 - y0});
  if (pixels.empty()) {
    engine::log::warn("ScreenShot: nothing was drawn (no display)");
    return nullptr;
  }
  // A photo has no see-through parts.
  for (uint32_t& p : pixels.pixels) p |= 0xff000000u;
  auto shot = std::make_shared<engine::Texture2D>(pixels.width, pixels.height);
  shot->setImage(pixels);
  return shot;
}

}  // namespace game
