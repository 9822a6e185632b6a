// The promotion lists beside the big map, as shipped (no promotion server named): opening
// the map asks nothing, the lists hide themselves, and fingers where they would stand — a
// wobbling tap, a near miss, two at once — open no gate and no page. With a server named
// in the settings the same places fill (promo_test covers the filling itself).

#include <string>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/navigation/BigMap.hpp"
#include "game/navigation/BigMap_Btn.hpp"
#include "game/navigation/MyUI.hpp"
#include "game/services/MoreApp.hpp"
#include "game/services/ParentalGate.hpp"
#include "game/services/ServerData.hpp"
#include "game/navigation/map_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;

class MapPromoTest : public maptest::MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(open());
    step();  // two frames after the tap in all, as these tests were written against
  }
  bool gateOpen() {
    const game::ParentalGate* g = game::ParentalGate::TryInstance();
    return g && g->IsOpen();
  }
  // The screen centre of a piece of the map's canvas, as laid out.
  Vec2 centreOf(const std::string& path) {
    GameObject* go = world().find("BigMap/MapCanvas/" + path);
    EXPECT_NE(go, nullptr) << path;
    if (!go) return {};
    world().service<engine::UiSystem>().updateCanvases();
    return engine::screenRectOf(*go->getComponent<engine::RectTransform>()).center();
  }
  void tapWobbling(int finger, Vec2 at, Vec2 wobble) {
    input().press(finger, at);
    step();
    input().move(finger, at + wobble);
    step();
    input().release(finger, at + wobble);
    step();
  }
};

TEST_F(MapPromoTest, AsShippedTheListsBesideTheMapAskNothingAndHideThemselves) {
  ASSERT_TRUE(game::Promo().server.empty() && game::Promo().channelServer.empty()) << "shipped settings name no server";
  auto* panel = world().find("BigMap/MapCanvas/MoreApp")->getComponent<game::MoreApp>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Problem(), "no promotion server is set");
  for (const char* side : {"MoreApp/l", "MoreApp/r", "MoreApp/ChristmasSV"})
    EXPECT_FALSE(world().find(std::string("BigMap/MapCanvas/") + side)->activeSelf()) << side << " is hidden";
  EXPECT_EQ(world().find("BigMap/MapCanvas/MoreAppCount/Content")->transform().childCount(), 0)
      << "no icon places are made for the strip";
  auto* strip = world().find("BigMap/MapCanvas/MoreAppCount")->getComponent<game::MoreAppCount>();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->Problem(), "no promotion server is set");
  EXPECT_TRUE(strip->items.empty());
}

TEST_F(MapPromoTest, FingersWhereTheHiddenListsStandOpenNothing) {
  const Vec2 left = centreOf("MoreApp/l"), right = centreOf("MoreApp/r"), bottom = centreOf("MoreAppCount");
  tapWobbling(1, left, {7, -6});
  tapWobbling(1, right + Vec2{-40, 0}, {0, 0});  // a near miss, inside the screen edge
  tapWobbling(1, bottom, {-5, 4});
  // Two fingers at once, on both sides.
  input().press(1, left);
  input().press(2, right);
  step();
  input().release(1, left);
  input().release(2, right);
  step(2);
  EXPECT_FALSE(gateOpen()) << "nothing there to lead out of the game";
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(map->IsShown()) << "the map stays open under the hidden lists";
}

}  // namespace
