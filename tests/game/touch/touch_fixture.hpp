#pragma once
// The touch tests' house: the room fixture's Apartment on a 1000 x 500 pixel screen, frames
// of 1/60 s, pointer presses routed through the main camera, and a main camera and a
// reference camera that both show 4 units from the centre to the top edge. That makes
// 62.5 pixels to a unit and half a screen 8 units wide, so every distance below is exact:
//
//   screen x = 500 + 62.5 * (world x - camera x),  screen y = 250 + 62.5 * world y
//
// The Apartment's bounds are moved to x -10 and x 30, so the camera's range is [-2, 22].

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/SceneProperty.hpp"
#include "game/interaction/MoveCam.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "game/interaction/TouchItem.hpp"
#include "game/startup/startup_fixture.hpp"

namespace touchtest {

inline constexpr float kDt = 1.f / 60.f;
inline constexpr float kScreenW = 1000, kScreenH = 500;
inline constexpr float kPixelsPerUnit = 62.5f;
inline constexpr float kLeftBound = -10, kRightBound = 30;
/// The camera's range for those bounds and a half width of 8.
inline constexpr float kSoftMin = -2, kSoftMax = 22;

/// Frames for `seconds` at 1/60 s.
inline int framesFor(double seconds) { return int(seconds / kDt + 0.5); }

class TouchTest : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::platform::current().setScreenSize(int(kScreenW), int(kScreenH));
    buildHouse();
    world().setFixedDelta(kDt);
    useSceneFiles();  // presses of MyCollButtons go through the main camera
    input().setScreenSize({kScreenW, kScreenH});

    cam->orthographicSize = 4;
    camObj->transform().setPosition({0, 0, -10});
    engine::GameObject* refObj = world().createObject("ReferenceCamera");
    refObj->transform().setPosition({0, 0, -10});
    refCam = refObj->addComponent<engine::Camera>();
    refCam->orthographicSize = 4;
    refCam->cullingMask = 0;
    global->referenceCamera = engine::Handle<engine::Camera>(refCam);
    room(game::SceneNameType::Apartment)->transform().find("Left")->setPosition({kLeftBound, 0, 0});
    room(game::SceneNameType::Apartment)->transform().find("Right")->setPosition({kRightBound, -3, 0});
    // Measured again from the camera set up above.
    game::MonoSingleton<game::SceneProperty>::Instances()->halfScreenWidth_World = 0;
    // The main scene carries both managers from the start.
    world().createObject("TouchFrame")->addComponent<game::TouchFrame>();
    world().createObject("MoveCam")->addComponent<game::MoveCam>();
    ASSERT_FLOAT_EQ(cam->pixelsPerUnit(), kPixelsPerUnit);
    ASSERT_FLOAT_EQ(game::MonoSingleton<game::DontDestory>::Instances()->HalfScreenWidth_World(), 8.f);
    step();
  }

  engine::Input& input() { return world().service<engine::Input>(); }
  game::TouchFrame* frame() { return game::MonoSingleton<game::TouchFrame>::Instances(); }
  game::MoveCam* moveCam() { return game::MonoSingleton<game::MoveCam>::Instances(); }
  float camX() { return camObj->transform().position().x; }
  void setCamX(float x) { camObj->transform().setPosition({x, 0, -10}); }

  /// The screen point of a world point through the main camera as it stands now.
  engine::Vec2 at(float x, float y) { return screenOf({x, y, 0}); }
  /// The screen point of a world point through the reference camera, which never moves:
  /// what a scrolling finger is measured by.
  static engine::Vec2 ref(float x, float y = 0) {
    return {kScreenW / 2 + x * kPixelsPerUnit, kScreenH / 2 + y * kPixelsPerUnit};
  }

  /// A touchable thing: a 1 x 1 x 1 box at (x, y, z) whose events are written to `events`
  /// as "<name>:down", "<name>:click" and "<name>:up".
  game::TouchItem* thing(const std::string& name, float x, float y, float z = 0) {
    engine::GameObject* go = world().createObject(name);
    go->transform().setPosition({x, y, z});
    go->addComponent<engine::BoxCollider>();
    game::TouchItem* item = go->addComponent<game::TouchItem>();
    item->MyOnTouchDown.add([this, name] { events.push_back(name + ":down"); });
    item->MyOnTouchClick.add([this, name] { events.push_back(name + ":click"); });
    item->MyOnTouchUp.add([this, name] { events.push_back(name + ":up"); });
    return item;
  }

  /// A UI image covering screen pixels [400, 600] x [150, 350]: world [-1.6, 1.6] on both
  /// axes while the camera is at x 0.
  void uiPanel() {
    world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, kScreenW, kScreenH});
    engine::GameObject* canvas = world().createObject("Canvas", camObj);
    engine::Canvas* c = canvas->addComponent<engine::Canvas>();
    c->referenceResolution = {kScreenW, kScreenH};
    engine::GameObject* panel = world().createObject("Panel", canvas);
    engine::requireRectTransform(*panel).setSizeDelta({200, 200});
    panel->addComponent<engine::UiImage>();
    world().service<engine::UiSystem>().updateCanvases();
    ASSERT_TRUE(game::DontDestory::IsPointerOverGameObject({500, 250}));
    ASSERT_TRUE(game::DontDestory::IsPointerOverGameObject({590, 340}));
    ASSERT_FALSE(game::DontDestory::IsPointerOverGameObject({650, 250}));
  }

  int clickSounds() { return playing("click1") + playing("click2") + playing("click3") + playing("click4"); }

  engine::Camera* refCam = nullptr;
  std::vector<std::string> events;
};

}  // namespace touchtest
