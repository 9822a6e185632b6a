// The doors as the house ships them: the real main scene and room templates, played with
// taps through the real input.

#include <gtest/gtest.h>

#include <algorithm>

#include "doors_fixture.hpp"
#include "engine/render/camera.hpp"
#include "game/frame/MyGlobal.hpp"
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

}  // namespace
}  // namespace doorstest
