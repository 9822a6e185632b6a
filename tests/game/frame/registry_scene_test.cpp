// The registry and the room switcher as a scene file sets them up: rooms named in the
// registry's list by reference, the blocker found under the main camera, the overlay's
// delay read from the file, and a switch run through the loaded scene.
#include <string>

#include "engine/data/scene_file.hpp"
#include "room_fixture.hpp"

namespace roomtest {
namespace {

const char* kMain = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}],
   "children": [{"name": "LoadingMask", "active": false, "components": [{"type": "BoxCollider2D"}]}]},
  {"name": "Managers", "components": [
    {"type": "MyGlobal", "fields": {"sceneObj": [{"ref": "Apartment"}, {"ref": "Ocean_Room"}, {"ref": "Loading"}]}}]},
  {"name": "Apartment", "children": [
    {"name": "Left", "transform": {"position": [-12, 0, 0]}},
    {"name": "Right", "transform": {"position": [12, -4, 0]}}]},
  {"name": "Ocean_Room", "active": false, "children": [
    {"name": "Left", "transform": {"position": [-30, 0, 0]}},
    {"name": "Right", "transform": {"position": [30, -2, 0]}}]},
  {"name": "Loading", "active": false, "components": [{"type": "Loading", "fields": {"delayTime": 2}}]}
]})";

class RegistryScene : public RoomTest {};

TEST_F(RegistryScene, ASceneFileSetsUpTheHouseAndASwitchRunsThroughIt) {
  world().addSceneProvider([](const std::string& name) -> std::unique_ptr<engine::SceneBuilder> {
    if (name != "Main") return nullptr;
    return engine::makeJsonSceneBuilder("scenes/Main.json", kMain);
  });
  ASSERT_EQ(world().loadScene("Main"), "");
  step(2);
  game::MyGlobal* g = game::MonoSingleton<game::MyGlobal>::Instances();
  ASSERT_EQ(g->allSceneObj.size(), 3u);
  ASSERT_TRUE(g->LoadingMask);
  EXPECT_EQ(g->LoadingMask->gameObject().name(), "LoadingMask");
  ASSERT_TRUE(g->leftRange);
  EXPECT_FLOAT_EQ(g->leftRange->transform().position().x, -12);

  dd()->LoadSceneFakeAsync(SceneNameType::Ocean_Room, true);
  EXPECT_TRUE(g->LoadingMask->gameObject().activeSelf());
  step(frames(1.5));
  EXPECT_EQ(g->ActiveScene_Enum, SceneNameType::Ocean_Room) << "shown at delayTime - 0.5 s";
  EXPECT_FLOAT_EQ(g->rightDownRange->transform().position().y, -2);
  step(frames(0.5));
  EXPECT_FALSE(g->LoadingMask->gameObject().activeSelf());
  EXPECT_FALSE(world().find("Loading")->activeSelf());
}

}  // namespace
}  // namespace roomtest
