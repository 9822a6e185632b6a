// Picking things up with fingers: which finger holds what, what a touch that finds nothing
// does, the UI over a thing, and letting go of things whose finger was taken away or which
// went away themselves. Taps and swipes are in tap_test.cpp.
#include <algorithm>

#include "touch_fixture.hpp"

namespace touchtest {
namespace {

using game::TouchItem;

// The boxes are 1 unit wide with centres 2 units apart, so each press can meet just one of them.
// All three presses go in before a single step, so one frame has to hand out three things to three
// fingers without mixing up their ids.
TEST_F(TouchTest, EachOfSeveralFingersCarriesItsOwnThing) {
  TouchItem* a = thing("A", 3, 0);
  TouchItem* b = thing("B", 5, 1, 1.5f);
  TouchItem* c = thing("C", 7, -1);
  for (TouchItem* t : {a, b, c}) {
    t->canMove = true;
    t->offset = {0, 0.2f, 0};
  }
  step();
  input().press(1, at(3, 0));
  input().press(2, at(5, 1));
  input().press(3, at(7, -1));
  step();
  EXPECT_EQ(a->FingerID, 1);
  EXPECT_EQ(b->FingerID, 2);
  EXPECT_EQ(c->FingerID, 3);
  EXPECT_EQ(frame()->fingerCount, 3);
  EXPECT_EQ(clickSounds(), 3) << "each pick-up plays a click";
  EXPECT_EQ(moveCam()->fingerID, -1) << "no finger scrolls";

  input().move(1, at(2, 2));
  input().move(3, at(8, -2));  // finger 2 stays where it is
  step();
  // Each thing was taken at its centre, so there is no grip to add and it sits at the finger plus
  // its offset: 2 + 0.2 = 2.2 for A, -2 + 0.2 = -1.8 for C. Both moves are longer than a unit, far
  // past the tap slop, so the lift is complete.
  EXPECT_NEAR(a->transform().position().x, 2, 1e-4f);
  EXPECT_NEAR(a->transform().position().y, 2.2f, 1e-4f);
  EXPECT_NEAR(b->transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(b->transform().position().y, 1.f, 1e-4f) << "a still finger does not lift its thing";
  EXPECT_FLOAT_EQ(b->transform().position().z, 1.5f) << "dragging keeps the thing's depth";
  EXPECT_NEAR(c->transform().position().x, 8, 1e-4f);
  EXPECT_NEAR(c->transform().position().y, -1.8f, 1e-4f);

  // Finger 2 lifts on its own first, to show that the count drops by one and the other holds go
  // on.
  input().release(2, at(5, 1));
  step();
  EXPECT_EQ(frame()->fingerCount, 2);
  EXPECT_EQ(b->FingerID, -1);
  EXPECT_FALSE(b->touchOn);
  EXPECT_TRUE(a->touchOn);
  input().release(1, at(2, 2));
  input().release(3, at(8, -2));
  step();
  EXPECT_EQ(frame()->fingerCount, 0);
  EXPECT_FLOAT_EQ(camX(), 0) << "the camera never moved";
}

TEST_F(TouchTest, ASecondFingerOnAHeldThingNeitherTakesItNorScrolls) {
  TouchItem* a = thing("A", 3, 0);
  a->canMove = true;
  step();
  input().press(1, at(3, 0));
  step();
  // The same point as finger 1, so this press does meet a collider with a touchable thing on it.
  // Being already held, the thing is not handed over, and the press must not fall through to the
  // scroller as a touch on empty space would.
  input().press(2, at(3, 0));
  step();
  EXPECT_EQ(a->FingerID, 1);
  EXPECT_EQ(frame()->fingerCount, 1);
  EXPECT_EQ(moveCam()->fingerID, -1);
  // Three units sideways: had finger 2 been given the scroll, the camera would leave 0, and had it
  // been given the thing, A would go to 6.
  input().move(2, at(6, 0));
  step();
  EXPECT_FLOAT_EQ(camX(), 0);
  EXPECT_NEAR(a->transform().position().x, 3, 1e-4f) << "only its own finger moves it";
  input().release(2, at(6, 0));
  step();
  EXPECT_EQ(a->FingerID, 1) << "the other finger's lift does not free it";
  EXPECT_EQ(frame()->fingerCount, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"A:down"}));
}

// The flag hitUI is written when a press finds a thing, as
// AThingUnderUiIsTakenOnlyWhenItIgnoresTheUi shows. Here a second press finds a thing that another
// finger already holds, so writing it would change the state of a hold that is not its own.
TEST_F(TouchTest, ASecondFingerOverUiDoesNotFreezeTheHeldThing) {
  uiPanel();
  // World x 4 lies outside the panel, which ends at 1.6, so the first press is not stopped by the
  // UI.
  TouchItem* a = thing("A", 4, 0);
  a->canMove = true;
  step();
  input().press(1, at(4, 0));
  step();
  input().move(1, at(0, 0));  // carried in under the panel
  step();
  input().press(2, at(0, 0));
  step();
  EXPECT_FALSE(a->hitUI) << "the holder's UI flag is not overwritten";
  input().move(1, at(-5, 1));
  step();
  EXPECT_NEAR(a->transform().position().x, -5, 1e-4f) << "it still follows its finger";
  input().release(1, at(-5, 1));
  step();
  EXPECT_EQ(a->FingerID, -1);
  EXPECT_EQ(frame()->fingerCount, 0);
  input().release(2, at(0, 0));
  step();
}

TEST_F(TouchTest, ATouchOnNothingTouchableScrolls) {
  // Each case puts something (or nothing) at world (3, 0).
  enum Kind { Empty, PlainCollider, DisabledItem };
  for (Kind k : {Empty, PlainCollider, DisabledItem}) {
    // The trace prints the enum's number: 0 is Empty, 1 PlainCollider, 2 DisabledItem.
    SCOPED_TRACE(k);
    setCamX(0);
    engine::GameObject* made = nullptr;
    if (k == PlainCollider) {
      made = world().createObject("Plain");
      made->transform().setPosition({3, 0, 0});
      made->addComponent<engine::BoxCollider>();
    } else if (k == DisabledItem) {
      TouchItem* t = thing("Off", 3, 0);
      // Just the behaviour goes off. The box collider stays, so the press still meets something,
      // but nothing that can be taken.
      t->setEnabled(false);
      made = &t->gameObject();
    }
    step();
    input().press(4, ref(3));  // the same point as world (3, 0) while the camera is at 0
    step();
    EXPECT_EQ(moveCam()->fingerID, 4);
    EXPECT_EQ(frame()->fingerCount, 0);
    input().move(4, ref(1));  // two units left: the room follows, the camera goes right
    step();
    EXPECT_NEAR(camX(), 2, 1e-4f);
    input().release(4, ref(1));
    step();
    EXPECT_EQ(moveCam()->fingerID, -1);
    // Lifting right after a step of 2 units starts a glide toward 10 units further on. Left
    // running, it would pull the camera off the 0 set for the next case.
    moveCam()->camTween.kill();
    if (made) world().destroy(made);
    step();
  }
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(clickSounds(), 0);
}

TEST_F(TouchTest, AFlatColliderInFrontDoesNotHideAThing) {
  TouchItem* a = thing("A", 3, 0, 2);
  engine::GameObject* shelf = world().createObject("Shelf");
  // Between the camera at z -10 and the thing at z 2, and 4 units wide, so it covers the pressed
  // point completely.
  shelf->transform().setPosition({3, 0, -5});
  shelf->addComponent<engine::BoxCollider2D>()->setSize({4, 4});
  step();
  input().press(1, at(3, 0));
  step();
  EXPECT_EQ(a->FingerID, 1);
  EXPECT_EQ(moveCam()->fingerID, -1);
}

TEST_F(TouchTest, ANearerThingIsTakenBeforeOneBehindIt) {
  // Back is made first and so comes first in the frame's list. Front can win by depth alone, not
  // by list order.
  TouchItem* back = thing("Back", 3, 0, 2);
  TouchItem* front = thing("Front", 3, 0, -1);
  step();
  input().press(1, at(3, 0));
  step();
  EXPECT_EQ(front->FingerID, 1);
  EXPECT_EQ(back->FingerID, -1);
}

TEST_F(TouchTest, AThingUnderUiIsTakenOnlyWhenItIgnoresTheUi) {
  uiPanel();
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignoreUI" : "UI in front");
    events.clear();
    TouchItem* a = thing("A", 0, 0);
    a->ignoreUI = ignore;
    a->canMove = true;  // carried, so that the move below is a drag and not a swipe
    step();
    input().press(1, at(0, 0));
    step();
    // The flag is set even though the thing is not taken: it records that the press landed on UI.
    EXPECT_EQ(a->hitUI, !ignore);
    EXPECT_EQ(a->FingerID, ignore ? 1 : -1);
    EXPECT_EQ(a->touchOn, ignore);
    EXPECT_EQ(moveCam()->fingerID, -1) << "the camera is not told either";
    EXPECT_EQ(clickSounds(), ignore ? 1 : 0);
    input().move(1, at(-1, 0));
    step();
    EXPECT_FLOAT_EQ(camX(), 0);
    input().release(1, at(-1, 0));
    step();
    // No click in either case: the finger moved one unit, 62.5 screen pixels or 135 design pixels,
    // well over the slop of 50.
    EXPECT_EQ(events, ignore ? (std::vector<std::string>{"A:down", "A:up"}) : std::vector<std::string>{});
    EXPECT_EQ(frame()->fingerCount, 0);
    world().destroy(&a->gameObject());
    step(framesFor(1));  // the click sound ends
  }
}

// The stale point is more than 10 units from the press. If the tap were measured from it instead
// of from the new touch, the finger would seem to have left the slop and the click would be lost.
TEST_F(TouchTest, AQuickTapClicksWhateverTheOldTouchPointWas) {
  TouchItem* a = thing("A", 3, 0);
  a->touchPos = {9, 9, 0};  // left over from an earlier hold
  step();
  input().press(1, at(3, 0));
  input().release(1, at(3, 0));  // lifted before a frame passed: it ends in the next one
  step();
  step();
  EXPECT_EQ(events, (std::vector<std::string>{"A:down", "A:click", "A:up"}));
}

TEST_F(TouchTest, ACancelledTouchLetsGoOfItsThingAndStopsScrolling) {
  TouchItem* a = thing("A", 3, 0);
  step();
  input().press(1, at(3, 0));
  // Finger 2 lands on empty space and gets the scroll, so one cancel has to end both kinds of
  // hold.
  input().press(2, ref(-3));
  step();
  ASSERT_EQ(frame()->fingerCount, 1);
  ASSERT_EQ(moveCam()->fingerID, 2);
  input().cancelAll();  // the game lost focus
  step();
  EXPECT_EQ(a->FingerID, -1);
  EXPECT_FALSE(a->touchOn);
  EXPECT_EQ(frame()->fingerCount, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"A:down", "A:up"})) << "up, but no click: the tap was not finished";
  EXPECT_EQ(moveCam()->fingerID, -1);
  // The same finger ids work as new fingers.
  input().press(1, at(3, 0));
  step();
  EXPECT_EQ(a->FingerID, 1);
  EXPECT_EQ(frame()->fingerCount, 1);
}

TEST_F(TouchTest, AThingThatGoesAwayWhileHeldIsLetGo) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*away)(TouchItem&);
  };
  for (Case c : {Case{"object hidden", [](TouchItem& t) { t.gameObject().setActive(false); }},
                 Case{"parent (its room) hidden",
                      [](TouchItem& t) { t.transform().parent()->gameObject().setActive(false); }},
                 Case{"behaviour disabled", [](TouchItem& t) { t.setEnabled(false); }}}) {
    SCOPED_TRACE(c.what);
    events.clear();
    engine::GameObject* roomObj = world().createObject("SomeRoom");
    TouchItem* a = thing("A", 3, 0);
    a->transform().setParent(&roomObj->transform(), true);
    step();
    input().press(1, at(3, 0));
    step();
    ASSERT_EQ(frame()->fingerCount, 1);
    c.away(*a);
    // There is no step between hiding and these checks: the hold has to end inside the call
    // itself, with the up event sent at once, and not when the next frame runs.
    EXPECT_EQ(frame()->fingerCount, 0);
    EXPECT_EQ(a->FingerID, -1);
    EXPECT_FALSE(a->touchOn);
    EXPECT_EQ(events, (std::vector<std::string>{"A:down", "A:up"}));
    EXPECT_EQ(std::count(frame()->touchItems.begin(), frame()->touchItems.end(), engine::Handle<TouchItem>(a)), 0);
    // The finger lifts later: nothing is released twice.
    input().release(1, at(3, 0));
    // The finger was still down when its thing went away, so its lift now finds no holder. The
    // count must stay at 0 and no second up may follow.
    step();
    EXPECT_EQ(frame()->fingerCount, 0);
    EXPECT_EQ(events.size(), 2u);
    // Back again, the thing is free and the same finger id takes it as new.
    roomObj->setActive(true);
    a->gameObject().setActive(true);
    // All three switches are turned back on whichever case ran, so the cases can share this code.
    a->setEnabled(true);
    step();
    input().press(1, at(3, 0));
    step();
    EXPECT_EQ(a->FingerID, 1);
    EXPECT_EQ(frame()->fingerCount, 1);
    input().release(1, at(3, 0));
    step();
    EXPECT_EQ(frame()->fingerCount, 0);
    // The thing is a child of the room object and goes with it, which leaves the next case a clean
    // start.
    world().destroy(roomObj);
    step();
  }
}

// Unlike a thing that is hidden or disabled, a destroyed one sends no up event. After the destroy
// the test looks only at the frame and the event list, because `a` no longer points to a live
// object.
TEST_F(TouchTest, AThingDestroyedWhileHeldIsFreedSilently) {
  TouchItem* a = thing("A", 3, 0);
  step();
  input().press(1, at(3, 0));
  step();
  world().destroy(&a->gameObject());
  step();
  EXPECT_EQ(frame()->fingerCount, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"A:down"}));
  EXPECT_TRUE(frame()->touchItems.empty());
  input().release(1, at(3, 0));
  step();
}

// Hiding a held thing lets go of it and sends up. The click listener does so in the middle of a
// release that is about to send up itself, so the two paths meet. Up must still come once and the
// count must stop at 0, not go below it.
TEST_F(TouchTest, AnUpListenerThatHidesTheThingReleasesItOnce) {
  TouchItem* a = thing("A", 3, 0);
  a->MyOnTouchUp.add([a] { a->gameObject().setActive(false); });
  a->MyOnTouchClick.add([a] { a->gameObject().setActive(false); });
  step();
  input().press(1, at(3, 0));
  step();
  input().release(1, at(3, 0));
  step();
  EXPECT_EQ(events, (std::vector<std::string>{"A:down", "A:click", "A:up"}));
  EXPECT_EQ(frame()->fingerCount, 0);
  EXPECT_FALSE(a->touchOn);
}

TEST_F(TouchTest, SceneBoundDownListenersRunRightAfterTheCodeOnes) {
  TouchItem* a = thing("A", 3, 0);
  a->MyOnTouchDown_Bound.addListener([this] { events.push_back("A:bound down"); });
  step();
  input().press(1, at(3, 0));
  step();
  EXPECT_EQ(events, (std::vector<std::string>{"A:down", "A:bound down"}));
  // The lookup uses the name MyOnTouchDown, without the _Bound that the C++ member carries.
  ASSERT_NE(engine::typeInfoOf<TouchItem>()->field("MyOnTouchDown"), nullptr) << "settable in a scene file";
}

TEST_F(TouchTest, TheListKeepsActiveThingsInTheOrderTheyBecameActive) {
  TouchItem* a = thing("A", 3, 0);
  TouchItem* b = thing("B", 5, 0);
  TouchItem* c = thing("C", 7, 0);
  const auto list = [&] {
    std::vector<TouchItem*> out;
    for (auto& h : frame()->touchItems) out.push_back(h.get());
    return out;
  };
  // No step has run since the things were made: they join the list as they are created, not at the
  // next frame.
  EXPECT_EQ(list(), (std::vector<TouchItem*>{a, b, c}));
  a->gameObject().setActive(false);
  a->gameObject().setActive(true);
  // Going inactive takes A out and coming back appends it, so it ends up last and does not regain
  // its old place.
  EXPECT_EQ(list(), (std::vector<TouchItem*>{b, c, a}));
}

}  // namespace
}  // namespace touchtest
