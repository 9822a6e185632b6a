// A small room built in code that uses every drawing feature at once: vector sprites on
// sorting layers, the depth rule, a sorting group, a mirror camera into a render target shown
// on a mesh, a sprite-shaped particle burst and a text label. Checked by pixels on both
// backends, and written as a screenshot.
#include <gtest/gtest.h>

#include "engine/data/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/svg.hpp"
#include "engine/render/text_renderer.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

class RoomSceneTest : public test::BackendTest {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    setSvgRasterScale(1);
    SortingLayers::set({"Background", "Default", "UI"});
  }
  void TearDown() override { SortingLayers::set({"Default"}); }
};
DH_BACKENDS(RoomSceneTest);

TEST_P(RoomSceneTest, EveryFeatureShowsInOneFrame) {
  test::TempDir tmp;
  test::RenderWorld rw(GetParam(), 640, 360, 3.6f);  // 50 px per unit, world x -6.4..6.4
  World& w = rw.world;
  rw.camera->backgroundColor = rgba(20, 20, 20);

  // Floor: a big red square on the background layer, high order: still behind everything.
  auto* floor = rw.sprite("Art/red_square", {0, -2.5f, 0}, nullptr, "Floor");
  floor->transform().setLocalScale({12, 2, 1});
  floor->sortingLayerName = "Background";
  floor->sortingOrder = 999;

  // Two "characters" standing with z = y: the lower one is in front.
  auto* back = rw.sprite("Art/feet", {-4, -2.3f, -2.3f}, nullptr, "Back");   // 2 x 4 units, pivot at its feet
  back->transform().setLocalScale({0.5f, 0.5f, 1});                      // 1 x 2 units
  auto* front = rw.sprite("Art/two_tone", {-4, -2.5f, -2.5f}, nullptr, "Front");  // blue | yellow, 2 x 1

  // A shelf as a sorting group at order 5: its parts stay together above loose order-3 art.
  GameObject* shelf = w.createObject("Shelf");
  shelf->transform().setPosition({0, 0, 0});
  shelf->addComponent<SortingGroup>()->sortingOrder = 5;
  auto* board = rw.sprite("Art/two_tone", {0, 0, 0}, shelf, "Board");
  board->sortingOrder = -100;
  auto* loose = rw.sprite("Art/red_square", {0.9f, 0, 0}, nullptr, "Loose");
  loose->sortingOrder = 3;

  // Mirror: a second camera looks at a green square far away and draws into a target that
  // a mesh quad shows on the wall.
  auto target = std::make_shared<RenderTexture>(100, 100);
  GameObject* mirrorCamGo = w.createObject("MirrorCam");
  mirrorCamGo->transform().setPosition({50, 0, -10});
  auto* mirrorCam = mirrorCamGo->addComponent<Camera>();
  mirrorCam->orthographicSize = 1;
  mirrorCam->backgroundColor = rgba(0, 0, 120);
  mirrorCam->setTargetTexture(target);
  auto greenTex = std::make_shared<Texture2D>(10, 10, rgba(0, 255, 0));
  GameObject* seen = w.createObject("Seen");
  seen->transform().setPosition({50, 0, 0});
  seen->addComponent<SpriteRenderer>()->setSprite(Sprite::create(greenTex, {0.5f, 0.5f}, 10.f));  // 1 x 1 unit
  GameObject* wall = w.createObject("MirrorOnWall");
  wall->transform().setPosition({4, 1.5f, 0});
  auto* mesh = wall->addComponent<MeshRenderer>();
  mesh->setMesh(Mesh::quad(2, 2));
  mesh->setTexture(target);

  // A star-shaped burst above the right side, drawn in yellow-white on top.
  GameObject* burstGo = w.createObject("Burst");
  burstGo->transform().setPosition({4, -1.5f, 0});
  auto* ps = burstGo->addComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->bursts = {{0, 400}};
  ps->looping = false;
  ps->startSpeed = {0, 0};
  ps->startLifetime = {5, 5};
  ps->startSize = {0.08f, 0.08f};
  ps->startColor = rgba(255, 255, 255);
  ps->sortingOrder = 50;
  ps->setShapeSprite(loadSprite("Art/star"));
  ps->transform().setLocalScale({2, 2, 1});

  // A label on the UI layer.
  GameObject* label = w.createObject("Label");
  label->transform().setPosition({0, 2.8f, 0});
  auto* text = label->addComponent<TextRenderer>();
  text->text = "好 Hello";
  text->fontSize = 40;
  text->pixelsPerUnit = 50;
  text->color = rgba(255, 0, 255);
  text->sortingLayerName = "UI";

  rw.frame();
  auto px = [&](Vec3 world) {
    Vec3 s = rw.camera->worldToScreenPoint(world);
    return rw.display->readPixel(int(s.x), int(s.y));
  };
  // Floor behind the characters, in front of the background colour.
  EXPECT_TRUE(test::colorNear(px({5.5f, -3.2f, 0}), rgba(255, 0, 0), 0));
  // Front character (blue half at x -4.5) covers the back one where they overlap.
  EXPECT_TRUE(test::colorNear(px({-4.2f, -2.15f, 0}), rgba(0, 0, 255), 1));
  EXPECT_TRUE(test::colorNear(px({-4, -0.5f, 0}), rgba(128, 64, 0), 1));  // the back one shows above
  // Inside the shelf group the board (order -100) is still in front of the loose square (3).
  EXPECT_TRUE(test::colorNear(px({0.7f, 0, 0}), rgba(255, 255, 0), 1));
  EXPECT_TRUE(test::colorNear(px({1.2f, 0, 0}), rgba(255, 0, 0), 1));  // loose one, outside the board
  // The mirror shows the far green square in the middle and the mirror camera's blue around.
  EXPECT_TRUE(test::colorNear(px({4, 1.5f, 0}), rgba(0, 255, 0), 2));
  EXPECT_TRUE(test::colorNear(px({4.8f, 2.3f, 0}), rgba(0, 0, 120), 2));
  // Particles: white specks inside the star's outline, none far outside it.
  int specks = 0;
  Image img = rw.display->readPixels();
  Vec3 c = rw.camera->worldToScreenPoint({4, -1.5f, 0});
  for (int y = int(c.y) - 55; y <= int(c.y) + 55; ++y)
    for (int x = int(c.x) - 55; x <= int(c.x) + 55; ++x) {
      Color p = test::imagePixel(img, x, y);
      if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f) ++specks;
    }
  EXPECT_GT(specks, 100);
  EXPECT_TRUE(test::colorNear(px({4, -1.5f + 1.2f, 0}), rgba(20, 20, 20), 0));  // above the star
  // The label: magenta ink near the top centre.
  int magenta = 0;
  Vec3 lc = rw.camera->worldToScreenPoint({0, 2.8f, 0});
  for (int y = int(lc.y) - 25; y <= int(lc.y) + 25; ++y)
    for (int x = int(lc.x) - 80; x <= int(lc.x) + 80; ++x) {
      Color p = test::imagePixel(img, x, y);
      if (p.r > 0.8f && p.b > 0.8f && p.g < 0.3f) ++magenta;
    }
  EXPECT_GT(magenta, 50);

  std::string err;
  ASSERT_TRUE(rw.display->screenshot(tmp.sub("room.png"), &err)) << err;
  if (const char* keep = std::getenv("DH_KEEP_SCREENSHOT")) rw.display->screenshot(std::string(keep) + "/room-" + test::backendName(GetParam()) + ".png");
  Image shot = loadImageFile(tmp.sub("room.png"), &err);
  ASSERT_EQ(shot.width, 640) << err;
  EXPECT_EQ(shot.pixels, img.pixels);
  EXPECT_EQ(rw.display->stats().cameras, 2);
  (void)back;
  (void)front;
  (void)board;
}

}  // namespace
}  // namespace engine
