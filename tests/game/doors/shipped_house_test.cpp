// The doors as the house ships them: the real main scene and room templates, played with
// taps through the real input.

#include <gtest/gtest.h>

#include <algorithm>

#include "doors_fixture.hpp"
#include "engine/render/camera.hpp"
#include "engine/anim/animation_player.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/Main_YiLong.hpp"
#include "game/navigation/Apartment.hpp"
#include "game/navigation/Main_OpenDoor.hpp"
#include "game/navigation/Main_OpenDoor_DB.hpp"

namespace doorstest {
namespace {

using engine::GameObject;

class ShippedHouse : public DoorsTest {
 protected:
  GameObject* must(const std::string& path) {
    GameObject* go = world().find(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  bool isOpen(GameObject* door) { return door->getComponent<game::DoorType>()->isDoorOpen; }
  /// The middle of a door of the Apartment (doors stand on their bottom edge, 5.6 high).
  engine::Vec3 middleOf(GameObject* door) { return door->transform().position() + engine::Vec3{0, 2.8f, 0}; }
};

TEST_F(ShippedHouse, TwoDoorsOpenOnArrivalAndAnyDoorLeadsInAndTheBackButtonOut) {
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Main"), "");
  step(framesFor(3.0) + 2);  // the first overlay is gone
  game::MyGlobal* g = game::MonoSingleton<game::MyGlobal>::Instances();
  ASSERT_EQ(g->ActiveScene_Enum, SceneNameType::Apartment);

  // Every door of the hub leads to the room it is named after; two of the listed ones are
  // open by now, the animated ones (not listed) are still shut.
  const char* listed[] = {"Sports_Room", "Ins_Room", "Ocean_Room", "Space_Room", "Ice_Room", "Bopu_Room"};
  int open = 0;
  for (const char* r : listed) {
    GameObject* door = must(std::string("Apartment/Door_") + r);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(engine::enumName(door->getComponent<game::DoorType>()->nextSceneNameType), r);
    open += isOpen(door) ? 1 : 0;
  }
  EXPECT_EQ(open, 2);
  EXPECT_TRUE(must("Apartment")->getComponent<game::Apartment>()->openDoors.size() == 4u);
  for (const char* r : {"Princess_Room", "Royal_Room"}) {
    GameObject* door = must(std::string("Apartment/Door_") + r);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->getComponent<game::Main_OpenDoor_DB>(), nullptr);
    EXPECT_FALSE(isOpen(door)) << r;
  }

  // Into the Ocean room through its door (one tap if it opened by itself, two otherwise).
  GameObject* ocean = must("Apartment/Door_Ocean_Room");
  if (!isOpen(ocean)) {
    tapAt(middleOf(ocean));
    ASSERT_TRUE(isOpen(ocean));
    EXPECT_TRUE(ocean->transform().find("Opened")->gameObject().activeSelf());
    EXPECT_FALSE(switching());
  }
  tapAt(middleOf(ocean));
  ASSERT_TRUE(switching());
  finishSwitch();
  ASSERT_EQ(g->ActiveScene_Enum, SceneNameType::Ocean_Room);
  EXPECT_EQ(stack(), std::vector<SceneNameType>{SceneNameType::Apartment});

  // Out again through the house's back button, at the top left of the screen (its centre
  // is 111 design pixels from either edge).
  GameObject* back = must("BackCanvas/Back_Btn");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->activeInHierarchy());
  tap(world().service<engine::Input>().designToScreen({111, 111}));
  ASSERT_TRUE(switching());
  finishSwitch();
  EXPECT_EQ(g->ActiveScene_Enum, SceneNameType::Apartment);
  EXPECT_TRUE(stack().empty());
  EXPECT_FALSE(back->activeSelf()) << "no way back out of the hub";
}

// The Apartment is wider than some rooms: its far doors stand where a narrower room has no
// floor. Walking through any door, a first visit shows the room from inside its bounds, and a
// later visit shows it where the child left it.
TEST_F(ShippedHouse, EveryDoorLeadsToAViewInsideItsRoom) {
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Main"), "");
  step(framesFor(3.0) + 2);
  game::MyGlobal* g = game::MonoSingleton<game::MyGlobal>::Instances();
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const float h = dd()->HalfScreenWidth_World();
  for (const char* r : {"Princess_Room", "Sports_Room", "Ins_Room", "Ocean_Room", "Space_Room", "Royal_Room",
                        "Ice_Room", "Bopu_Room"}) {
    SCOPED_TRACE(r);
    GameObject* door = must(std::string("Apartment/Door_") + r);
    ASSERT_NE(door, nullptr);
    // The child scrolls the Apartment to the door (as far as the Apartment lets it).
    const float aptLeft = g->leftRange->transform().position().x + h;
    const float aptRight = g->rightDownRange->transform().position().x - h;
    engine::Vec3 p = cam->transform().position();
    p.x = std::clamp(door->transform().position().x, aptLeft, aptRight);
    cam->transform().setPosition(p);
    step();
    door->getComponent<game::DoorType>()->isDoorOpen = true;
    tapAt(middleOf(door));
    ASSERT_TRUE(switching());
    finishSwitch();
    ASSERT_EQ(engine::enumName(g->ActiveScene_Enum), r);
    const float x = cam->transform().position().x;
    EXPECT_GE(x, g->leftRange->transform().position().x + h - 1e-3f) << "the screen's left edge is inside the room";
    EXPECT_LE(x, g->rightDownRange->transform().position().x - h + 1e-3f) << "the screen's right edge too";
    // Scrolled somewhere else inside, left, and entered again: it is where it was left.
    p = cam->transform().position();
    p.x = g->rightDownRange->transform().position().x - h - 0.5f;
    cam->transform().setPosition(p);
    step();
    switchTo(SceneNameType::Apartment, false);
    switchTo(g->ActiveScene_Enum == SceneNameType::Apartment ? door->getComponent<game::DoorType>()->nextSceneNameType
                                                              : g->ActiveScene_Enum);
    EXPECT_NEAR(cam->transform().position().x, g->rightDownRange->transform().position().x - h - 0.5f, 1e-3f);
    switchTo(SceneNameType::Apartment, false);
  }
}

// One finger rests on a door while another taps a second door; the first lifts only once the
// second door's room is shown. Its door is hidden with the Apartment by then: the lift does
// not take the child anywhere else.
TEST_F(ShippedHouse, AFingerLiftedFromADoorAfterAnotherDoorWasTakenGoesNowhere) {
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Main"), "");
  step(framesFor(3.0) + 2);
  game::MyGlobal* g = game::MonoSingleton<game::MyGlobal>::Instances();
  GameObject* ocean = must("Apartment/Door_Ocean_Room");
  GameObject* space = must("Apartment/Door_Space_Room");
  ocean->getComponent<game::DoorType>()->isDoorOpen = true;
  space->getComponent<game::DoorType>()->isDoorOpen = true;
  engine::Input& in = world().service<engine::Input>();
  const engine::Vec2 resting = screenOf(middleOf(ocean));
  in.press(3, resting);
  step();
  tapAt(middleOf(space));
  ASSERT_TRUE(switching());
  finishSwitch();
  ASSERT_EQ(g->ActiveScene_Enum, SceneNameType::Space_Room);
  in.release(3, resting);
  step();
  EXPECT_FALSE(switching()) << "no second switch";
  step(framesFor(3.0));
  EXPECT_EQ(g->ActiveScene_Enum, SceneNameType::Space_Room);
  EXPECT_EQ(stack(), std::vector<SceneNameType>{SceneNameType::Apartment});
}


// The paper dragon on the Apartment's wall watches, once a second, whether it is in view. A
// room switch hides the Apartment and ends that watch; every return starts it again, and
// coming back counts as coming into view.
TEST_F(ShippedHouse, ThePaperDragonPlaysAgainAfterEveryReturnToTheApartment) {
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Main"), "");
  step(framesFor(3.0) + 2);
  GameObject* deco = must("Apartment/Main_YiLong");
  ASSERT_NE(deco, nullptr);
  auto* yilong = deco->getComponent<game::Main_YiLong>();
  engine::AnimationPlayer* player = yilong->UAC.get();
  ASSERT_NE(player, nullptr);
  engine::Camera* cam = engine::Camera::main();
  const auto look = [&](float x) {
    engine::Vec3 p = cam->transform().position();
    p.x = x;
    cam->transform().setPosition(p);
  };
  const auto playsWithin = [&](double seconds) {
    for (int i = 0; i < framesFor(seconds); ++i) {
      step();
      if (player->isPlaying() && player->lastAnimationName() == "hd") return true;
    }
    return false;
  };

  // Scrolled away and back before any room switch: it plays (the watch runs).
  look(-30);
  step(framesFor(1.2));
  look(0);
  ASSERT_TRUE(playsWithin(1.2)) << "before any switch";
  step(framesFor(8.0));  // it finishes

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_FALSE(player->isPlaying());
    look(0);
    switchTo(SceneNameType::Princess_Room);
    switchTo(SceneNameType::Apartment, false);
    ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, SceneNameType::Apartment);
    look(0);
    EXPECT_TRUE(playsWithin(1.2)) << "shown again, in view";
    step(framesFor(8.0));
    // And the watch goes on: out of view and back in, it plays once more.
    look(-30);
    step(framesFor(1.2));
    EXPECT_TRUE(yilong->canPlay);
    look(0);
    EXPECT_TRUE(playsWithin(1.2)) << "scrolled back into view";
    step(framesFor(8.0));
  }
}

// Small fingers wobble: a tap that drifts a little opens a door of either kind; a swipe that
// starts on the animated door scrolls the Apartment and leaves the door shut.
TEST_F(ShippedHouse, AWobblyTapOpensADoorAndASwipeFromADoorScrolls) {
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Main"), "");
  step(framesFor(3.0) + 2);
  game::MyGlobal* g = game::MonoSingleton<game::MyGlobal>::Instances();
  engine::Camera* cam = engine::Camera::main();
  engine::Input& in = world().service<engine::Input>();
  const float h = dd()->HalfScreenWidth_World();
  const auto lookAt = [&](float x) {
    engine::Vec3 p = cam->transform().position();
    p.x = std::clamp(x, g->leftRange->transform().position().x + h, g->rightDownRange->transform().position().x - h);
    cam->transform().setPosition(p);
    step();
  };
  // Design pixels (y down) as a screen offset.
  const auto design = [&](double dx, double dy) {
    const engine::Vec2 o = in.designToScreen({0, 0});
    return in.designToScreen({dx, dy}) - o;
  };
  for (const char* r : {"Princess_Room", "Sports_Room"}) {
    SCOPED_TRACE(r);
    GameObject* door = must(std::string("Apartment/Door_") + r);
    ASSERT_NE(door, nullptr);
    door->getComponent<game::DoorType>()->isDoorOpen = false;
    lookAt(door->transform().position().x);
    const engine::Vec2 down = screenOf(middleOf(door));
    in.press(1, down);
    step();
    in.move(1, down + design(18, -12));
    step();
    in.move(1, down + design(-10, 25));
    step();
    in.release(1, down + design(30, 20));
    step();
    EXPECT_TRUE(isOpen(door)) << "the wobbly tap opened it";
    EXPECT_FALSE(switching());
  }

  GameObject* princess = must("Apartment/Door_Princess_Room");
  princess->getComponent<game::DoorType>()->isDoorOpen = false;
  lookAt(princess->transform().position().x + 4);
  const float before = cam->transform().position().x;
  const engine::Vec2 down = screenOf(middleOf(princess));
  in.press(1, down);
  step();
  for (int i = 1; i <= 8; ++i) {
    in.move(1, down + design(-40.0 * i, 0));
    step();
  }
  in.release(1, down + design(-320, 0));
  step(framesFor(1.0));
  EXPECT_GT(cam->transform().position().x, before + 3.f) << "the finger went 3.2 units left: the room followed";
  EXPECT_FALSE(isOpen(princess)) << "a swipe is no tap";
  EXPECT_FALSE(switching());
}

}  // namespace
}  // namespace doorstest
