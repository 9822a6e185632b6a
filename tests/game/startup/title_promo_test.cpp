// The promotion row and the game button of the title screen, and the version check of the
// house, as shipped (no server named): nothing is asked, the row's slots and the button are
// not shown, and fingers where they would stand open no gate and no page. The house's
// version checker removes itself without a request.

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/services/MyGameAdress.hpp"
#include "game/services/MyMoreApp.hpp"
#include "game/services/MyVersionChecker.hpp"
#include "game/services/ParentalGate.hpp"
#include "startup_fixture.hpp"

namespace startuptest {
namespace {

class TitlePromo : public StartupTest {
 protected:
  // The title as a child meets it: the privacy card agreed, the intro over.
  void toTitle() {
    useSceneFiles();
    ASSERT_EQ(world().loadScene("Start"), "");
    step();
    engine::GameObject* agree = world().find("PrivacyScreen/Card/Panel/Consent/Agree");
    if (agree && agree->activeInHierarchy()) agree->getComponent<engine::Button>()->click();
    engine::GameObject* canvas = world().find("TitleCanvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_GT(stepUntil([&] { return canvas->activeSelf(); }, frames(12)), 0) << "the title never showed";
    step(2);
  }
  bool gateOpen() {
    const game::ParentalGate* g = game::ParentalGate::TryInstance();
    return g && g->IsOpen();
  }
  engine::Vec2 centreOf(const std::string& path) {
    engine::GameObject* go = world().find(path);
    EXPECT_NE(go, nullptr) << path;
    if (!go) return {};
    world().service<engine::UiSystem>().updateCanvases();
    return engine::screenRectOf(*go->getComponent<engine::RectTransform>()).center();
  }
};

TEST_F(TitlePromo, AsShippedTheRowAndTheGameButtonShowNothingAndAskNothing) {
  toTitle();
  auto* row = world().find("TitleCanvas/MoreApps")->getComponent<game::MyMoreApp>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Problem(), "no promotion server is set");
  ASSERT_FALSE(row->Slots().empty()) << "the row took its slots from the scene";
  for (const auto& slot : row->Slots()) {
    ASSERT_NE(slot.get(), nullptr);
    EXPECT_FALSE(slot->gameObject().activeSelf()) << slot->gameObject().path() << ": no empty frame to tap";
  }
  // Only one of the two rows is in use: the other is put away.
  const bool pad = row->IsPad;
  EXPECT_NE(world().find("TitleCanvas/MoreApps/phone")->activeSelf(), pad);
  EXPECT_EQ(world().find("TitleCanvas/MoreApps/pad")->activeSelf(), pad);
  EXPECT_FALSE(world().find("TitleCanvas/MoreGame_Btn")->activeSelf()) << "its game is coming soon";
}

TEST_F(TitlePromo, FingersWhereTheHiddenRowStandsOpenNothing) {
  toTitle();
  const engine::Vec2 row = centreOf(std::string("TitleCanvas/MoreApps/") + "phone");
  engine::Input& input = world().service<engine::Input>();
  // A wobbling tap, a near miss beside the row, two fingers at once.
  input.press(1, row);
  step();
  input.move(1, row + engine::Vec2{8, -6});
  step();
  input.release(1, row + engine::Vec2{8, -6});
  step();
  tap(row + engine::Vec2{0, -90});
  input.press(1, row + engine::Vec2{-60, 0});
  input.press(2, row + engine::Vec2{60, 0});
  step();
  input.release(1, row + engine::Vec2{-60, 0});
  input.release(2, row + engine::Vec2{60, 0});
  step(2);
  EXPECT_FALSE(gateOpen());
  EXPECT_TRUE(opened.empty());
}

TEST_F(TitlePromo, AGameButtonWithAPublishedGameShowsAndLeadsThroughTheGate) {
  game::MyGameAdress::SetTable({{"Hospital", game::MySystem{"", "com.maker.hospital"}}});
  toTitle();
  engine::GameObject* button = world().find("TitleCanvas/MoreGame_Btn");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->activeInHierarchy()) << "a game a publisher has filled in is shown";
  button->getComponent<engine::Button>()->click();
  step();
  EXPECT_TRUE(gateOpen());
  EXPECT_TRUE(opened.empty()) << "not before the gate";
  game::MyGameAdress::Reset();
}

TEST_F(TitlePromo, TheHousesVersionCheckerRemovesItselfWithoutARequest) {
  ASSERT_TRUE(game::MyVersionChecker::LookupUrl().empty()) << "shipped settings name no lookup server";
  game::MyVersionChecker::ResetRun();
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Main"), "");
  step(2);
  EXPECT_EQ(world().find("VersionChecker"), nullptr) << "nothing to ask: the checker is gone";
  game::MyVersionChecker::ResetRun();
}

}  // namespace
}  // namespace startuptest
