// Drawing order: sorting layer, then order, then distance (far first), sorting groups as
// units, and the depth rule that puts lower things in front.
#include <gtest/gtest.h>

#include <functional>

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

namespace engine {
namespace {

TEST(SortingKept, OrderIsKeptWhileNothingChangesItAndRedoneWhenSomethingDoes) {
  SortingLayers::set({"Background", "Default", "Foreground"});
  test::RenderWorld rw(RendererChoice::OpenGL);
  auto& service = rw.world.service<RenderService>();
  auto add = [&](const char* name, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* go = rw.world.createObject(name, parent);
    go->transform().setPosition(pos);
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(square(kRed));
    return r;
  };
  auto* a = add("a", {0, 0, 0});
  auto* b = add("b", {0.5f, 0, 1});
  auto* c = add("c", {-0.5f, 0, 2});
  using List = std::vector<Renderer*>;
  ASSERT_EQ(service.drawList(*rw.camera), (List{c, b, a}));  // far first
  const uint64_t sorted = service.sortCount();
  rw.frame();
  rw.frame();
  EXPECT_EQ(service.drawList(*rw.camera), (List{c, b, a}));
  // Moving across the view leaves the order alone; leaving the view only culls.
  b->transform().setPosition({0.9f, 0.3f, 1});
  EXPECT_EQ(service.drawList(*rw.camera), (List{c, b, a}));
  a->transform().setPosition({40, 0, 0});
  EXPECT_EQ(service.drawList(*rw.camera), (List{c, b}));
  a->transform().setPosition({0, 0, 0});
  EXPECT_EQ(service.drawList(*rw.camera), (List{c, b, a}));
  EXPECT_EQ(service.sortCount(), sorted) << "nothing changed the order, yet it was sorted again";

  GameObject* group = rw.world.createObject("group");
  auto* sg = group->addComponent<SortingGroup>();
  SpriteRenderer* d = nullptr;
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::function<List()> want;
  };
  const Change changes[] = {
      {"moved in depth", [&] { b->transform().setPosition({0.9f, 0.3f, 5}); }, [&] { return List{b, c, a}; }},
      {"order raised", [&] { b->sortingOrder = 2; }, [&] { return List{c, a, b}; }},
      {"layer changed", [&] { c->sortingLayerName = "Foreground"; }, [&] { return List{a, b, c}; }},
      {"switched off", [&] { b->setEnabled(false); }, [&] { return List{a, c}; }},
      {"switched on", [&] { b->setEnabled(true); }, [&] { return List{a, b, c}; }},
      {"new renderer", [&] { d = add("d", {0, 0.2f, 9}); }, [&] { return List{d, a, b, c}; }},
      {"moved into a group", [&] { d->transform().setParent(&group->transform()); }, [&] { return List{a, d, b, c}; }},
      {"group order raised", [&] { sg->sortingOrder = 5; }, [&] { return List{a, b, d, c}; }},
      {"group layer lowered", [&] { sg->sortingLayerName = "Background"; }, [&] { return List{d, a, b, c}; }},
      {"group moved in depth", [&] { sg->sortingLayerName = "Default", sg->sortingOrder = 0, group->transform().setPosition({0, 0, -3}); },
       [&] { return List{a, d, b, c}; }},
      {"destroyed", [&] { rw.world.destroy(&a->gameObject()); }, [&] { return List{d, b, c}; }},
  };
  for (const Change& ch : changes) {
    SCOPED_TRACE(ch.what);
    const uint64_t before = service.sortCount();
    ch.apply();
    rw.frame();
    EXPECT_EQ(service.drawList(*rw.camera), ch.want());
    EXPECT_GT(service.sortCount(), before);
  }
  SortingLayers::set({"Default"});
}

// The lists a camera keeps between frames (the order, the walk's arrays, the drawn list)
// must never change the picture: after each change, the frame drawn from the kept state
// equals, pixel for pixel, the frame the camera draws after it was switched off and on
// (which throws everything it kept away).
TEST(SortingKept, KeptListsDrawTheSameFrameAsAFreshCamera) {
  SortingLayers::set({"Background", "Default", "Foreground"});
  test::RenderWorld rw(RendererChoice::OpenGL);
  auto& service = rw.world.service<RenderService>();
  const Color colours[] = {kRed, kGreen, kBlue, rgba(255, 255, 0), rgba(0, 255, 255)};
  std::vector<SpriteRenderer*> rs;
  GameObject* group = rw.world.createObject("group");
  auto* sg = group->addComponent<SortingGroup>();
  for (int i = 0; i < 24; ++i) {
    GameObject* go = rw.world.createObject("s", i % 3 == 0 ? group : nullptr);
    go->transform().setPosition({-1.4f + 0.12f * float(i), 0.9f - 0.08f * float(i % 7), float(i % 5)});
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(square(colours[i % 5]));
    r->sortingOrder = i % 2;
    rs.push_back(r);
  }
  auto fresh = [&] {
    rw.camera->setEnabled(false);
    rw.camera->setEnabled(true);
    rw.frame();
    return rw.display->readPixels();
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"moved across", [&] { rs[4]->transform().setPosition({0.1f, 0.1f, 2}); }},
      {"moved in depth", [&] { rs[5]->transform().setPosition({-0.8f, 0.5f, -3}); }},
      {"order raised", [&] { rs[6]->sortingOrder = 7; }},
      {"layer changed", [&] { rs[7]->sortingLayerName = "Background"; }},
      {"switched off", [&] { rs[8]->setEnabled(false); }},
      {"object hidden", [&] { rs[9]->gameObject().setActive(false); }},
      {"faded out", [&] { rs[10]->color.a = 0; }},
      {"left the view", [&] { rs[11]->transform().setPosition({30, 0, 0}); }},
      {"group raised", [&] { sg->sortingOrder = 3; }},
      {"moved out of the group", [&] { rs[0]->transform().setParent(nullptr); }},
      {"destroyed", [&] { rw.world.destroy(&rs[12]->gameObject()); }},
      {"sibling moved first", [&] { rs[3]->transform().setAsFirstSibling(); }},
  };
  for (const Change& ch : changes) {
    SCOPED_TRACE(ch.what);
    ch.apply();
    rw.frame();
    rw.frame();  // the second frame is drawn from what the first one kept
    const Image kept = rw.display->readPixels();
    const uint64_t sorts = service.sortCount();
    const Image again = fresh();
    EXPECT_GT(service.sortCount(), sorts) << "the fresh frame was not drawn afresh";
    ASSERT_EQ(kept.width, again.width);
    size_t differing = 0;
    for (size_t i = 0; i < kept.pixels.size(); ++i) differing += kept.pixels[i] != again.pixels[i];
    EXPECT_EQ(differing, 0u);
  }
  SortingLayers::set({"Default"});
}

}  // namespace
}  // namespace engine
