// The SDL translation, fed with hand-made SDL events (no window needed).
#include "engine/input/sdl_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "input_fixture.hpp"

using namespace input_test;

namespace {

// Coordinates are in SDL's window space, with y growing downwards from the top edge. `which` stays
// 0 for an ordinary mouse; passing SDL_TOUCH_MOUSEID marks the event as one SDL made up from a
// touch.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, so 0.25, 0.25 in a 1000 by
// 500 window is 250, 125 from the top left.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlInput : public InputTest {
 protected:
  // Window size and pixel size are the same here, so nothing is scaled and the expected values
  // come from flipping y alone: y on screen is 500 minus y in the window.
  SdlInput() : bridge(input) { bridge.setWindowSize({1000, 500}, {1000, 500}); }
  SdlInputBridge bridge;
};

TEST_F(SdlInput, MouseIsFingerZeroWithTheOriginAtTheBottomLeft) {
  EXPECT_TRUE(bridge.handle(mouseMotion(100, 100)));
  frame();
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 400}));
  EXPECT_TRUE(input.touches().empty()) << "hovering is no touch";
  bridge.handle(mouseButton(true, 100, 100));
  frame();
  EXPECT_EQ(touchesText(input), "0:Began(100,400)");
  bridge.handle(mouseMotion(150, 50));
  frame();
  // The window y went from 100 to 50, which is upwards, so the flipped y rises from 400 to 450 and
  // the delta is positive.
  EXPECT_EQ(touchesText(input), "0:Moved(150,450)d(50,50)");
  bridge.handle(mouseButton(false, 150, 50));
  frame();
  EXPECT_EQ(touchesText(input), "0:Ended(150,450)");
}

TEST_F(SdlInput, OtherButtonsAndSyntheticMouseEventsAreIgnored) {
  EXPECT_FALSE(bridge.handle(mouseButton(true, 10, 10, SDL_BUTTON_RIGHT)));
  EXPECT_FALSE(bridge.handle(mouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(bridge.handle(mouseMotion(20, 20, SDL_TOUCH_MOUSEID)));
  // The copy can also go the other way: SDL_MOUSE_TOUCHID marks a touch that SDL made from a
  // mouse, and taking it would count one click twice.
  EXPECT_FALSE(bridge.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
  frame();
  EXPECT_TRUE(input.touches().empty());
  EXPECT_TRUE(input.frameInput().empty());
}

TEST_F(SdlInput, ATouchIsCountedOnceEvenWithItsSyntheticMouseTwin) {
  // What SDL sends for one finger tap on a touch screen: the touch and a mouse copy of it.
  bridge.handle(finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
  bridge.handle(mouseButton(true, 250, 125, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_EQ(touchesText(input), "1:Began(250,375)");
  bridge.handle(finger(SDL_FINGERUP, 42, 0.25f, 0.25f));
  bridge.handle(mouseButton(false, 250, 125, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_EQ(touchesText(input), "1:Ended(250,375)");
}

TEST_F(SdlInput, TouchesGetSmallStableIdsReusedLowestFirst) {
  bridge.handle(finger(SDL_FINGERDOWN, 900, 0.1f, 0.0f));
  bridge.handle(finger(SDL_FINGERDOWN, 901, 0.2f, 1.0f));
  bridge.handle(finger(SDL_FINGERDOWN, 5, 0.3f, 0.5f, 8));  // another touch device
  frame();
  // Ids start at 1 because 0 belongs to the mouse. A fraction of 0 is the top edge, hence y 500,
  // and 1 is the bottom edge, hence y 0.
  EXPECT_EQ(touchesText(input), "1:Began(100,500) 2:Began(200,0) 3:Began(300,250)");
  EXPECT_EQ(bridge.fingerId(7, 901), 2);
  bridge.handle(finger(SDL_FINGERMOTION, 901, 0.3f, 1.0f));
  bridge.handle(finger(SDL_FINGERUP, 900, 0.1f, 0.0f));
  frame();
  EXPECT_EQ(touchesText(input), "1:Ended(100,500) 2:Moved(300,0)d(100,0) 3:Stationary(300,250)");
  bridge.handle(finger(SDL_FINGERDOWN, 77, 0.9f, 0.5f));
  frame();
  EXPECT_EQ(bridge.fingerId(7, 77), 1) << "the lowest free id";
  // The list keeps the order of the presses, not of the ids, so the reused id 1 comes last.
  EXPECT_EQ(touchesText(input), "2:Stationary(300,0) 3:Stationary(300,250) 1:Began(900,250)");
}

TEST_F(SdlInput, HighDensityWindowsScaleMouseCoordinatesToPixels) {
  bridge.setWindowSize({960, 540}, {1920, 1080});
  EXPECT_EQ(input.screenSize(), (Vec2{1920, 1080}));
  bridge.handle(mouseButton(true, 480, 0));
  frame();
  // Both axes are scaled by 2: x 480 becomes 960, and y 0 at the top of the window becomes the
  // full pixel height, 1080.
  EXPECT_EQ(touchesText(input), "0:Began(960,1080)");
}

struct CancelCase {
  const char* name;
  SDL_Event event;
};

TEST_F(SdlInput, LosingFocusOrGoingToTheBackgroundCancelsEveryFinger) {
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event didBg{};
  didBg.type = SDL_APP_DIDENTERBACKGROUND;
  const CancelCase cases[] = {{"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                              {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED)},
                              {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN)},
                              {"will enter background", bg},
                              {"did enter background", didBg}};
  for (const auto& c : cases) {
    World w;
    w.setFixedDelta(1.f / 60);
    Input& in = w.service<Input>();
    SdlInputBridge b(in);
    b.setWindowSize({1000, 500}, {1000, 500});
    b.handle(mouseButton(true, 10, 10));
    b.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    // The presses need a frame of their own: a cancel fed in the same frame as the press would
    // show up one frame later, after Began.
    w.step(0);
    EXPECT_TRUE(b.handle(c.event)) << c.name;
    w.step(0);
    EXPECT_EQ(touchesText(in), "0:Cancelled(10,490) 1:Cancelled(500,250)") << c.name;
    // The fingers that SDL still thinks are down are ignored until they lift.
    b.handle(finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f));
    b.handle(finger(SDL_FINGERUP, 3, 0.6f, 0.5f));
    b.handle(mouseButton(false, 10, 10));
    w.step(0);
    EXPECT_EQ(touchesText(in), "") << c.name;
    // The same SDL finger 3 gets id 1 again, so the cancel and the lift left no claim on that id.
    b.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    w.step(0);
    EXPECT_EQ(touchesText(in), "1:Began(500,250)") << c.name << ": a new touch after the cancel works";
  }
}

}  // namespace
