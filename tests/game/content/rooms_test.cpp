// The room templates load, and carry what the room code relies on: a root named after its
// room, the bounds "Left" and "Right", and a "GroundLine" with points along the floor.
#include <gtest/gtest.h>

#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/anim/armature.hpp"
#include "game/frame/Main_YiLong.hpp"
#include "game/frame/SceneNameType.hpp"

using namespace engine;

// Walks the enum instead of a fixed list, so a newly added room value is checked here without
// editing the test. The enum name serves as both the template path and the expected root name, so
// the three must be renamed together.
TEST(RoomTemplates, EveryRoomLoadsWithItsBoundsAndGroundLine) {
  Resources::instance().setRoot(DH_ASSETS_DIR);
  World w;
  for (game::SceneNameType room : enumValues<game::SceneNameType>()) {
    std::string name = enumName(room);
    SCOPED_TRACE(name);
    std::string err;
    GameObject* t = w.service<TemplateLibrary>().get("Rooms/" + name, &err);
    // ASSERT ends the whole test, so the rooms after a failed load are not checked; an EXPECT
    // failure lets the loop go on.
    ASSERT_NE(t, nullptr) << err;
    EXPECT_EQ(t->name(), name);
    if (room == game::SceneNameType::Loading) continue;  // the overlay has no floor
    Transform* left = t->transform().find("Left");
    Transform* right = t->transform().find("Right");
    Transform* ground = t->transform().find("GroundLine");
    // All three are dereferenced below, so a missing one has to stop the test here.
    ASSERT_TRUE(left && right && ground);
    EXPECT_LT(left->position().x, right->position().x);
    EXPECT_LT(right->position().y, ground->position().y) << "the lowest resting height is below the floor line";
    EXPECT_GE(ground->childCount(), 2);
    // Starts far left of the floor so the first point passes. The comparison is strict: x values
    // 0, 5, 5 fail at the third point.
    float lastX = -1e9f;
    for (int i = 0; i < ground->childCount(); ++i) {
      float x = ground->child(i)->position().x;
      EXPECT_GT(x, lastX) << "ground points run left to right";
      lastX = x;
    }
  }
}

TEST(RoomTemplates, TheApartmentHasADoorForEveryThemedRoomAndItsDragon) {
  Resources::instance().setRoot(DH_ASSETS_DIR);
  World w;
  GameObject* apt = w.service<TemplateLibrary>().get("Rooms/Apartment");
  ASSERT_NE(apt, nullptr);
  // Each name is appended to "Door_", and EXPECT lets one run report every missing door.
  for (const char* room : {"Princess_Room", "Sports_Room", "Ins_Room", "Ocean_Room", "Space_Room", "Royal_Room",
                           "Ice_Room", "Bopu_Room"})
    EXPECT_NE(apt->transform().find(std::string("Door_") + room), nullptr) << room;
  Transform* dragon = apt->transform().find("Main_YiLong");
  ASSERT_NE(dragon, nullptr);
  auto* deco = dragon->gameObject().getComponent<game::Main_YiLong>();
  ASSERT_NE(deco, nullptr) << "the dragon dances when it comes into view";
  AnimationPlayer* player = deco->UAC.get();
  ASSERT_NE(player, nullptr) << "its player is set";
  // Compares addresses, so the player must sit on a different object from the dragon root.
  EXPECT_NE(&player->gameObject(), &dragon->gameObject()) << "on a child, so hiding the player keeps the watcher going";
  Armature* skeleton = player->gameObject().getComponent<Armature>();
  ASSERT_NE(skeleton, nullptr);
  // Checked before the clip lookup below dereferences it.
  ASSERT_NE(skeleton->data.get(), nullptr);
  EXPECT_NE(skeleton->data->animation("hd"), nullptr);
}
