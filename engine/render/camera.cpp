/*
 * Maps points between world, screen and viewport space for an orthographic camera, and passes
 * registration, lookup and drawing to the world's RenderService. The conversions rest on
 * pixelRect() and pixelsPerUnit(), which are worked out afresh on each call, so a resized display
 * or changed field takes effect at once. World and viewport points convert by way of screen space.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_service.hpp"

namespace engine {

void Camera::declareFields(Fields& f) {
  f.field("orthographicSize", &Camera::orthographicSize)
      .field("viewport", &Camera::viewport)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("clearFlags", &Camera::clearFlags)
      .field("depth", &Camera::depth)
      .field("main", &Camera::isMain)
      .field("cullingMask", &Camera::cullingMask)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::main() {
  World* w = World::current();
  if (!w) return nullptr;
  auto* s = w->findService<RenderService>();
  return s ? s->mainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  World* w = World::current();
  if (!w) return {};
  auto* s = w->findService<RenderService>();
  return s ? s->cameras() : std::vector<Camera*>{};
}

void Camera::onEnable() { world().service<RenderService>().addCamera(this); }

void Camera::onDisable() {
  // Without a render service there is no camera list to leave, so disabling does nothing.
  if (auto* s = world().findService<RenderService>()) s->removeCamera(this);
}

void Camera::setTargetTexture(std::shared_ptr<RenderTexture> t) {
  targetTexture.asset = std::move(t);
  // The name is read from the stored asset because `t` has been moved from; a null texture also
  // clears the path.
  targetTexture.path = targetTexture.asset ? targetTexture.asset->name() : std::string();
}

Rect Camera::pixelRect() const {
  Rect area;
  if (RenderTexture* t = target()) {
    area = {0, 0, float(t->width()), float(t->height())};
  } else {
    area = currentScreen().content;
  }
  // Fractions outside 0..1 are cut to the area, as a camera never draws beyond it.
  float x0 = std::clamp(viewport.x, 0.f, 1.f), y0 = std::clamp(viewport.y, 0.f, 1.f);
  // Edges are clamped, not the width: x = -0.25 with width 0.5 gives 0 to 0.25, so 480 pixels of a
  // 1920-pixel area.
  float x1 = std::clamp(viewport.x + viewport.width, 0.f, 1.f), y1 = std::clamp(viewport.y + viewport.height, 0.f, 1.f);
  // A negative viewport size puts the far edge before the near one; max turns that into an empty
  // rectangle.
  return {area.x + x0 * area.width, area.y + y0 * area.height, std::max(0.f, x1 - x0) * area.width,
          std::max(0.f, y1 - y0) * area.height};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.f;
}

float Camera::pixelsPerUnit() const {
  // The floor keeps a zero or negative size from dividing by zero or mirroring the view. Size 5 on
  // 1080 pixels gives 1080 / 10 = 108 pixels per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return pixelRect().height / (2.f * size);
}

Vec3 Camera::forward() const { return transform().rotation().rotate(Vec3{0, 0, 1}); }

Vec3 Camera::worldToCameraPoint(Vec3 w) const {
  const Transform& t = transform();
  // Position comes off before the rotation is undone, the reverse of screenToWorldPoint(). The
  // transform's scale plays no part.
  return t.rotation().inverse().rotate(w - t.position());
}

Rect Camera::worldViewRect() const {
  Vec3 a = viewportToWorldPoint({0, 0, 0}), b = viewportToWorldPoint({1, 1, 0});
  Vec3 c = viewportToWorldPoint({0, 1, 0}), d = viewportToWorldPoint({1, 0, 0});
  // A rolled camera's corners are no longer axis-aligned, so all four are needed to bound them.
  float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
  Vec3 v = worldToCameraPoint(w);
  Rect r = pixelRect();
  float ppu = pixelsPerUnit();
  Vec2 c = r.center();
  // Depth does not scale x or y. At 108 pixels per unit, a point 2 units right of a centre at 960
  // lands at 1176.
  return {c.x + v.x * ppu, c.y + v.y * ppu, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  Rect r = pixelRect();
  float ppu = pixelsPerUnit();
  Vec2 c = r.center();
  Vec3 v{(s.x - c.x) / ppu, (s.y - c.y) / ppu, s.z};
  const Transform& t = transform();
  return t.position() + t.rotation().rotate(v);
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 w) const { return screenToViewportPoint(worldToScreenPoint(w)); }
Vec3 Camera::viewportToWorldPoint(Vec3 v) const { return screenToWorldPoint(viewportToScreenPoint(v)); }

Ray Camera::screenPointToRay(Vec3 s) const {
  Ray ray;
  // The given z is dropped, so the ray starts on the camera's plane.
  ray.origin = screenToWorldPoint(Vec3{s.x, s.y, 0});
  ray.direction = forward().normalized();
  return ray;
}

void Camera::render() { world().service<RenderService>().renderCamera(*this); }

}  // namespace engine

using engine::Camera;
DH_REGISTER_COMPONENT(Camera);
