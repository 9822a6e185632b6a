/*
 * Moves the content's anchored position from three sources: drag events, which place it relative
 * to where the drag began; lateUpdate, which springs or glides it while no drag is on; and the
 * normalized setters. The limits come from calculateOffset, which compares contentBounds with
 * viewBounds in the content's parent space. onDrag has no effect until onBeginDrag has recorded
 * the start points. lateUpdate also remembers the last frame's position and boxes, from which it
 * derives the drag's velocity and decides whether to raise onValueChanged.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(1e-4f, smoothTime);
  // Written as a negation so that a NaN step also returns early, leaving the velocity as it was.
  if (!(dt > 0)) return current;
  // A critically damped spring, integrated exactly enough with a rational approximation of
  // the exponential decay.
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // With smoothTime 0.1 and dt 0.05, x is 1 and decay about 0.37; a start at 0 with no speed and
  // target 10 then gives 2.6 and a velocity of about 74.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Works in both directions: going 0 to 10, an out of 10.2 makes both sides true; going 10 to 0,
  // an out of -0.1 makes both false.
  if ((target - current > 0) == (out > target)) {  // went past the target: stop on it
    out = target;
    velocity = 0;
  }
  return out;
}

namespace {
float axis(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float& axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

// How far a rubber band gives for a pull of `over` past the end of a view of `viewSize`.
float rubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize but stays below it, and keeps the sign of `over`. A pull of 100
  // on a view of 100 gives 1 - 1/1.55, about 35.
  return (1.f - 1.f / (std::fabs(over) * 0.55f / viewSize + 1.f)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// Needs at least one point, since pts[0] seeds both corners.
ScrollRect::Box boxOf(const Vec3* pts, int n) {
  ScrollRect::Box b{{pts[0].x, pts[0].y}, {pts[0].x, pts[0].y}};
  for (int i = 1; i < n; ++i) {
    b.min = {std::min(b.min.x, pts[i].x), std::min(b.min.y, pts[i].y)};
    b.max = {std::max(b.max.x, pts[i].x), std::max(b.max.y, pts[i].y)};
  }
  return b;
}
}  // namespace

void ScrollRect::declareFields(Fields& f) {
  f.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("movementType", &ScrollRect::movementType)
      .field("elasticity", &ScrollRect::elasticity)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate);
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return &requireRectTransform(gameObject());
}

ScrollRect::Box ScrollRect::viewBounds() const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v) return {};
  Vec3 corners[4];
  v->worldCorners(corners);
  // Without a parent the corners stay in world space, which is then the content's own parent
  // space.
  if (c) {
    if (Transform* p = c->transform().parent()) {
      Mat4 inv = p->worldToLocal();
      for (Vec3& q : corners) q = inv.transformPoint(q);
    }
  }
  return boxOf(corners, 4);
}

ScrollRect::Box ScrollRect::contentBounds() const {
  RectTransform* c = content.get();
  if (!c) return {};
  c->sync();
  Vec3 corners[4];
  c->localCorners(corners);
  const Transform& t = c->transform();
  // The local transform alone takes the corners into the parent's space, so this box can be
  // compared directly with viewBounds. A rotated content yields the box that encloses it.
  Mat4 m = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
  for (Vec3& q : corners) q = m.transformPoint(q);
  Box b = boxOf(corners, 4);
  // Content smaller than the view counts as view-sized, lying against its pivot's side.
  Box view = viewBounds();
  Vec2 size = b.size(), center = (b.min + b.max) * 0.5f;
  Vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    float excess = axis(view.size(), a) - axis(size, a);
    if (excess > 0) {
      // Padding grows away from the pivot's side. Content 0..100 in a view of 300 has an excess of
      // 200: pivot 0 moves the center from 50 to 150, giving 0..300, while pivot 1 gives
      // -200..100.
      axis(center, a) -= excess * (axis(pivot, a) - 0.5f);
      axis(size, a) = axis(view.size(), a);
    }
  }
  return {center - size * 0.5f, center + size * 0.5f};
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == ScrollMovementType::Unrestricted) return offset;
  Box view = viewBounds(), c = contentBounds();
  bool on[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!on[a]) continue;
    float mn = axis(c.min, a) + axis(delta, a), mx = axis(c.max, a) + axis(delta, a);
    float vmn = axis(view.min, a), vmx = axis(view.max, a);
    // A gap at the low end is closed first, then one at the high end. With a view of 0..100,
    // content at 20..300 gives -20 and content at -250..80 gives 20. The tolerance keeps rounding
    // noise from counting as a gap.
    if (mn > vmn + 1e-3f)
      axis(offset, a) = vmn - mn;
    else if (mx < vmx - 1e-3f)
      axis(offset, a) = vmx - mx;
  }
  return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  // An axis that is off keeps its present value, whatever the caller computed for it.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p != now) c->setAnchoredPosition(p);
}

bool ScrollRect::screenToContentSpace(Vec2 screen, Vec2& out) const {
  RectTransform* c = content.get();
  if (!c) return false;
  const Transform* space = c->transform().parent();
  if (!space) {
    out = screen;  // a content without a parent: its space is the world's
    return true;
  }
  return screenPointToLocal(*space, screen, out);
}

float ScrollRect::pixelsPerUnit() const {
  RectTransform* c = content.get();
  const Transform* space = c ? c->transform().parent() : nullptr;
  if (!space) return 1.f;
  Vec2 o = uiWorldToScreen(*space, space->transformPoint({0, 0, 0}));
  Vec2 x = uiWorldToScreen(*space, space->transformPoint({1, 0, 0}));
  float ppu = (x - o).length();
  // A collapsed or non-finite scale falls back to 1, because lateUpdate divides by this result.
  return ppu > 1e-6f && std::isfinite(ppu) ? ppu : 1.f;
}

// ---------------------------------------------------------------------------- normalized

float ScrollRect::horizontalNormalizedPosition() const {
  Box v = viewBounds(), c = contentBounds();
  float hidden = c.size().x - v.size().x;
  // Nothing is hidden, so there is no range to divide by; the answer is just one end or the other.
  if (hidden <= 1e-3f) return v.min.x > c.min.x + 1e-3f ? 1.f : 0.f;
  // Content -50..250 in a view 0..100 hides 200 and gives 0.25. The value is not clamped, so
  // content pulled past an end reads below 0 or above 1.
  return (v.min.x - c.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
  Box v = viewBounds(), c = contentBounds();
  float hidden = c.size().y - v.size().y;
  if (hidden <= 1e-3f) return v.min.y > c.min.y + 1e-3f ? 1.f : 0.f;
  return (v.min.y - c.min.y) / hidden;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalized(0, p.x);
  setNormalized(1, p.y);
}

void ScrollRect::setNormalized(int a, float value) {
  RectTransform* c = content.get();
  if (!c) return;
  Box v = viewBounds(), cb = contentBounds();
  float hidden = axis(cb.size(), a) - axis(v.size(), a);
  // The inverse of the getters: 0.25 with 200 hidden puts the content's low edge 50 below the
  // view's. The anchored position then shifts by the distance that edge has to travel.
  float contentMin = axis(v.min, a) - value * hidden;
  Vec2 pos = c->anchoredPosition();
  float target = axis(pos, a) + contentMin - axis(cb.min, a);
  if (std::fabs(target - axis(pos, a)) > 1e-4f) {
    axis(pos, a) = target;
    c->setAnchoredPosition(pos);
  }
  // Any leftover glide would carry the content away from the position just set.
  axis(velocity_, a) = 0;
}

// ---------------------------------------------------------------------------- frame

void ScrollRect::lateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  const float dt = world().time().unscaledDeltaTime;
  const float stop = 1.f / pixelsPerUnit();  // one screen pixel per second
  Vec2 offset = calculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 pos = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      float& v = axis(velocity_, a);
      // The spring takes precedence over inertia on an axis that is past its end; the other axis
      // can still glide in the same frame.
      if (movementType == ScrollMovementType::Elastic && axis(offset, a) != 0) {
        float speed = v;
        axis(pos, a) = smoothDamp(axis(pos, a), axis(pos, a) + axis(offset, a), speed, elasticity, dt);
        v = std::fabs(speed) < stop ? 0.f : speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 leaves about
        // 37% of the speed after half a second, however many frames that took.
        v *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
        if (std::fabs(v) < stop) v = 0;
        axis(pos, a) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == ScrollMovementType::Clamped) {
      Vec2 now = c->anchoredPosition();
      // calculateOffset takes a movement, not a position, so the proposed step is measured from
      // where the content still is.
      pos += calculateOffset(pos - now);
    }
    setContentAnchoredPosition(pos);
  }
  Vec2 pos = c->anchoredPosition();
  if (dragging_ && inertia && dt > 0) {
    // Must run before prevPosition_ is overwritten below. Blending smooths uneven finger motion:
    // at dt 0.016 the fresh speed weighs 16%.
    Vec2 fresh = (pos - prevPosition_) / dt;
    velocity_ = lerp(velocity_, fresh, std::min(1.f, dt * 10.f));
  }
  Box view = viewBounds(), cb = contentBounds();
  // The first frame after enabling only records the state, as there is nothing valid to compare
  // with.
  bool changed = hasPrev_ && (view != prevView_ || cb != prevContent_ || pos != prevPosition_);
  prevView_ = view;
  prevContent_ = cb;
  prevPosition_ = pos;
  hasPrev_ = true;
  if (changed) onValueChanged.raise(normalizedPosition());
}

void ScrollRect::onEnable() { hasPrev_ = false; }

void ScrollRect::onDisable() {
  dragging_ = false;
  dragFinger_ = -1;
  velocity_ = {};
}

// ---------------------------------------------------------------------------- drags

void ScrollRect::onInitializePotentialDrag(UiPointerEvent&) {
  // A finger on a gliding list stops it, as on a phone.
  velocity_ = {};
}

void ScrollRect::onBeginDrag(UiPointerEvent& e) {
  // The first finger owns the drag; a second one is ignored until it ends.
  if (dragging_ || !content.get()) return;
  Vec2 local;
  if (!screenToContentSpace(e.position, local)) return;
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
  dragFinger_ = e.fingerId;
}

void ScrollRect::onDrag(UiPointerEvent& e) {
  if (!dragging_ || e.fingerId != dragFinger_) return;
  RectTransform* c = content.get();
  Vec2 local;
  if (!c || !screenToContentSpace(e.position, local)) return;
  // Computed from the start of the drag rather than from the last event, so the limits applied to
  // earlier events do not accumulate.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 offset = calculateOffset(pos - c->anchoredPosition());
  pos += offset;
  if (movementType == ScrollMovementType::Elastic) {
    Box view = viewBounds();
    // The offset has already put the content exactly on its end; this gives part of the pull back.
    // Dragged 100 past the end of a view of 100, the offset is -100 and the content rests about 35
    // past it.
    if (offset.x != 0) pos.x -= rubberDelta(offset.x, view.size().x);
    if (offset.y != 0) pos.y -= rubberDelta(offset.y, view.size().y);
  }
  setContentAnchoredPosition(pos);
}

void ScrollRect::onEndDrag(UiPointerEvent& e) {
  // Another finger's release leaves the drag running. velocity_ is kept here, for lateUpdate to
  // glide on.
  if (e.fingerId != dragFinger_) return;
  dragging_ = false;
  dragFinger_ = -1;
}

DH_REGISTER_COMPONENT(ScrollRect);

}  // namespace engine
