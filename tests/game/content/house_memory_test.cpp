// The shipped house drawn on a display whose pictures may hold no more GPU memory than one
// frame needs: a room left gives its pictures back, and entered again shows the very same
// pictures (made again from the disk cache) with everything where the child left it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/frames.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/svg.hpp"
#include "engine/render/texture.hpp"
#include "game/characters/Character.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/Goods.hpp"
#include "game/startup/startup_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::SceneNameType;
using testsupport::framesFor;
using testsupport::kFrame;

class HouseMemory : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    world().setFixedDelta(kFrame);
    useSceneFiles();
    engine::DisplayOptions o;
    o.headless = true;
    o.width = 480;  // small pictures: the test is about which ones are held, not their size
    o.height = 270;
    std::string error;
    display = engine::Display::create(o, &error);
    ASSERT_NE(display, nullptr) << error;
    display->setTextureBudget(1);  // nothing stays on the GPU that the last frame did not draw
    engine::Resources::instance().clearCache();
    dd()->nextSceneName = SceneNameType::Apartment;
    ASSERT_EQ(world().loadScene("Main"), "");
    drawn(framesFor(3.0) + 2);
  }
  void TearDown() override {
    StartupTest::TearDown();
    display.reset();
    engine::Resources::instance().clearCache();  // pictures made at this display's scale
    engine::setSvgRasterScale(1);
  }

  void drawn(int frames) {
    for (int i = 0; i < frames; ++i) {
      display->beginFrame();
      step();
      display->endFrame();
    }
  }
  void go(SceneNameType room, bool in) {
    dd()->LoadSceneFakeAsync(room, in);
    drawn(framesFor(3.0) + 2);
    ASSERT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, room);
  }
  GameObject* roomObject(SceneNameType room) {
    auto& rooms = game::MonoSingleton<game::MyGlobal>::Instances()->allSceneObj;
    auto it = rooms.find(room);
    return it == rooms.end() ? nullptr : it->second.get();
  }

  std::unique_ptr<engine::Display> display;
};

TEST_F(HouseMemory, ARoomLeftGivesItsPicturesBackAndEnteredAgainShowsTheSameWithEverythingInPlace) {
  go(SceneNameType::Princess_Room, true);
  GameObject* room = roomObject(SceneNameType::Princess_Room);
  ASSERT_NE(room, nullptr);

  // What the room shows and where its things and dolls are.
  struct Shown {
    const engine::Sprite* sprite;
    std::vector<uint32_t> pixels;
  };
  std::map<const engine::SpriteRenderer*, Shown> shown;
  const uint64_t lastFrame = world().time().frameCount - 1;
  for (engine::SpriteRenderer* r : room->getComponentsInChildren<engine::SpriteRenderer>()) {
    if (r->lastDrawnFrame() < lastFrame || !r->getSprite()) continue;
    auto* t = dynamic_cast<engine::Texture2D*>(r->getSprite()->texture().get());
    if (!t || !t->isReloadable()) continue;  // pictures from files only
    shown[r] = Shown{r->getSprite(), t->premultipliedPixels()};
  }
  ASSERT_GT(shown.size(), 20u) << "the room draws its furniture";
  std::map<const engine::Transform*, Vec3> places;
  for (game::Goods* g : room->getComponentsInChildren<game::Goods>(true)) places[&g->transform()] = g->transform().position();
  for (game::Character* c : room->getComponentsInChildren<game::Character>(true))
    places[&c->transform()] = c->transform().position();
  ASSERT_FALSE(places.empty());

  go(SceneNameType::Apartment, false);
  int stillHeld = 0;
  for (auto& [r, s] : shown) stillHeld += s.sprite->texture()->hasGpuCopy() ? 1 : 0;
  // Pictures the Apartment shows too (a doll's parts, the board) may stay; the room's own go.
  EXPECT_LT(stillHeld, int(shown.size()) / 4) << "the room left behind still holds its pictures";

  go(SceneNameType::Princess_Room, true);
  const uint64_t now = world().time().frameCount - 1;
  for (auto& [r, s] : shown) {
    SCOPED_TRACE(r->gameObject().name());
    ASSERT_EQ(r->getSprite(), s.sprite) << "another picture in its place";
    auto* t = static_cast<engine::Texture2D*>(r->getSprite()->texture().get());
    if (r->lastDrawnFrame() >= now) {
      EXPECT_TRUE(t->hasGpuCopy()) << "drawn, so on the GPU again";
    }
    EXPECT_TRUE(t->premultipliedPixels() == s.pixels) << "the picture came back with other pixels";
  }
  for (auto& [tf, at] : places) {
    SCOPED_TRACE(tf->gameObject().name());
    EXPECT_NEAR(tf->position().x, at.x, 1e-4f);
    EXPECT_NEAR(tf->position().y, at.y, 1e-4f);
    EXPECT_NEAR(tf->position().z, at.z, 1e-4f);
  }
  EXPECT_GT(engine::svgStats().reloads, 0) << "made again from the disk cache";
}

}  // namespace
