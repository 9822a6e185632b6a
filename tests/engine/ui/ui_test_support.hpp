#pragma once
// Shared by the UI tests: a world with a canvas laid out for a given screen, elements made
// in one call, and a probe that records the UI events it gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::test {

/// A world with an overlay canvas covering `screen` (no display needed).
struct UiWorld {
  World world;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;

  explicit UiWorld(Rect screen = {0, 0, 1920, 1080}) {
    world.setFixedDelta(1.f / 60);
    ui().setScreenOverride(screen);
    canvasObject = world.createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
    ui().updateCanvases();
  }
  UiSystem& ui() { return world.service<UiSystem>(); }
  RectTransform& canvasRect() { return *canvasObject->getComponent<RectTransform>(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(1.f / 60);
  }
};

/// A child with a RectTransform set up in one go.
inline RectTransform& makeRect(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos = {},
                               Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
  GameObject* go = parent->world().createObject(name, parent);
  RectTransform& rt = requireRectTransform(*go);
  rt.setAnchors(anchorMin, anchorMax);
  rt.setPivot(pivot);
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(pos);
  return rt;
}

/// A child with a plain UiImage (a coloured rectangle).
inline UiImage& makeImage(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos = {}, Color c = Color::white()) {
  RectTransform& rt = makeRect(parent, name, size, pos);
  UiImage* img = rt.gameObject().addComponent<UiImage>();
  img->color = c;
  return *img;
}

/// Records every UI event it receives as "<object>:<event>" (no drags: see UiDragProbe).
class UiProbe : public Component,
                public UiPointerEnterHandler,
                public UiPointerExitHandler,
                public UiPointerDownHandler,
                public UiPointerUpHandler,
                public UiPointerClickHandler {
 public:
  std::vector<std::string>* log = nullptr;

  void note(const char* what) {
    if (log) log->push_back(gameObject().name() + ":" + what);
  }
  void onPointerEnter(UiPointerEvent&) override { note("enter"); }
  void onPointerExit(UiPointerEvent&) override { note("exit"); }
  void onUiPointerDown(UiPointerEvent&) override { note("down"); }
  void onUiPointerUp(UiPointerEvent&) override { note("up"); }
  void onPointerClick(UiPointerEvent&) override { note("click"); }
};

/// A probe that takes drags too.
class UiDragProbe : public UiProbe, public UiBeginDragHandler, public UiDragHandler, public UiEndDragHandler {
 public:
  void onBeginDrag(UiPointerEvent&) override { note("beginDrag"); }
  void onDrag(UiPointerEvent&) override { note("drag"); }
  void onEndDrag(UiPointerEvent&) override { note("endDrag"); }
};

/// Only clicks, nothing else (so that presses fall back to the click target).
class ClickOnly : public Component, public UiPointerClickHandler {
 public:
  int clicks = 0;
  void onPointerClick(UiPointerEvent&) override { ++clicks; }
};

inline PointerEvent pointerAt(int finger, Vec2 screen) {
  PointerEvent e;
  e.fingerId = finger;
  e.screenPosition = screen;
  return e;
}

/// One finger fed straight to the UI system, frame by frame, the way the Input service
/// routes a finger that went down over the UI: down in its first frame, a drag stage every
/// frame while held (moved or not), up in the frame it is lifted.
struct UiFinger {
  UiWorld& u;
  int id = 1;
  Vec2 at{};
  bool held = false;

  PointerEvent event() const {
    PointerEvent e;
    e.fingerId = id;
    e.screenPosition = at;
    return e;
  }
  void down(Vec2 p) {
    at = p;
    held = true;
    u.ui().pointerDown(event());
    u.step();
  }
  /// One frame with the finger at `p` (the same place: held still).
  void moveTo(Vec2 p) {
    Vec2 before = at;
    at = p;
    PointerEvent e = event();
    e.delta = p - before;
    u.ui().pointerDrag(e);
    u.step();
  }
  void hold(int frames = 1) {
    for (int i = 0; i < frames; ++i) moveTo(at);
  }
  void up(bool cancelled = false) {
    held = false;
    u.ui().pointerUp(event(), cancelled);
    u.step();
  }
};

/// The same finger fed through the world's Input service, as the platform layer does.
struct InputFinger {
  UiWorld& u;
  int id = 1;
  Vec2 at{};

  Input& input() { return u.world.service<Input>(); }
  void down(Vec2 p) {
    at = p;
    input().press(id, p);
    u.step();
  }
  void moveTo(Vec2 p) {
    at = p;
    input().move(id, p);
    u.step();
  }
  void hold(int frames = 1) { u.step(frames); }
  void up(bool cancelled = false) {
    if (cancelled)
      input().feed({PointerInput::Kind::Cancel, id, at});
    else
      input().release(id, at);
    u.step();
  }
};

/// The screen point at the centre of an element.
inline Vec2 centreOf(const RectTransform& rt) {
  Vec3 c[4];
  rt.worldCorners(c);
  Vec3 mid = (c[0] + c[2]) * 0.5f;
  return uiWorldToScreen(rt.transform(), mid);
}

inline std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& e : v) s += (s.empty() ? "" : " ") + e;
  return s;
}

}  // namespace engine::test
