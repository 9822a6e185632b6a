/*
 * Places a UI canvas over a screen area or in front of a camera, scales it, and converts its world
 * coordinates to screen pixels. Enabling registers the canvas with the UiSystem; place() then
 * picks the area, derives the scale factor and stores both in `pixelRect_` and `scale_`. size()
 * and the camera case of screenPointInside() read those fields, so they answer for the last
 * placement. activeCamera() decides between camera and overlay behaviour throughout.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

// For 2560x1080 pixels on a 1920x1080 reference, sx is 1.333 and sy is 1: Expand gives 1, Shrink
// 1.333, and a match of 0.5 gives 2^(0.5 * 0.415), about 1.155.
float canvasScaleFactor(Vec2 pixels, const CanvasScaling& s) {
  if (s.mode == CanvasScaleMode::ConstantPixelSize)
    return s.constantScaleFactor > 0 && std::isfinite(s.constantScaleFactor) ? s.constantScaleFactor : 1.f;
  Vec2 r = s.referenceResolution;
  // Written as a negated test so that NaN sizes also end here, before the divisions and
  // logarithms.
  if (!(pixels.x > 0 && pixels.y > 0 && r.x > 0 && r.y > 0)) return 1.f;
  float sx = pixels.x / r.x, sy = pixels.y / r.y;
  switch (s.match) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending in log space keeps a half-way match fair: twice the width and half the height
  // at 0.5 gives 1, not 1.25.
  float t = clamp01(s.matchWidthOrHeight);
  return std::exp2(lerp(std::log2(sx), std::log2(sy), t));
}

void Canvas::declareFields(Fields& f) {
  f.field("renderMode", &Canvas::renderMode)
      .field("worldCamera", &Canvas::worldCamera)
      .field("planeDistance", &Canvas::planeDistance)
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("scaleMode", &Canvas::scaleMode)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("screenMatchMode", &Canvas::screenMatchMode)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("constantScaleFactor", &Canvas::constantScaleFactor)
      .field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

void Canvas::awake() { requireRectTransform(gameObject()); }

void Canvas::onEnable() { world().service<UiSystem>().addCanvas(this); }

void Canvas::onDisable() {
  if (auto* ui = world().findService<UiSystem>()) ui->removeCanvas(this);
  if (auto* rt = getComponent<RectTransform>()) rt->setDrivenByCanvas(false);
}

// Climbs to the top without stopping at the first hit, so the last enabled canvas found is the
// outermost. Null when none on the path is enabled.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (go.isDestroyed()) continue;
    for (Canvas* c : go.getComponents<Canvas>())
      if (c->enabled()) root = c;
  }
  return root;
}

// Null stands for overlay behaviour, also for a camera-space canvas whose camera is unset,
// inactive or disabled.
Camera* Canvas::activeCamera() const {
  if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  Camera* cam = worldCamera.get();
  return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

CanvasScaling Canvas::scaling() const {
  return {scaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, constantScaleFactor};
}

Vec2 Canvas::size() const { return pixelRect_.size() / scale_; }

namespace {
// The tolerance is relative above length 1: at a length of 1000 a difference of 0.01 still counts
// as equal.
bool near3(Vec3 a, Vec3 b) { return (a - b).length() <= 1e-5f * std::max(1.f, a.length()); }
}  // namespace

void Canvas::place(const Rect& overlayArea) {
  RectTransform& rt = requireRectTransform(gameObject());
  Camera* cam = activeCamera();
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera && !cam && !warnedNoCamera_) {
    warnedNoCamera_ = true;
    log::warn("Canvas \"{}\": camera-space canvas without an enabled camera; drawing it as an overlay",
              gameObject().path());
  }
  Rect area = cam ? cam->pixelRect() : overlayArea;
  // Keeps both sides at 1 pixel or more, so the scale factor and the canvas size stay positive.
  if (area.empty()) area = {area.x, area.y, std::max(area.width, 1.f), std::max(area.height, 1.f)};
  float sf = canvasScaleFactor(area.size(), scaling());
  pixelRect_ = area;
  scale_ = sf;

  Vec3 pos;
  Quat rot = Quat::identity();
  float worldScale = sf;
  if (cam) {
    pos = cam->transform().position() + cam->forward() * planeDistance;
    rot = cam->transform().rotation();
    // Pixels per canvas unit become world units per canvas unit: a factor of 1.5 at 108 pixels per
    // world unit gives about 0.0139.
    worldScale = sf / cam->pixelsPerUnit();
  } else {
    Vec2 c = area.center();
    pos = {c.x, c.y, 0};
  }
  Transform& t = transform();
  Vec3 want{worldScale, worldScale, worldScale};
  // `want` is a world scale, so the parent's scale is divided out: 2 under a parent scaled by 4
  // becomes a local 0.5. An axis with zero parent scale is left undivided.
  if (Transform* p = t.parent()) {
    Vec3 ps = p->lossyScale();
    want = {ps.x != 0 ? want.x / ps.x : want.x, ps.y != 0 ? want.y / ps.y : want.y, ps.z != 0 ? want.z / ps.z : want.z};
  }
  if (!near3(t.localScale(), want)) t.setLocalScale(want);
  Quat r = t.rotation();
  // q and -q are the same rotation, hence the absolute value of the dot product. Like the scale
  // and position checks, this skips the write when nothing has really moved.
  if (std::fabs(r.dot(rot)) < 1 - 1e-7f) t.setRotation(rot);
  if (!near3(t.position(), pos)) t.setPosition(pos);

  rt.setDrivenByCanvas(true);
  // The position set above is the centre of the area, so the pivot must be the centre too. With
  // both anchors on one point, the size delta is the whole size: 1920x1080 pixels at a factor of
  // 1.5 give 1280x720 units.
  rt.setPivot({0.5f, 0.5f});
  rt.setAnchors({0, 0}, {0, 0});
  rt.setSizeDelta(area.size() / sf);
}

PointMap Canvas::worldToScreenMap() const {
  PointMap m;
  Camera* cam = activeCamera();
  if (!cam) return m;  // world coordinates are screen pixels
  // The camera's projection is affine: read it off at the origin and the unit axes.
  Vec3 o = cam->worldToScreenPoint({0, 0, 0});
  Vec3 ax[3] = {cam->worldToScreenPoint({1, 0, 0}), cam->worldToScreenPoint({0, 1, 0}),
                cam->worldToScreenPoint({0, 0, 1})};
  // Subtracting the projected origin leaves what one world unit along each axis adds to screen x
  // and y; the origin itself becomes the offset in the fourth column.
  for (int j = 0; j < 3; ++j) {
    m.m[0][j] = ax[j].x - o.x;
    m.m[1][j] = ax[j].y - o.y;
  }
  m.m[0][3] = o.x;
  m.m[1][3] = o.y;
  return m;
}

Vec2 Canvas::worldToScreen(Vec3 world) const {
  if (Camera* cam = activeCamera()) {
    Vec3 s = cam->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

Ray Canvas::screenRay(Vec2 screen) const {
  if (Camera* cam = activeCamera()) return cam->screenPointToRay(screen);
  // In an overlay, world x and y are already pixels, so the ray runs straight along +z, starting
  // far enough back to meet elements at negative z as well.
  return Ray{{screen.x, screen.y, -1e5f}, {0, 0, 1}};
}

// An overlay accepts every point, even one outside `pixelRect_`.
bool Canvas::screenPointInside(Vec2 screen) const {
  if (activeCamera()) return pixelRect_.contains(screen);
  return true;
}

DH_REGISTER_COMPONENT(Canvas);

}  // namespace engine
