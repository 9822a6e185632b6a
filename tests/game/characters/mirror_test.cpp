// The mirror: a second camera's picture shown on the mirror's sprite every frame.

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/render/render_test_support.hpp"
#include "game/characters/Mirror.hpp"

namespace {

using namespace engine;

class MirrorTest : public test::BackendTest {};
DH_BACKENDS(MirrorTest);

TEST_P(MirrorTest, ShowsWhatItsCameraSeesAsOneWholeCentredSprite) {
  test::RenderWorld rw(GetParam(), 320, 180, 1.8f);
  auto rt = std::make_shared<RenderTexture>(256, 256);
  GameObject* camObj = rw.world.createObject("MirrorCam");
  camObj->transform().setPosition({40, 0, -10});
  auto* cam = camObj->addComponent<Camera>();
  cam->orthographicSize = 1.28f;
  cam->backgroundColor = test::rgba(200, 40, 120);
  cam->setTargetTexture(rt);

  GameObject* go = rw.world.createObject("Mirror");
  go->setActive(false);
  go->addComponent<SpriteRenderer>();
  auto* mirror = go->addComponent<game::Mirror>();
  mirror->renderTexture.asset = rt;
  go->setActive(true);
  for (int i = 0; i < 3; ++i) rw.frame();

  Sprite* shown = go->getComponent<SpriteRenderer>()->getSprite();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, mirror->sprite.get()) << "one sprite for the mirror's whole life";
  EXPECT_EQ(shown->rect().width, 256);
  EXPECT_EQ(shown->rect().height, 256);
  EXPECT_FLOAT_EQ(shown->pivot().x, 0.5f);
  EXPECT_FLOAT_EQ(shown->pivot().y, 0.5f);
  // The mirror, at the middle of the screen, shows the mirror camera's background.
  EXPECT_TRUE(rw.at(160, 90, test::rgba(200, 40, 120), 4));

  // What changes in front of the mirror camera shows in the next frames.
  cam->backgroundColor = test::rgba(30, 160, 60);
  for (int i = 0; i < 2; ++i) rw.frame();
  EXPECT_EQ(go->getComponent<SpriteRenderer>()->getSprite(), shown);
  EXPECT_TRUE(rw.at(160, 90, test::rgba(30, 160, 60), 4));
}

}  // namespace
