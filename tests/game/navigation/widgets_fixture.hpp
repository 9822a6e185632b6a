#pragma once
// The widgets' tests: the house of the start-up tests on a 1000 x 500 pixel screen with a
// main camera at z -10 that shows 4 units from the centre to the top edge (62.5 pixels to
// a unit, so screen x = 500 + 62.5 * world x). Nothing else listens to the fingers: no touch
// frame, no room scroller, so a finger that moves moves only what the widget under test
// moves.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/frame/SceneProperty.hpp"
#include "game/startup/startup_fixture.hpp"

namespace widgettest {

inline constexpr float kScreenW = 1000, kScreenH = 500;

class WidgetTest : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    engine::platform::current().setScreenSize(int(kScreenW), int(kScreenH));
    buildHouse();
    useSceneFiles();
    input().setScreenSize({kScreenW, kScreenH});
    cam->orthographicSize = 4;
    camObj->transform().setPosition({0, 0, -10});
    game::MonoSingleton<game::SceneProperty>::Instances()->halfScreenWidth_World = 0;
    step();
  }

  engine::Input& input() { return world().service<engine::Input>(); }
  engine::Vec2 at(float x, float y) { return screenOf({x, y, 0}); }

  /// A sprite of w x h units centred on its object.
  static std::shared_ptr<engine::Sprite> square(float w, float h) {
    const int pw = int(w * 100), ph = int(h * 100);
    auto tex = engine::Texture2D::fromPremultiplied(pw, ph, std::vector<uint32_t>(size_t(pw) * ph, 0xffffffffu));
    return engine::Sprite::create(tex, engine::Vec2{0.5f, 0.5f}, 100);
  }
};

}  // namespace widgettest
