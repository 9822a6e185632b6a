// Drawing order: sorting layer, then order, then distance (far first), sorting groups as
// units, and the depth rule that puts lower things in front.
#include <gtest/gtest.h>

#include "engine/render/render_service.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sorting_layers.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

// Three colours of 1 x 1 unit squares made in code, so that the pixel on top names the winner.
std::shared_ptr<Sprite> square(Color c) {
  auto t = std::make_shared<Texture2D>(10, 10, c);
  return Sprite::create(t, {0.5f, 0.5f}, 10.f, "square");
}

const Color kRed = rgba(255, 0, 0), kGreen = rgba(0, 255, 0), kBlue = rgba(0, 0, 255);

class SortingTest : public test::BackendTest {
 protected:
  void SetUp() override { SortingLayers::set({"Background", "Default", "Foreground"}); }
  void TearDown() override { SortingLayers::set({"Default"}); }

  SpriteRenderer* add(test::RenderWorld& rw, Color c, Vec3 pos, GameObject* parent = nullptr, const char* name = "s") {
    GameObject* go = rw.world.createObject(name, parent);
    go->transform().setPosition(pos);
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(square(c));
    return r;
  }
  std::vector<Renderer*> order(test::RenderWorld& rw) { return rw.world.service<RenderService>().drawList(*rw.camera); }
};
DH_BACKENDS(SortingTest);

TEST_P(SortingTest, LayerBeatsOrderAndOrderBeatsDistance) {
  test::RenderWorld rw(GetParam());
  auto* bgHigh = add(rw, kRed, {0, 0, 0});
  bgHigh->sortingLayerName = "Background";
  bgHigh->sortingOrder = 1000;
  auto* fgLow = add(rw, kGreen, {0, 0, 5});  // far behind, low order: its layer still wins
  fgLow->sortingLayerName = "Foreground";
  fgLow->sortingOrder = -5;
  auto* mid = add(rw, kBlue, {0, 0, -5});
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{bgHigh, mid, fgLow}));
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, kGreen, 0));
  // Inside one layer the order decides even against distance.
  fgLow->sortingLayerName = "Default";
  fgLow->sortingOrder = 1;
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{bgHigh, mid, fgLow}));
  fgLow->sortingOrder = 0;  // now equal: the farther one (z 5) goes first
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{bgHigh, fgLow, mid}));
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, kBlue, 0));
}

TEST_P(SortingTest, WithZEqualToYLowerThingsAreInFront) {
  test::RenderWorld rw(GetParam());
  // Two overlapping squares at the same order, z = y: the lower one covers the higher one.
  auto* high = add(rw, kRed, {0, 0.4f, 0.4f});
  auto* low = add(rw, kGreen, {0, 0, 0});
  (void)high;
  (void)low;
  rw.frame();
  // Overlap is y -0.1..0.5 world (screen y 85..115 px): green on top.
  EXPECT_TRUE(rw.at(160, 100, kGreen, 0));
  EXPECT_TRUE(rw.at(160, 125, kRed, 0));  // red shows only above the green square
  // Swap heights: the other way round.
  high->transform().setPosition({0, -0.4f, -0.4f});
  rw.frame();
  EXPECT_TRUE(rw.at(160, 80, kRed, 0));
}

TEST_P(SortingTest, SortingGroupSortsItsSubtreeAsOneUnit) {
  test::RenderWorld rw(GetParam());
  // Group at order 1 whose children have high orders; a loose sprite at order 10 still
  // covers the whole group.
  GameObject* groupGo = rw.world.createObject("group");
  auto* group = groupGo->addComponent<SortingGroup>();
  group->sortingOrder = 1;
  auto* back = add(rw, kRed, {0, 0, 0}, groupGo, "back");
  back->sortingOrder = 50;
  auto* front = add(rw, kBlue, {0.4f, 0, 0}, groupGo, "front");
  front->sortingOrder = 100;
  auto* loose = add(rw, kGreen, {-0.4f, 0, 0});
  loose->sortingOrder = 10;
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{back, front, loose}));
  rw.frame();
  EXPECT_TRUE(rw.at(160 - 15, 90, kGreen, 0));  // loose over back
  EXPECT_TRUE(rw.at(160 + 15, 90, kBlue, 0));   // inside the group, 100 over 50
  // Without the group the child orders compete with the loose sprite directly.
  group->setEnabled(false);
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{loose, back, front}));
  rw.frame();
  EXPECT_TRUE(rw.at(160 - 15, 90, kRed, 0));
  // Lifting the group's order above the loose sprite puts the whole unit in front.
  group->setEnabled(true);
  group->sortingOrder = 11;
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{loose, back, front}));
}

TEST_P(SortingTest, GroupsNestAndSortByTheirOwnDistance) {
  test::RenderWorld rw(GetParam());
  // Two groups at the same order: the nearer group (lower z) is drawn in front as a whole,
  // even though its child is far behind the other group's child.
  GameObject* nearGo = rw.world.createObject("near");
  nearGo->transform().setPosition({0, 0, -1});
  nearGo->addComponent<SortingGroup>();
  GameObject* farGo = rw.world.createObject("far");
  farGo->transform().setPosition({0, 0, 1});
  farGo->addComponent<SortingGroup>();
  auto* nearChild = add(rw, kRed, {0, 0, 50}, nearGo);
  auto* farChild = add(rw, kGreen, {0, 0, -5}, farGo);
  // A nested group inside the far group, ordered below its sibling.
  GameObject* inner = rw.world.createObject("inner", farGo);
  inner->addComponent<SortingGroup>()->sortingOrder = -1;
  auto* innerChild = add(rw, kBlue, {0, 0, -9}, inner);
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{innerChild, farChild, nearChild}));
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, kRed, 0));
}

TEST_P(SortingTest, TiesKeepSceneOrderAndUnknownLayersSortAsDefault) {
  test::RenderWorld rw(GetParam());
  auto* a = add(rw, kRed, {0, 0, 0}, nullptr, "a");
  auto* b = add(rw, kGreen, {0, 0, 0}, nullptr, "b");
  auto* c = add(rw, kBlue, {0, 0, 0}, &a->gameObject(), "c");  // child of a: after a, before b
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{a, c, b}));
  b->transform().setSiblingIndex(0);
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{b, a, c}));
  a->sortingLayerName = "NoSuchLayer";
  EXPECT_EQ(SortingLayers::value("NoSuchLayer"), SortingLayers::value("Default"));
  EXPECT_EQ(order(rw), (std::vector<Renderer*>{b, a, c}));
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, kBlue, 0));
}

TEST(SortingLayersList, DefaultIsAlwaysThere) {
  SortingLayers::set({"Back", "Front"});
  EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Default", "Back", "Front"}));
  EXPECT_LT(SortingLayers::value("Default"), SortingLayers::value("Back"));
  SortingLayers::set({"Default"});
}

}  // namespace
}  // namespace engine
