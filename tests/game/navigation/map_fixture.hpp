#pragma once
// The big map as shipped (its template from the assets) in the touch tests' house, with the
// map button in a corner of the screen layer and the Apartment shown, so the button is up.

#include "engine/core/game_object.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/navigation/BigMap.hpp"
#include "game/navigation/BigMap_Btn.hpp"
#include "game/navigation/MyUI.hpp"
#include "game/touch/touch_fixture.hpp"

namespace maptest {

class MapFixture : public touchtest::TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, touchtest::kScreenW, touchtest::kScreenH});
    engine::GameObject* root = world().service<engine::TemplateLibrary>().instantiate("BigMap/BigMap");
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->activeSelf()) << "the map is hidden at start";
    map = root->getComponent<game::BigMap>();
    ASSERT_NE(map, nullptr);
    ui = world().createObject("UI");
    ui->addComponent<game::MyUI>();
    engine::GameObject* button = world().createObject("BigMap_Btn", world().createObject("Corner", ui));
    button->addComponent<game::BigMap_Btn>()->bigMap = engine::Handle<game::BigMap>(map);
    step();
    game::MonoSingleton<game::MyEvent>::Instances()->_LoadSceneDone(game::SceneNameType::Apartment);
    step();
    game::BigMap::SetCatalogue({});
  }
  void TearDown() override {
    game::BigMap::SetCatalogue({});
    TouchTest::TearDown();
  }

  engine::GameObject* mapButton() { return world().find("UI/Corner/BigMap_Btn"); }
  engine::GameObject* view() { return map->BMCam.get(); }
  float viewX() { return view()->transform().position().x; }
  /// Opens the map as the button's tap does; call it as ASSERT_NO_FATAL_FAILURE(open()).
  void open() {
    mapButton()->getComponent<game::BigMap_Btn>()->OnClick();
    step();
    ASSERT_TRUE(map->IsShown());
  }

  game::BigMap* map = nullptr;
  engine::GameObject* ui = nullptr;
};

}  // namespace maptest
