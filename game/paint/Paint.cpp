#include "game/paint/Paint.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/interaction/MoveCam.hpp"

namespace game {

void Paint::declareFields(engine::Fields& f) {
  f.field("canDraw", &Paint::canDraw)
      .field("isStartEraser", &Paint::isStartEraser)
      .field("isEndEraser", &Paint::isEndEraser)
      .field("uiTex", &Paint::uiTex)
      .field("mWidth", &Paint::mWidth)
      .field("mHeight", &Paint::mHeight)
      .field("brushSize", &Paint::brushSize)
      .field("_brushLerpSize", &Paint::_brushLerpSize)
      .field("choosedColor", &Paint::choosedColor)
      .field("startDraw", &Paint::startDraw)
      .field("twoPoints", &Paint::twoPoints)
      .field("lastPos", &Paint::lastPos);
}

void Paint::start() {
  if (!uiTex) uiTex = getComponent<engine::RawImage>();
  engine::RawImage* img = uiTex.get();
  engine::RectTransform* rt = img ? img->gameObject().getComponent<engine::RectTransform>() : nullptr;
  if (!img || !rt) {
    engine::log::error("drawing board \"{}\": no raw image to draw on", gameObject().path());
    canDraw = false;
    return;
  }
  const engine::Rect r = rt->rect();
  mWidth = std::max(1, static_cast<int>(std::lround(r.width)));
  mHeight = std::max(1, static_cast<int>(std::lround(r.height)));
  MyTex = std::make_shared<engine::Texture2D>(mWidth, mHeight, engine::Color::clear());
  MyTex->apply();
  img->setTexture(MyTex);
  isStartEraser = false;
  isEndEraser = false;
}

void Paint::onDisable() { EndAllStrokes(); }

void Paint::CameraScrolls(bool on) {
  MoveCam* cam = MonoSingleton<MoveCam>::Instances();
  if (!on) {
    // Only what this board switched off is switched on again at the lift: scrolling that was
    // already off (the open board holds the room still) stays off.
    if (!stoppedCamera_ && cam->canUse) {
      cam->canUse = false;
      stoppedCamera_ = true;
    }
  } else if (stoppedCamera_) {
    cam->canUse = true;
    stoppedCamera_ = false;
  }
}

void Paint::StopEraser() {
  // Empty once a room switch has stopped every sound: it then stops no other sound.
  if (sourceItem)
    if (AudioManager* a = MonoSingleton<AudioManager>::TryInstance()) a->StopSound(sourceItem);
  sourceItem = nullptr;
}

void Paint::EndAllStrokes() {
  strokes_.clear();
  StopEraser();
  if (stoppedCamera_) CameraScrolls(true);
  startDraw = false;
  twoPoints = false;
}

void Paint::onUiPointerDown(engine::UiPointerEvent& e) {
  if (!canDraw || !MyTex) return;
  // One rubbing sound for all the fingers that erase at once: a second one would go on
  // looping after both had lifted.
  if (choosedColor == kEraser && !sourceItem)
    sourceItem = MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::eraser, false, true);
  Stroke& s = strokes_[e.fingerId];
  s = Stroke{};
  if (isEndEraser) return;
  CameraScrolls(false);
  LetGoOfTheRoom(e.fingerId);
  startDraw = true;
  // The first drag continues from the press, so the line starts where the finger did.
  s.twoPoints = true;
  s.lastPos = e.position;
  twoPoints = true;
  lastPos = e.position;
  CheckPoint(e.position);
}

void Paint::onDrag(engine::UiPointerEvent& e) {
  if (!canDraw || isEndEraser || !MyTex) return;
  auto it = strokes_.find(e.fingerId);
  if (it == strokes_.end()) return;  // pressed while drawing was off
  Stroke& s = it->second;
  const engine::Vec2 now = e.position;
  if (!s.twoPoints) {
    s.twoPoints = true;
    s.lastPos = now;
  } else {
    const engine::Vec2 d{now.x - s.lastPos.x, now.y - s.lastPos.y};
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    Dab(now);
    if (dist > _brushLerpSize && _brushLerpSize > 0) {
      const engine::Vec2 u{d.x / dist, d.y / dist};
      const int n = static_cast<int>(std::floor(dist / _brushLerpSize));
      for (int i = 1; i <= n; ++i)
        Dab({s.lastPos.x + u.x * float(i) * _brushLerpSize, s.lastPos.y + u.y * float(i) * _brushLerpSize});
    }
    s.lastPos = now;
    Upload();
  }
  startDraw = true;
  twoPoints = s.twoPoints;
  lastPos = s.lastPos;
}

void Paint::LetGoOfTheRoom(int finger) {
  // The room scroller takes every finger that lands on no touchable thing, the board's too;
  // left with it, the lift would move the room by the whole stroke once scrolling is back on.
  MoveCam* cam = MonoSingleton<MoveCam>::Instances();
  if (cam->fingerID == finger) cam->fingerID = -1;
}

void Paint::onUiPointerUp(engine::UiPointerEvent& e) {
  if (strokes_.count(e.fingerId)) LetGoOfTheRoom(e.fingerId);
  strokes_.erase(e.fingerId);
  if (!strokes_.empty()) return;  // another finger is still drawing
  StopEraser();
  // The room scrolls again whenever this board stopped it, even if drawing was switched off
  // meanwhile (a brush put down by the other hand): it never stays stuck off.
  CameraScrolls(true);
  startDraw = false;
  twoPoints = false;
}

void Paint::CheckPoint(engine::Vec2 pScreenPos) {
  if (Dab(pScreenPos)) Upload();
}

void Paint::Upload() {
  if (MyTex) MyTex->apply();
}

bool Paint::Dab(engine::Vec2 screen) {
  engine::RawImage* img = uiTex.get();
  if (!img || !MyTex) return false;
  engine::RectTransform* rt = img->gameObject().getComponent<engine::RectTransform>();
  engine::Vec2 local;
  if (!rt || !engine::screenPointToLocal(img->transform(), screen, local)) return false;
  // Measured from the rectangle's middle, wherever its pivot is.
  const engine::Vec2 mid = rt->rect().center();
  const float a = local.x - mid.x, b = local.y - mid.y;
  const int w = mWidth, h = mHeight;
  const int hw = w / 2, hh = h / 2;
  if (!(a > -float(hw) && a < float(hw)) || !(b > -float(hh) && b < float(hh))) return false;
  const int r = brushSize;
  const int A = static_cast<int>(a), B = static_cast<int>(b);  // truncated towards zero
  const float r2 = float(r) * float(r);
  // Written straight into the texture's pixels (premultiplied, top row first): the colour is
  // converted once per dab, not once per pixel.
  const uint32_t word = engine::premultiply(engine::toArgb(choosedColor));
  std::vector<uint32_t>& px = MyTex->mutablePremultipliedPixels();
  for (int i = A - r; i <= A + r - 1; ++i) {
    const int x = i + hw;
    if (x < 0 || x >= w) continue;  // never wraps to the other edge
    const float di = float(i) - a;
    for (int j = B - r; j <= B + r - 1; ++j) {
      const int y = j + hh;
      if (y < 0 || y >= h) continue;
      const float dj = float(j) - b;
      if (di * di + dj * dj <= r2) px[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = word;
    }
  }
  ++dabs_;
  return true;
}

DH_REGISTER_COMPONENT(Paint);

}  // namespace game
