// Sprite renderers: placement by pivot and transform, flips, tint and alpha, bounds, bad
// sprites, and fields set from a scene file.
#include <gtest/gtest.h>

#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/svg.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

const Color kRendererBlue = rgba(0, 0, 255), kYellow = rgba(255, 255, 0);

class SpriteRendererTest : public test::BackendTest {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    setSvgRasterScale(1);
  }
};
DH_BACKENDS(SpriteRendererTest);

TEST_P(SpriteRendererTest, PlacedByPivotAndFlippedAboutIt) {
  test::RenderWorld rw(GetParam());
  // two_tone is 2 x 1 units: blue left half, yellow right half, pivot at its centre.
  auto* r = rw.sprite("Art/two_tone", {0, 0, 0});
  rw.frame();
  EXPECT_TRUE(rw.at(160 - 25, 90, kRendererBlue, 0));
  EXPECT_TRUE(rw.at(160 + 25, 90, kYellow, 0));
  EXPECT_TRUE(rw.at(160 + 55, 90, Color::black(), 0));  // 1 unit = 50 px right edge
  EXPECT_TRUE(rw.at(160, 90 + 30, Color::black(), 0));
  r->flipX = true;
  rw.frame();
  EXPECT_TRUE(rw.at(160 - 25, 90, kYellow, 0));
  EXPECT_TRUE(rw.at(160 + 25, 90, kRendererBlue, 0));
  // Feet: pivot at the bottom centre, 2 x 4 units at 50 px per unit in its side file.
  r->gameObject().setActive(false);
  auto* feet = rw.sprite("Art/feet", {0, -1.5f, 0});
  feet->gameObject().transform().setLocalScale({0.25f, 0.25f, 1});  // 0.5 x 1 unit: 25 x 50 px
  rw.frame();
  const Color brown = rgba(128, 64, 0);
  EXPECT_TRUE(rw.at(160, 90 - 75 + 2, brown, 0));    // just above the pivot
  EXPECT_TRUE(rw.at(160, 90 - 75 - 2, Color::black(), 0));  // below it: nothing
  EXPECT_TRUE(rw.at(160, 90 - 25 - 2, brown, 0));
  EXPECT_TRUE(rw.at(160, 90 - 25 + 2, Color::black(), 0));
  feet->flipY = true;  // mirrored about the pivot: hangs down now
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90 - 75 - 2, brown, 0));
  EXPECT_TRUE(rw.at(160, 90 - 75 + 2, Color::black(), 0));
}

TEST_P(SpriteRendererTest, RotationScaleAndParentsMoveThePicture) {
  test::RenderWorld rw(GetParam());
  GameObject* parent = rw.world.createObject("parent");
  parent->transform().setPosition({1, 0, 0});
  parent->transform().setEulerAngles({0, 0, 90});  // counter-clockwise: local +x is world +y
  auto* r = rw.sprite("Art/two_tone", {0, 0, 0}, parent);
  r->transform().setLocalPosition({0, 0, 0});
  rw.frame();
  // At world (1, 0), i.e. screen (210, 90): blue below, yellow above.
  EXPECT_TRUE(rw.at(210, 90 - 25, kRendererBlue, 1));
  EXPECT_TRUE(rw.at(210, 90 + 25, kYellow, 1));
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-4f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1.f, 1e-4f);
  // A non-uniform parent scale under a rotation shears the child: drawn as triangles.
  parent->transform().setLocalScale({2, 1, 1});
  r->transform().setLocalEulerAngles({0, 0, 45});
  rw.frame();
  Vec3 centre = rw.camera->worldToScreenPoint(r->transform().position());
  EXPECT_TRUE(rw.at(int(centre.x), int(centre.y), kRendererBlue, 200) || rw.at(int(centre.x), int(centre.y), kYellow, 200));
  EXPECT_FALSE(rw.at(int(centre.x), int(centre.y), Color::black(), 10));
}

TEST_P(SpriteRendererTest, ColourTintsAndFades) {
  test::RenderWorld rw(GetParam());
  rw.camera->backgroundColor = rgba(0, 0, 0);
  auto* r = rw.sprite("Art/red_square", {0, 0, 0});
  r->color = Color{1, 1, 1, 0.5f};
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(128, 0, 0), 2));
  r->color = Color{0.5f, 1, 1, 1};
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(128, 0, 0), 2));
  r->color = Color{1, 1, 1, 0};
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, Color::black(), 0));
  EXPECT_LT(r->lastDrawnFrame(), rw.world.time().frameCount);  // fully clear: skipped
}

TEST_P(SpriteRendererTest, BrokenArtIsAVisiblePlaceholder) {
  test::RenderWorld rw(GetParam());
  auto* r = rw.sprite("Art/broken", {0, 0, 0});
  ASSERT_TRUE(r->getSprite());
  EXPECT_TRUE(r->getSprite()->isPlaceholder());
  rw.frame();
  // One unit of magenta and white checker at the centre.
  Color c = rw.display->readPixel(160 - 20, 90 + 20);
  EXPECT_TRUE(test::colorNear(c, rgba(255, 0, 255), 2) || test::colorNear(c, rgba(255, 255, 255), 2)) << test::describe(c);
}

TEST(SpriteRendererFields, SceneFileSetsSpriteColourOrderAndLayer) {
  Resources::instance().setRoot(test::fixturesDir());
  World w;
  const std::string text = R"({"objects": [
    {"name": "Lamp", "transform": {"position": [1, 2, 2]},
     "components": [{"type": "SpriteRenderer", "enabled": false, "fields": {
        "sprite": "Art/red_square", "color": "#ff000080", "flipX": true,
        "sortingLayerName": "Foreground", "sortingOrder": 7}}]},
    {"name": "Cam", "components": [{"type": "Camera", "fields": {
        "orthographicSize": 3, "viewport": [0, 0, 0.5, 1], "depth": 2, "main": true,
        "backgroundColor": [0, 0, 1], "targetTexture": "RenderTextures/mirror.rendertexture"}}]}
  ]})";
  w.addSceneProvider([&](const std::string& name) -> std::unique_ptr<SceneBuilder> {
    return name == "T" ? makeJsonSceneBuilder("T.json", text) : nullptr;
  });
  ASSERT_EQ(w.loadScene("T"), "");
  auto* r = w.find("Lamp")->getComponent<SpriteRenderer>();
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->getSprite());
  EXPECT_EQ(r->getSprite()->name(), "red_square");
  EXPECT_NEAR(r->color.a, 128 / 255.f, 1e-4f);
  EXPECT_TRUE(r->flipX);
  EXPECT_EQ(r->sortingLayerName, "Foreground");
  EXPECT_EQ(r->sortingOrder, 7);
  EXPECT_FALSE(r->enabled());
  auto* cam = w.find("Cam")->getComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 3);
  EXPECT_EQ(cam->viewport, (Rect{0, 0, 0.5f, 1}));
  EXPECT_TRUE(cam->isMain);
  ASSERT_TRUE(cam->target());
  EXPECT_EQ(cam->target()->width(), 64);
  EXPECT_EQ(Camera::main(), cam);
  // A sprite set from code saves as its resource path, so dumps and copies can load it.
  r->setSprite(loadSprite("Art/two_tone"));
  const FieldInfo* f = r->typeInfo()->field("sprite");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->save(*r), Json("Art/two_tone"));
  // A missing sprite fails the scene load with the asset's path, as every asset field does.
  const std::string bad = R"({"objects": [{"name": "X", "components": [
    {"type": "SpriteRenderer", "fields": {"sprite": "Art/missing"}}]}]})";
  World w2;
  w2.addSceneProvider([&](const std::string& name) -> std::unique_ptr<SceneBuilder> {
    return name == "B" ? makeJsonSceneBuilder("B.json", bad) : nullptr;
  });
  std::string err = w2.loadScene("B");
  EXPECT_NE(err.find("Art/missing"), std::string::npos) << err;
}

}  // namespace
}  // namespace engine
