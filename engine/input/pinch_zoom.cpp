/*
 * Follows up to two touches that began on the object and turns their motion into translation and a
 * uniform x/y scale. Each update first drops lifted fingers, then admits new ones, raises the
 * begin or end event, and moves the object only if the same fingers were held on the previous
 * frame. Positions saved in fingers_ at the end of one update are the starting points of the next.
 */
#include "engine/input/pinch_zoom.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

namespace engine {

void PinchZoom::declareFields(Fields& f) {
  f.field("minScale", &PinchZoom::minScale)
      .field("maxScale", &PinchZoom::maxScale)
      .field("allowDrag", &PinchZoom::allowDrag)
      .field("allowZoom", &PinchZoom::allowZoom);
}

// The arguments may come in either order: SetLimits(4, 0.5) stores 0.5 and 4, and an x scale of 5
// then becomes 4 on x and y, with z kept.
void PinchZoom::SetLimits(float minS, float maxS) {
  minScale = std::min(minS, maxS);
  maxScale = std::max(minS, maxS);
  Vec3 s = transform().localScale();
  float c = std::clamp(s.x, minScale, maxScale);
  if (c != s.x) transform().setLocalScale({c, c, s.z});
}

bool PinchZoom::ownsPress(int fingerId) const {
  const Input& input = world().service<Input>();
  if (input.fingerOnUi(fingerId)) return false;
  GameObject* pressed = input.pressedObject(fingerId);
  if (!pressed) return false;
  return pressed == &gameObject() || pressed->transform().isChildOf(&transform());
}

// Raises OnGestureEnd only if fingers were held, so disabling an idle object stays silent.
void PinchZoom::endGesture() {
  if (fingers_.empty()) return;
  fingers_.clear();
  OnGestureEnd.raise();
}

void PinchZoom::onDisable() { endGesture(); }

void PinchZoom::update() {
  const Input& input = world().service<Input>();
  const bool wasEmpty = fingers_.empty();
  // Fingers that lifted leave; the others remember where they were a frame ago.
  std::vector<Finger> before = fingers_;
  std::erase_if(fingers_, [&](const Finger& f) {
    const Touch* t = input.touch(f.id);
    return !t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled;
  });
  for (const Touch& t : input.touches()) {
    if (t.phase != TouchPhase::Began || fingers_.size() >= 2) continue;
    if (!ownsPress(t.fingerId)) continue;
    fingers_.push_back({t.fingerId, t.position});
    if (fingers_.size() == 2) ++pinchCount_;
  }
  if (wasEmpty && !fingers_.empty()) OnGestureBegin.raise();
  if (fingers_.empty()) {
    if (!wasEmpty) OnGestureEnd.raise();
    return;
  }
  // A finger that joined or left this frame changes the pair: start measuring from here.
  bool samePair = before.size() == fingers_.size();
  for (size_t i = 0; samePair && i < fingers_.size(); ++i) samePair = before[i].id == fingers_[i].id;

  Transform& tr = transform();
  const float z = tr.position().z;
  auto world = [&](Vec2 screen) -> std::optional<Vec2> {
    std::optional<Vec3> w = input.screenToWorld(screen, z);
    if (!w) return std::nullopt;
    return w->xy();
  };
  std::vector<Vec2> now(fingers_.size());
  // The pointer needs no test: fingers without a touch were erased above, and new ones came from
  // touches().
  for (size_t i = 0; i < fingers_.size(); ++i) now[i] = input.touch(fingers_[i].id)->position;

  if (samePair) {
    if (fingers_.size() == 1) {
      auto a = world(fingers_[0].last), b = world(now[0]);
      if (allowDrag && a && b) tr.translate(Vec3(*b - *a, 0));
    } else {
      auto a0 = world(fingers_[0].last), a1 = world(fingers_[1].last);
      auto b0 = world(now[0]), b1 = world(now[1]);
      if (a0 && a1 && b0 && b1) {
        Vec2 midA = (*a0 + *a1) * 0.5f, midB = (*b0 + *b1) * 0.5f;
        float dA = (*a1 - *a0).length(), dB = (*b1 - *b0).length();
        Vec3 s = tr.localScale();
        float newScale = s.x;
        // With x scale 3 and a finger distance growing from 1 to 2, the product 6 is held to a
        // maxScale of 4. Nearly coincident fingers keep the scale, since dividing by a tiny dA
        // would make it jump.
        if (allowZoom && dA > 1e-4f) newScale = std::clamp(s.x * dB / dA, minScale, maxScale);
        float k = s.x != 0 ? newScale / s.x : 1.f;
        // The point under the fingers' midpoint stays under it while the object grows.
        Vec2 p = tr.position().xy();
        // k is the ratio left after clamping, so the position stops spreading from the midpoint
        // once the scale hits a limit.
        Vec2 target = (allowDrag ? midB : midA) + (p - midA) * k;
        tr.setLocalScale({newScale, newScale, s.z});
        tr.setPosition(Vec3(target, z));
      }
    }
  }
  for (size_t i = 0; i < fingers_.size(); ++i) fingers_[i].last = now[i];
}

DH_REGISTER_COMPONENT(PinchZoom);

}  // namespace engine
