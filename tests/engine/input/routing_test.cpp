// Pointer routing: press, drag and release reach the components of the nearest collider's
// object; the release goes to whatever was pressed; the UI is asked first.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "input_fixture.hpp"

using namespace input_test;

namespace {

class Routing : public InputTest {
 protected:
  // The built-in camera: 100 pixels a unit, world (0, 0) at the screen centre (960, 540).
  static Vec2 screenOf(float x, float y) { return {960 + x * 100, 540 + y * 100}; }

  // Makes an object with a box of the default size and a PointerLog that writes under the object's
  // name. The fixture clears the shared log before each test, so a test sees its own lines and
  // nothing older.
  GameObject* button(const std::string& name, Vec3 pos, bool flat = false) {
    GameObject* go = world.createObject(name);
    go->transform().setPosition(pos);
    if (flat)
      go->addComponent<BoxCollider2D>();
    else
      go->addComponent<BoxCollider>();
    go->addComponent<PointerLog>();
    return go;
  }
  Lines& log() { return PointerLog::log(); }
};

// The two boxes overlap on screen and differ in depth and kind: a 3D one at z 5 and a 2D one at z
// -5. The 2D one wins because it is nearer, so both kinds compete in one search.
TEST_F(Routing, PressDragReleaseGoToTheNearestCollider) {
  button("back", {0, 0, 5});
  GameObject* front = button("front", {0, 0, -5}, true);
  input.press(1, screenOf(0.2f, 0));
  frame();
  EXPECT_EQ(log(), (Lines{"front.down#1(980,540)"}));
  EXPECT_EQ(input.pressedObject(1), front);
  // This component keeps full events, while the log holds text with screen positions alone; world
  // positions and deltas are checked through it.
  auto* rec = front->getComponent<PointerLog>();
  EXPECT_NEAR(rec->events.back().worldPosition.x, 0.2f, 1e-5f);
  EXPECT_NEAR(rec->events.back().worldPosition.z, -5.f, 1e-5f) << "the hit point";

  log().clear();
  frame();  // held still
  input.move(1, screenOf(0.3f, 0));
  frame();  // moved
  // One move was fed over two frames, yet there are two drags: the first repeats the old position
  // at 980, the second has 990.
  EXPECT_EQ(log(), (Lines{"front.drag#1(980,540)", "front.drag#1(990,540)"})) << "every frame while held";
  EXPECT_NEAR(rec->events.back().worldPosition.x, 0.3f, 1e-5f);
  EXPECT_NEAR(rec->events.back().worldPosition.z, -5.f, 1e-5f) << "projected at the pressed depth";
  EXPECT_EQ(rec->events.back().delta, (Vec2{10, 0}));

  log().clear();
  input.release(1, screenOf(0.3f, 0));
  frame();
  EXPECT_EQ(log(), (Lines{"front.up#1(990,540)"}));
  EXPECT_EQ(input.pressedObject(1), nullptr);
  // A further frame shows that the finger has let go of its object, since a held one would log a
  // drag here.
  frame();
  EXPECT_EQ(log(), (Lines{"front.up#1(990,540)"})) << "nothing after the release";
}

TEST_F(Routing, ReleaseGoesToThePressedColliderWhereverThePointerEnds) {
  button("lamp", {0, 0, 0});
  button("door", {5, 0, 0});
  input.press(kMouseFinger, screenOf(0, 0));
  frame();
  // World x 5 is pixel 960 + 500 = 1460, the middle of the door. The lamp still gets the drag and
  // the release, because the target is chosen at the press and not searched for again.
  input.move(kMouseFinger, screenOf(5, 0));  // over the door now
  frame();
  input.release(kMouseFinger, screenOf(5, 0));
  frame();
  EXPECT_EQ(log(), (Lines{"lamp.down#0(960,540)", "lamp.drag#0(1460,540)", "lamp.up#0(1460,540)"}));
}

TEST_F(Routing, PressOnNothingReachesNoOneAndLaterCollidersDoNotTakeTheFinger) {
  input.press(1, screenOf(0, 0));
  frame();
  // The target is settled in the frame of the press, even when it is nothing, so the new box stays
  // silent although the finger moves and lifts over it.
  button("late", {0, 0, 0});  // appears under the finger after the press
  input.move(1, screenOf(0.1f, 0));
  frame();
  input.release(1, screenOf(0.1f, 0));
  frame();
  EXPECT_TRUE(log().empty());
}

TEST_F(Routing, UiHookIsAskedFirstAndKeepsTheFingers) {
  button("under", {0, 0, 0});
  std::vector<std::string> ui;
  // The first function answers whether a point is over the UI, here left of pixel 1000; the second
  // receives the stages of the fingers it owns, with 0, 1 and 2 for down, drag and up. Pixel 960
  // is inside, while 1005 and 1060 are outside.
  Connection hook = input.addUiHook({[](Vec2 p) { return p.x < 1000; },
                                     [&](PointerStage s, const PointerEvent& e) {
                                       ui.push_back(std::to_string(int(s)) + "#" + std::to_string(e.fingerId));
                                     }});
  EXPECT_TRUE(input.isPointerOverUi(screenOf(0, 0)));
  EXPECT_FALSE(input.isPointerOverUi(screenOf(1, 0)));
  input.press(1, screenOf(0, 0));  // over the UI and the collider
  frame();
  EXPECT_TRUE(input.fingerOnUi(1));
  // Pixel 1005 fails the UI's own test, yet the drag and the release still go to the UI: ownership
  // follows the place of the press.
  input.move(1, screenOf(0.45f, 0));  // off the UI now, still over the collider
  frame();
  input.release(1, screenOf(0.45f, 0));
  frame();
  EXPECT_TRUE(log().empty()) << "a finger that went down over the UI never reaches a collider";
  EXPECT_EQ(ui, (Lines{"0#1", "1#1", "2#1"}));

  input.press(2, screenOf(0.45f, 0));  // beside the UI: the collider gets it
  frame();
  EXPECT_EQ(log(), (Lines{"under.down#2(1005,540)"}));
  // The hook writes into a list local to this test, while the input belongs to the fixture and
  // lives longer, so the hook is taken out before the list goes away.
  input.removeUiHook(hook);
  EXPECT_FALSE(input.isPointerOverUi(screenOf(0, 0)));
}

// A component that makes its own decision about the UI in front of it.
class UiAwareLog : public PointerLog {
 public:
  // Answering true lets this component hear a press on its object even where a UI hook claims the
  // point; the plain PointerLog keeps the default and stays silent there.
  bool hearsPointerUnderUi() const override { return true; }
};

TEST_F(Routing, UnderTheUiOnlyComponentsThatAskHearThePressAndTheUiHasItToo) {
  GameObject* lamp = button("lamp", {0, 0, 0});
  UiAwareLog* aware = lamp->addComponent<UiAwareLog>();
  button("plain", {3, 0, 0});
  button("near", {6, 0, -1});
  // Same x as "near" but behind it. This one would ask for the press, yet it is hidden by a nearer
  // box whose component does not ask, so finger 3 finds no target.
  GameObject* far = button("far", {6, 0, 1});
  far->addComponent<UiAwareLog>();
  std::vector<std::string> ui;
  Connection hook = input.addUiHook({[](Vec2) { return true; },
                                     [&](PointerStage s, const PointerEvent& e) {
                                       ui.push_back(std::to_string(int(s)) + "#" + std::to_string(e.fingerId));
                                     }});
  input.press(1, screenOf(0, 0));
  input.press(2, screenOf(3, 0));
  input.press(3, screenOf(6, 0));
  frame();
  // The lamp's own log has the press once, from the component that asked for it.
  EXPECT_EQ(log(), (Lines{"lamp.down#1(960,540)"}));
  ASSERT_EQ(aware->events.size(), 1u);
  EXPECT_NEAR(aware->events[0].worldPosition.z, -0.5f, 1e-5f) << "the hit point on its box";
  EXPECT_EQ(input.pressedObject(1), lamp);
  EXPECT_EQ(input.pressedObject(2), nullptr) << "nothing on the plain one asks";
  EXPECT_EQ(input.pressedObject(3), nullptr) << "only the nearest collider counts, as everywhere";
  EXPECT_TRUE(input.fingerOnUi(1));

  input.move(1, screenOf(0.2f, 0));
  frame();
  input.release(1, screenOf(0.2f, 0));
  input.release(2, screenOf(3, 0));
  input.release(3, screenOf(6, 0));
  frame();
  EXPECT_EQ(log(), (Lines{"lamp.down#1(960,540)", "lamp.drag#1(980,540)", "lamp.up#1(980,540)"}));
  // Finger 1 alone moved, but the UI gets a drag for all three, since a held finger is reported
  // each frame. The lamp hearing finger 1 takes nothing away from the UI.
  EXPECT_EQ(ui, (Lines{"0#1", "0#2", "0#3", "1#1", "1#2", "1#3", "2#1", "2#2", "2#3"}))
      << "the UI has every finger as before";
  input.removeUiHook(hook);
}

TEST_F(Routing, SeveralFingersEachKeepTheirOwnCollider) {
  button("cup", {-3, 0, 0});
  button("plate", {3, 0, 0});
  input.press(1, screenOf(-3, 0));
  input.press(2, screenOf(3, 0));
  frame();
  input.move(1, screenOf(-2.9f, 0));
  input.release(2, screenOf(3, 0));
  frame();
  // Finger 1 lifts at pixel 1260, over the plate, and the cup still receives it. Finger 2's
  // earlier release did not disturb finger 1's hold.
  input.release(1, screenOf(3, 0));
  frame();
  EXPECT_EQ(log(), (Lines{"cup.down#1(660,540)", "plate.down#2(1260,540)", "cup.drag#1(670,540)",
                          "plate.up#2(1260,540)", "cup.up#1(1260,540)"}));
}

TEST_F(Routing, FocusLossReleasesWhatIsPressed) {
  button("tap", {0, 0, 0});
  input.press(1, screenOf(0, 0));
  frame();
  // No position is given, so the release reaches the object at the finger's last known place.
  input.cancelAll();
  frame();
  EXPECT_EQ(log(), (Lines{"tap.down#1(960,540)", "tap.up#1(960,540)"}));
  EXPECT_EQ(input.pressedObject(1), nullptr);
}

TEST_F(Routing, OnlyActiveEnabledComponentsAreCalledAndADestroyedTargetIsDropped) {
  GameObject* go = button("thing", {0, 0, 0});
  auto* second = go->addComponent<PointerLog>();
  second->setEnabled(false);
  input.press(1, screenOf(0, 0));
  frame();
  EXPECT_EQ(log(), (Lines{"thing.down#1(960,540)"})) << "the disabled one is skipped";
  // The finger is still down when its object goes. The following frame and the release must find
  // no target, rather than call into a destroyed object.
  world.destroy(go);
  frame();
  input.release(1, screenOf(0, 0));
  frame();
  EXPECT_EQ(log(), (Lines{"thing.down#1(960,540)"}));
}

TEST_F(Routing, TurningRoutingOffReleasesAndStopsPresses) {
  button("b", {0, 0, 0});
  input.press(1, screenOf(0, 0));
  frame();
  input.setRoutingEnabled(false);
  // Checked without stepping a frame: switching routing off sends the release at once, from inside
  // the call.
  EXPECT_EQ(log(), (Lines{"b.down#1(960,540)", "b.up#1(960,540)"}));
  input.release(1, screenOf(0, 0));
  input.press(2, screenOf(0, 0));
  frame();
  // Still the two earlier lines: finger 1's later release has no target left, and finger 2 went
  // down while routing was off.
  EXPECT_EQ(log().size(), 2u);
  input.setRoutingEnabled(true);
  input.setRoutingFilter(QueryFilter::only2D());  // the box is 3D: filtered out
  input.release(2, screenOf(0, 0));
  input.press(3, screenOf(0, 0));
  frame();
  EXPECT_EQ(log().size(), 2u);
}

/// A component that disables routing, or destroys itself, from inside a hook.
class Meddler : public Component {
 public:
  // Turning routing off sends the release to the very object whose press is still being delivered,
  // and the object is then destroyed. The router therefore has to cope with its state changing
  // between two hooks.
  void onPointerDown(const PointerEvent&) override {
    world().service<Input>().setRoutingEnabled(false);
    world().destroy(&gameObject());
  }
};

TEST_F(Routing, HooksMayChangeRoutingWhileItRuns) {
  GameObject* a = button("a", {-3, 0, 0});
  a->addComponent<Meddler>();
  button("b", {3, 0, 0});
  // Finger 1 is fed first, so its hook has switched routing off before finger 2's turn comes in
  // the same frame.
  input.press(1, screenOf(-3, 0));
  input.press(2, screenOf(3, 0));
  frame();
  EXPECT_EQ(log(), (Lines{"a.down#1(660,540)", "a.up#1(660,540)"})) << "the second finger is not routed once off";
}

}  // namespace
