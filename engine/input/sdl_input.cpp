/*
 * Turns SDL mouse, touch and window events into calls on the Input service, with handle() as the
 * entry point. Mouse positions are scaled by the ratio of pixels_ to window_ and touch fractions
 * by pixels_ alone, so a resize has to update both sizes before later events are converted. slots_
 * holds a touch finger's id from its down event to its up, and mouseDown_ does the same job for
 * the left button. Cancelling clears both, so the rest of an interrupted gesture is swallowed.
 */
#include "engine/input/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.hpp"

namespace engine {

// Both sizes start equal, so mouse coordinates are scaled by 1 until setWindowSize() gives real
// ones.
SdlInputBridge::SdlInputBridge(Input& input) : input_(input) {
  Vec2 s = input_.screenSize();
  window_ = pixels_ = s;
}

void SdlInputBridge::setWindowSize(Vec2 windowSize, Vec2 pixelSize) {
  // fromWindow() divides by window_, so an empty size is dropped and the previous sizes stay in
  // force.
  if (windowSize.x <= 0 || windowSize.y <= 0 || pixelSize.x <= 0 || pixelSize.y <= 0) return;
  window_ = windowSize;
  pixels_ = pixelSize;
  input_.setScreenSize(pixelSize);
}

int SdlInputBridge::fingerId(int64_t touch, int64_t finger) const {
  for (const Slot& s : slots_)
    if (s.touch == touch && s.finger == finger) return s.id;
  return -1;
}

int SdlInputBridge::take(int64_t touch, int64_t finger) {
  // Starts at 1 because 0 is the mouse. With ids 1 and 3 held, the next finger gets 2.
  int id = 1;
  while (std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.id == id; })) ++id;
  slots_.push_back(Slot{touch, finger, id});
  return id;
}

void SdlInputBridge::cancelAll() {
  slots_.clear();
  mouseDown_ = false;
  input_.cancelAll();
}

// For an 800x600 window with 1600x1200 pixels, the point (100, 50) becomes (200, 1100).
Vec2 SdlInputBridge::fromWindow(float x, float y) const {
  float px = x * pixels_.x / window_.x;
  float py = y * pixels_.y / window_.y;
  return {px, pixels_.y - py};
}

Vec2 SdlInputBridge::fromNormalised(float x, float y) const { return {x * pixels_.x, (1.f - y) * pixels_.y}; }

bool SdlInputBridge::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      Vec2 p = fromWindow(float(e.button.x), float(e.button.y));
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // After cancelAll() the up of a button still held lands here too, so Input gets no Up for a
      // press already cancelled.
      if (down == mouseDown_) return true;  // a second down or a stray up
      mouseDown_ = down;
      input_.feed({down ? PointerInput::Kind::Down : PointerInput::Kind::Up, kMouseFinger, p});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      input_.move(kMouseFinger, fromWindow(float(e.motion.x), float(e.motion.y)));
      return true;
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId);
      // A repeated down for a finger already held keeps its id instead of taking a second slot.
      if (id < 0) id = take(e.tfinger.touchId, e.tfinger.fingerId);
      input_.press(id, fromNormalised(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId);
      if (id < 0) return true;  // began before a cancel: ignored until lifted
      input_.move(id, fromNormalised(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId);
      if (id < 0) return true;
      input_.release(id, fromNormalised(e.tfinger.x, e.tfinger.y));
      // The slot goes only after the release has been fed; from here the id is free for the next
      // finger.
      std::erase_if(slots_, [&](const Slot& s) { return s.id == id; });
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          cancelAll();
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          Vec2 win{float(e.window.data1), float(e.window.data2)};
          // Estimate from the old pixel ratio, kept when the window lookup or its pixel size
          // yields nothing: 800 wide at 1600 pixels, resized to 1000, gives 2000.
          Vec2 px{win.x * pixels_.x / window_.x, win.y * pixels_.y / window_.y};
          if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
            int pw = 0, ph = 0;
            SDL_GetWindowSizeInPixels(w, &pw, &ph);
            if (pw > 0 && ph > 0) px = {float(pw), float(ph)};
          }
          setWindowSize(win, px);
          return true;
        }
        default:
          return false;
      }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      cancelAll();
      return true;
    default:
      return false;
  }
}

}  // namespace engine
