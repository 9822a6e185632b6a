// The doors as the house ships them: the real main scene and room templates, played with
// taps through the real input.

#include <gtest/gtest.h>

#include "doors_fixture.hpp"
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

}  // namespace
}  // namespace doorstest
