// The big map as shipped (its template from the assets) in the touch tests' house: the map
// button only in the Apartment, opening and closing with the main camera parked and put back,
// scrolling with a glide, the endless sea, and taps on games and signs, each way out behind
// the parental gate, tried with wobbling, near-missing and doubled fingers.
#include <cmath>
#include <string>

#include "engine/data/scene_file.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/interaction/MoveCam.hpp"
#include "game/navigation/BigMap.hpp"
#include "game/navigation/BigMap_Btn.hpp"
#include "game/navigation/MapItem.hpp"
#include "game/navigation/MyUI.hpp"
#include "game/services/GetHighPraise.hpp"
#include "game/touch/touch_fixture.hpp"
#include "game/navigation/map_fixture.hpp"
#include "support/gate_answer.hpp"

namespace maptest {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class MapTest : public MapFixture {
 protected:
  /// Where a map piece is on the screen, through the map's camera.
  Vec2 onMap(const std::string& piece, Vec2 offset = {}) {
    GameObject* go = world().find("BigMap/" + piece);
    EXPECT_NE(go, nullptr) << piece;
    if (!go) return {};
    const Vec3 p = go->transform().position();
    const Vec3 s = view()->getComponent<engine::Camera>()->worldToScreenPoint({p.x, p.y, 0});
    return {s.x + offset.x, s.y + offset.y};
  }
  /// Makes a game downloadable, with a package in the catalogue.
  void downloadable(const std::string& key, const std::string& package) {
    world().find("BigMap/Game_" + key)->getComponent<game::MapItem>()->isDownload = true;
    packages[key] = package;
    auto copy = packages;
    game::BigMap::SetCatalogue([copy](const std::string& k) -> std::optional<std::string> {
      auto it = copy.find(k);
      if (it == copy.end()) return std::nullopt;
      return it->second;
    });
  }
  bool gateOpen() {
    const game::ParentalGate* g = game::ParentalGate::TryInstance();
    return g && g->IsOpen();
  }
  bool answer(int offset = 0) {
    return testsupport::answerGate(world(), [this] { step(); }, offset);
  }
  /// A finger's drag along screen points, one point a frame, then lifted at the last one.
  void drag(int finger, std::initializer_list<Vec2> points) {
    auto it = points.begin();
    input().press(finger, *it);
    step();
    for (++it; it != points.end(); ++it) {
      input().move(finger, *it);
      step();
    }
    input().release(finger, *(points.end() - 1));
    step();
  }

  std::map<std::string, std::string> packages;
};

// ---------------------------------------------------------------------------- button, open, close

TEST_F(MapTest, TheMapButtonShowsOnlyInTheApartmentAndTheMapOpensOnlyThere) {
  EXPECT_TRUE(mapButton()->activeSelf());
  game::MonoSingleton<game::DontDestory>::Instances()->LoadSceneFakeAsync(game::SceneNameType::Ocean_Room, true);
  step(touchtest::framesFor(3.2));
  ASSERT_EQ(global->ActiveScene_Enum, game::SceneNameType::Ocean_Room);
  EXPECT_FALSE(mapButton()->activeSelf());
  map->ShowBigMap();  // however it is asked for
  step();
  EXPECT_FALSE(map->IsShown());
  game::MonoSingleton<game::DontDestory>::Instances()->LoadSceneFakeAsync(game::SceneNameType::Apartment, false);
  step(touchtest::framesFor(3.2));
  EXPECT_TRUE(mapButton()->activeSelf());
}

TEST_F(MapTest, OpeningParksTheMainCameraAndTheBackSignPutsItBack) {
  setCamX(5);
  // UI that rides on the main camera (the board's button) is put away while the map shows.
  GameObject* boardUi = world().createObject("BoardCanvas");
  auto* boardCanvas = boardUi->addComponent<engine::Canvas>();
  boardCanvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  boardCanvas->worldCamera = engine::Handle<engine::Camera>(cam);
  // So is a screen layer under the map's own (the room's darkness at night); one above it stays.
  auto* dark = world().createObject("DarkCanvas")->addComponent<engine::Canvas>();
  dark->sortingOrder = 50;
  auto* above = world().createObject("AboveCanvas")->addComponent<engine::Canvas>();
  above->sortingOrder = 30000;
  step();
  const Vec3 before = camObj->transform().position();
  open();
  EXPECT_FALSE(boardCanvas->enabled());
  EXPECT_FALSE(dark->enabled());
  EXPECT_TRUE(above->enabled());
  EXPECT_EQ(camObj->transform().position(), (Vec3{0, 0, 100}));
  EXPECT_EQ(map->mainCamPos, before);
  EXPECT_FALSE(moveCam()->canUse) << "the room's scroller keeps still while the map is up";
  // A swipe over the map moves the map only.
  drag(1, {ref(3), ref(1), ref(-1)});
  step(30);
  EXPECT_EQ(camObj->transform().position(), (Vec3{0, 0, 100}));
  tap(onMap("BM_Back"));
  EXPECT_FALSE(map->IsShown());
  EXPECT_EQ(camObj->transform().position(), before);
  EXPECT_TRUE(moveCam()->canUse);
  EXPECT_TRUE(boardCanvas->enabled());
  EXPECT_TRUE(dark->enabled());
  // And the panel's own back button does the same.
  open();
  map->back_Btn->onClick.invoke();
  step();
  EXPECT_FALSE(map->IsShown());
  EXPECT_EQ(camObj->transform().position(), before);
}

// ---------------------------------------------------------------------------- scroll, glide, wrap

TEST_F(MapTest, ASwipeScrollsOneToOneAndGlidesFiveLastStepsOnOverPoint3SecondsAUnit) {
  open();
  const float x0 = viewX();
  // Start on the open sea below the games; the last frame moves 0.4 units left.
  input().press(1, ref(3, -3.5f));
  step();
  input().move(1, ref(2, -3.5f));
  step();
  EXPECT_NEAR(viewX(), x0 + 1, 1e-4f) << "the map follows the finger one to one";
  input().move(1, ref(1.6f, -3.5f));
  step();
  input().release(1, ref(1.6f, -3.5f));
  step();
  EXPECT_NEAR(map->disBetweenFrame, 0.4f, 1e-4f);
  step(touchtest::framesFor(0.06) - 1);
  const float mid = viewX();
  EXPECT_GT(mid, x0 + 1.4f + 0.1f);
  EXPECT_LT(mid, x0 + 1.4f + 2.f - 0.01f);
  step(touchtest::framesFor(0.1));
  EXPECT_NEAR(viewX(), x0 + 1.4f + 2.f, 1e-3f) << "2 units further, the way the drag moved it";
  // A finger that stopped before lifting does not glide.
  const float x1 = viewX();
  drag(1, {ref(0, -3.5f), ref(-1, -3.5f), ref(-1, -3.5f)});
  step(20);
  EXPECT_NEAR(viewX(), x1 + 1, 1e-4f);
  // A new touch stops a running glide where it is.
  drag(1, {ref(2, -3.5f), ref(0, -3.5f)});
  step(2);
  input().press(1, ref(0, -3.5f));
  step();
  const float caught = viewX();
  step(20);
  EXPECT_NEAR(viewX(), caught, 1e-4f);
  input().release(1, ref(0, -3.5f));
  step();
}

TEST_F(MapTest, TheSeaNeverEndsEitherWay) {
  open();
  auto covered = [&] {
    // Every tile stays within 50 units of the view, and together they cover what it shows.
    const float x = viewX();
    const float half = view()->getComponent<engine::Camera>()->orthographicSize * 16.f / 9.f;
    std::vector<std::pair<float, float>> spans;
    for (int i = 0; i < 4; ++i) {
      const float tx = world().find("BigMap/Bg_" + std::to_string(i))->transform().position().x;
      if (std::fabs(tx - x) > 50.f) return false;
      spans.push_back({tx - 11.7f, tx + 11.7f});
    }
    std::sort(spans.begin(), spans.end());
    float reach = x - half;
    for (auto [a, b] : spans)
      if (a <= reach + 1e-3f && b > reach) reach = b;
    return reach >= x + half;
  };
  for (int i = 0; i < 12; ++i) {  // 12 swipes of 6 units to the right
    drag(1, {ref(3, -3.5f), ref(1, -3.5f), ref(-1, -3.5f), ref(-3, -3.5f), ref(-3, -3.5f)});
    ASSERT_TRUE(covered()) << "after swipe " << i << " at x " << viewX();
  }
  EXPECT_GT(viewX(), 70.f);
  // Far to the right, a tile left behind by more than 50 units comes back 93.6 further on.
  GameObject* tile = world().find("BigMap/Bg_0");
  const float before = tile->transform().position().x;
  view()->transform().setPosition({before + 50.5f, view()->transform().position().y, -30});
  step();
  EXPECT_NEAR(tile->transform().position().x, before + 93.6f, 1e-3f);
  EXPECT_EQ(tile->transform().position().z, 0.f);
  for (int i = 0; i < 30; ++i) {  // and back far to the left
    drag(1, {ref(-3, -3.5f), ref(-1, -3.5f), ref(1, -3.5f), ref(3, -3.5f), ref(3, -3.5f)});
    ASSERT_TRUE(covered()) << "after swipe back " << i << " at x " << viewX();
  }
  EXPECT_LT(viewX(), -50.f);
}

TEST_F(MapTest, TwoFingersOnTheMapScrollItOnceNotTwiceAsFast) {
  open();
  const float x0 = viewX();
  input().press(1, ref(3, -3.5f));
  input().press(2, ref(3, -2.5f));
  step();
  input().move(1, ref(1, -3.5f));
  input().move(2, ref(1, -2.5f));
  step();
  EXPECT_NEAR(viewX(), x0 + 2, 1e-4f);
  // The first finger lifts (it moved 2 units in its last frame: a glide of 10 over 0.6 s);
  // the one still down does not take over and move the map.
  input().release(1, ref(1, -3.5f));
  step(touchtest::framesFor(0.7));
  EXPECT_NEAR(viewX(), x0 + 2 + 10, 1e-3f);
  input().move(2, ref(-2, -2.5f));
  step();
  input().release(2, ref(-2, -2.5f));
  step(touchtest::framesFor(0.7));
  EXPECT_NEAR(viewX(), x0 + 2 + 10, 1e-3f);
}

// ---------------------------------------------------------------------------- taps

TEST_F(MapTest, AGameComingSoonOpensNothingAndAsksNoGrownUp) {
  open();
  tap(onMap("Game_Hospital"));
  EXPECT_FALSE(gateOpen());
  // Marked downloadable on the map, but the shipped app table has no store id for it yet.
  world().find("BigMap/Game_School")->getComponent<game::MapItem>()->isDownload = true;
  tap(onMap("Game_School"));
  EXPECT_FALSE(gateOpen());
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(map->IsShown());
}

TEST_F(MapTest, ADownloadableGameOpensItsStorePageOnlyPastTheGate) {
  downloadable("School", "com.example.school");
  open();
  tap(onMap("Game_School"));
  ASSERT_TRUE(gateOpen());
  ASSERT_TRUE(answer(1)) << "a wrong answer";
  EXPECT_FALSE(gateOpen());
  EXPECT_TRUE(opened.empty());
  tap(onMap("Game_School"));
  ASSERT_TRUE(gateOpen());
  ASSERT_TRUE(answer());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "market://details?id=com.example.school");
  EXPECT_TRUE(map->IsShown()) << "the gate's keys over the map tapped nothing on it";
}

TEST_F(MapTest, AWobblingTapIsATapButADragThatStartedOnAGameOpensNothing) {
  downloadable("School", "com.example.school");
  open();
  // A drag that starts on the game and ends on it again.
  const float x0 = viewX();
  drag(1, {onMap("Game_School"), onMap("Game_School", {120, 0}), onMap("Game_School")});
  EXPECT_FALSE(gateOpen());
  // Back where it was, and a tap that wobbles a few pixels on the way.
  view()->transform().setPosition({x0, view()->transform().position().y, -30});
  step();
  drag(1, {onMap("Game_School"), onMap("Game_School", {6, -5}), onMap("Game_School", {-4, 3})});
  EXPECT_TRUE(gateOpen());
  ASSERT_TRUE(answer());
  EXPECT_EQ(opened.size(), 1u);
  // A near miss: on the sea just beside the island's box.
  opened.clear();
  const float perUnit = touchtest::kScreenH / (2 * 5.4f);  // the map camera's pixels to a unit
  tap(onMap("Game_School", {-2.6f * perUnit, 0}));  // its box reaches 2.3 units out
  EXPECT_FALSE(gateOpen());
  tap(onMap("Game_School", {-2.1f * perUnit, 0}));  // just inside
  EXPECT_TRUE(gateOpen());
}

TEST_F(MapTest, TwoFingersOnTwoGamesAskTheGateOnceForTheFirst) {
  downloadable("School", "com.example.school");
  downloadable("Hospital", "com.example.hospital");
  open();
  input().press(1, onMap("Game_Hospital"));
  input().press(2, onMap("Game_School"));
  step();
  input().release(2, onMap("Game_School"));
  input().release(1, onMap("Game_Hospital"));
  step(2);
  ASSERT_TRUE(gateOpen());
  ASSERT_TRUE(answer());
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.example.hospital"}));
  EXPECT_FALSE(gateOpen());
}

TEST_F(MapTest, TheRatingSignOffersTheRatingPromptPastTheGate) {
  open();
  tap(onMap("BM_HaoPing"));
  ASSERT_TRUE(gateOpen());
  ASSERT_TRUE(answer(2));
  EXPECT_EQ(game::GetHighPraise::OfferCount(), 0);
  tap(onMap("BM_HaoPing"));
  ASSERT_TRUE(answer());
  EXPECT_EQ(game::GetHighPraise::OfferCount(), 1);
}

TEST_F(MapTest, LabelsShowTheChinesePicturesInChineseAndTheirOwnOtherwise) {
  open();
  step();
  auto label = [&](const std::string& key) {
    return world().find("BigMap/Game_" + key + "/Float/Label")->getComponent<engine::SpriteRenderer>()->getSprite();
  };
  engine::Sprite* own = label("Hospital");
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, map->comingSoon_SprZh.get());
  game::DontDestory::SetLanguageChoice("zh");
  EXPECT_EQ(label("Hospital"), map->comingSoon_SprZh.get());
  game::DontDestory::SetLanguageChoice("");
  EXPECT_EQ(label("Hospital"), own);
}

}  // namespace
}  // namespace maptest
