// Taps and swipes as small fingers make them: a tap counts while the finger stays inside the
// tap slop (design pixels, the same for things and world buttons), a swipe that starts on a
// thing that does not follow the finger scrolls the room, and a carried thing keeps the
// point where the finger took it and lands where the finger lifts.
#include <cmath>
#include <string>
#include <vector>

#include "game/interaction/CameraUtil.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "touch_fixture.hpp"

namespace touchtest {
namespace {

using game::TouchItem;

/// Screen pixels per design pixel on the fixture's 1000 x 500 screen (letterboxed by height).
constexpr float kDesignScale = kScreenH / 1080.f;

class Tap : public TouchTest {
 protected:
  /// A world button at (x, y) whose events go to `events` as "B:down", "B:up", "B:click".
  game::MyCollButton* button(float x, float y) {
    engine::GameObject* go = world().createObject("Button");
    go->transform().setPosition({x, y, 1.5f});
    auto* b = go->addComponent<game::MyCollButton>();
    b->OnMouseDown_.add([this] { events.push_back("B:down"); });
    b->OnMouseUp_.add([this] { events.push_back("B:up"); });
    b->OnMouseClick.add([this] { events.push_back("B:click"); });
    step();  // starts: gets its collider
    return b;
  }

  /// Down at `down`, then through each of `path` (screen offsets from `down`, one a frame),
  /// lifted where the path ends.
  void press(engine::Vec2 down, const std::vector<engine::Vec2>& path) {
    input().press(1, down);
    step();
    engine::Vec2 last = down;
    for (engine::Vec2 d : path) {
      last = down + d;
      input().move(1, last);
      step();
    }
    input().release(1, last);
    step();
  }

  /// `n` design pixels along the diagonal (dx, dy), as screen pixels.
  static engine::Vec2 design(float n, float dx = 1, float dy = 0) {
    const float len = std::hypot(dx, dy);
    return {n * kDesignScale * dx / len, n * kDesignScale * dy / len};
  }
};

TEST_F(Tap, AFingerInsideTheSlopTapsThingsAndWorldButtonsAlike) {
  ASSERT_NEAR(game::CameraUtil::DesignDistance({0, 0}, design(50)), 50.f, 1e-3f);
  struct Case {
    const char* what;
    std::vector<engine::Vec2> path;  // finger offsets, one a frame
    float cameraMove;                // the camera moves this far under the finger meanwhile
    bool tap;
  };
  const Case cases[] = {
      {"still", {}, 0, true},
      {"still for a while", {{0, 0}, {0, 0}, {0, 0}}, 0, true},
      {"a wobble", {design(12, 1, 1), design(9, -1, 0.5f), design(6, 0, -1)}, 0, true},
      {"just inside the slop", {design(49.5f, 0, 1)}, 0, true},
      {"just outside the slop", {design(50.5f, -1, 0)}, 0, false},
      {"out past the slop and back", {design(80), design(30), {0, 0}}, 0, false},
      {"the camera glides under a still finger", {{0, 0}}, 0.5f, true},
  };
  enum Kind { Door, Carried, WorldButton };
  for (Kind kind : {Door, Carried, WorldButton}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind == Door ? "door-like thing" : kind == Carried ? "carried thing" : "world button") +
                   ": " + c.what);
      setCamX(0);
      events.clear();
      engine::GameObject* made = nullptr;
      std::string who;
      if (kind == WorldButton) {
        made = &button(3, 1)->gameObject();
        who = "B";
      } else {
        TouchItem* t = thing("A", 3, 1);
        t->canMove = kind == Carried;
        made = &t->gameObject();
        who = "A";
        step();
      }
      const engine::Vec2 down = at(3, 1);
      if (c.cameraMove != 0) {
        input().press(1, down);
        step();
        setCamX(c.cameraMove);
        step();
        input().release(1, down);
        step();
      } else {
        press(down, c.path);
      }
      std::vector<std::string> want = {who + ":down"};
      if (kind == WorldButton) want.push_back("B:up");
      if (c.tap) want.push_back(who + ":click");
      if (kind != WorldButton) want.push_back("A:up");
      EXPECT_EQ(events, want);
      EXPECT_EQ(frame()->fingerCount, 0);
      moveCam()->camTween.kill();
      world().destroy(made);
      step(framesFor(0.5));  // the click sound ends
    }
  }
}

TEST_F(Tap, ASwipeThatStartsOnADoorScrollsTheRoomAsOneOnTheWallDoes) {
  // Three units to the left in six frames, from world x 3; then the glide.
  const auto swipe = [&](bool onDoor) {
    setCamX(0);
    events.clear();
    TouchItem* door = onDoor ? thing("Door", 3, 0) : nullptr;
    step();
    std::vector<float> path;
    input().press(1, ref(3));
    step();
    for (int i = 1; i <= 6; ++i) {
      input().move(1, ref(3 - 0.5f * float(i)));
      step();
      path.push_back(camX());
      if (door) {
        EXPECT_EQ(door->FingerID, -1) << "the swipe let go of the door";
        EXPECT_EQ(frame()->fingerCount, 0);
      }
    }
    input().release(1, ref(0));
    for (int i = 0; i < framesFor(1.0); ++i) {
      step();
      path.push_back(camX());
    }
    if (door) {
      EXPECT_EQ(events, (std::vector<std::string>{"Door:down", "Door:up"})) << "no click";
      world().destroy(&door->gameObject());
      step();
    }
    return path;
  };
  const std::vector<float> wall = swipe(false);
  const std::vector<float> door = swipe(true);
  ASSERT_NEAR(wall[5], 3.f, 1e-4f) << "the room followed the finger one to one";
  ASSERT_NEAR(wall.back(), 5.5f, 1e-4f) << "and glided five last steps on";
  ASSERT_EQ(wall.size(), door.size());
  for (size_t i = 0; i < wall.size(); ++i) EXPECT_NEAR(door[i], wall[i], 1e-4f) << "frame " << i;
}

TEST_F(Tap, ACarriedThingThatAsksToKeepSwipesIsNotLetGo) {
  TouchItem* lever = thing("Lever", 3, 0);
  lever->holdsSwipes = true;
  step();
  input().press(1, at(3, 0));
  step();
  input().move(1, at(1, 0));
  step();
  EXPECT_EQ(lever->FingerID, 1);
  EXPECT_FLOAT_EQ(camX(), 0);
  EXPECT_NEAR(lever->touchPos.x, 1, 1e-4f) << "it still reads the finger";
  EXPECT_NEAR(lever->transform().position().x, 3, 1e-4f) << "without following it";
  input().release(1, at(1, 0));
  step();
  EXPECT_EQ(events, (std::vector<std::string>{"Lever:down", "Lever:up"}));
}

// The grip, the eased-in lift and the release point, with the thing updated before and
// after the touch frame within a frame.
TEST_F(Tap, AHeldThingKeepsItsGripAndLandsWhereTheFingerLifts) {
  for (bool thingFirst : {false, true}) {
    SCOPED_TRACE(thingFirst ? "thing updated before the touch frame" : "touch frame first");
    setCamX(0);
    TouchItem* a = thing("A", 3, 0);
    a->canMove = true;
    a->offset = {0, 0.2f, 0};
    if (thingFirst) {
      // A new touch frame made after the thing runs after it.
      world().destroy(&frame()->gameObject());
      step();
      world().createObject("TouchFrame")->addComponent<game::TouchFrame>();
      a->setEnabled(false);  // joins the new frame's list
      a->setEnabled(true);
    }
    step();
    const engine::Vec3 rest = a->transform().position();

    // Taken off-centre and held still for a while: it does not move at all.
    const engine::Vec2 grab = at(3.3f, 0.4f);
    input().press(1, grab);
    step(5);
    EXPECT_NEAR(a->transform().position().x, rest.x, 1e-4f);
    EXPECT_NEAR(a->transform().position().y, rest.y, 1e-4f);

    // A wobble of 25 design pixels to the right: it follows, lifted by half the offset.
    input().move(1, grab + design(25));
    step();
    const float wobble = 25 * kDesignScale / kPixelsPerUnit;
    EXPECT_NEAR(a->transform().position().x, 3 + wobble, 1e-4f);
    EXPECT_NEAR(a->transform().position().y, 0.1f, 1e-4f);

    // Carried away and lifted in a frame in which the finger moved again: it lands under
    // the lift point, gripped where it was taken and fully lifted.
    for (float x : {4.f, 6.f, 8.f}) {
      input().move(1, at(x, 2));
      step();
    }
    input().release(1, at(8.5f, 2.5f));
    step();
    EXPECT_NEAR(a->transform().position().x, 8.5f - 0.3f, 1e-4f);
    EXPECT_NEAR(a->transform().position().y, 2.5f - 0.4f + 0.2f, 1e-4f);
    EXPECT_FALSE(a->touchOn);
    world().destroy(&a->gameObject());
    step();
  }
}

TEST_F(Tap, EachPressPlaysOneOfTheFourClicks) {
  // A thing and a world button, pressed again and again: every press plays exactly one
  // click, and all four are heard.
  TouchItem* a = thing("A", 3, 0);
  game::MyCollButton* b = button(-3, 0);
  step();
  std::vector<int> heard(4, 0);
  for (int i = 0; i < 40; ++i) {
    const engine::Vec2 where = (i % 2 == 0) ? at(3, 0) : at(-3, 0);
    input().press(1, where);
    step();
    int n = 0;
    for (int k = 0; k < 4; ++k) {
      const int p = playing("click" + std::to_string(k + 1));
      n += p;
      heard[size_t(k)] += p;
    }
    EXPECT_EQ(n, 1) << "press " << i;
    input().release(1, where);
    step(framesFor(1.0));  // it ends before the next press
  }
  for (int k = 0; k < 4; ++k) EXPECT_GT(heard[size_t(k)], 0) << "click" << k + 1;
  EXPECT_EQ(a->FingerID, -1);
  EXPECT_TRUE(b->canClick);
}

}  // namespace
}  // namespace touchtest
