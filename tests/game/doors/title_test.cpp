// Doors carry a title of kind `door` with their collider, so that a character dropped on an
// open door can find it in the title registry and walk through.

#include <gtest/gtest.h>

#include <algorithm>

#include "doors_fixture.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/interaction/MyTitle.hpp"
#include "game/navigation/Main_OpenDoor.hpp"

namespace doorstest {
namespace {

bool registered(const engine::Collider* c) {
  auto it = game::DontDestory::AllTitleColl.find(game::_MyTitleEnum::door);
  if (it == game::DontDestory::AllTitleColl.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [c](const engine::Handle<engine::Collider>& h) { return h.get() == c; });
}

TEST_F(DoorsTest, ADoorsColliderIsInTheTitleRegistryWhileItsRoomIsShown) {
  house();
  // A door into the Ice room, made as the content makes one: its tap collider is also the
  // collider of its door title.
  engine::GameObject* go = doorObject(SceneNameType::Ocean_Room, "Door_Ice", {0, 0, 0}, SceneNameType::Ice_Room);
  go->addComponent<game::MyCollButton>();
  go->addComponent<game::Main_OpenDoor>();
  go->addComponent<game::MyTitle>()->Mytitle = game::_MyTitleEnum::door;
  const engine::Collider* coll = go->getComponent<engine::Collider>();

  EXPECT_FALSE(registered(coll)) << "its room is hidden";
  switchTo(SceneNameType::Ocean_Room);
  ASSERT_TRUE(registered(coll));
  // What a character dropped there reads: the door's own data, reached from the collider.
  const game::DoorType* type = coll->gameObject().getComponent<game::DoorType>();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->nextSceneNameType, SceneNameType::Ice_Room);
  dd()->LoadSceneFakeAsync(SceneNameType::Apartment, false);
  finishSwitch();
  EXPECT_FALSE(registered(coll)) << "a hidden room's door is never walked through";
  switchTo(SceneNameType::Ocean_Room);
  EXPECT_TRUE(registered(coll));
  auto& list = game::DontDestory::AllTitleColl[game::_MyTitleEnum::door];
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [coll](auto& h) { return h.get() == coll; }), 1)
      << "listed once however often its room is shown";
}

}  // namespace
}  // namespace doorstest
