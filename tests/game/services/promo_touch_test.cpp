// The promotion row under a child's fingers, through the real input and UI: a wobbly tap on
// an icon asks the parental gate, a near miss between two icons asks nothing, two fingers on
// two icons ask one gate and open one store page, and nothing opens without the answer.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/MyGameAdress.hpp"
#include "game/services/MyMoreApp.hpp"
#include "game/services/MyVersionChecker.hpp"
#include "game/services/ParentalGate.hpp"
#include "game/services/ServerData.hpp"
#include "support/gate_answer.hpp"
#include "support/recording_platform.hpp"
#include "support/promo_server.hpp"

namespace game {
namespace {

constexpr float kSlot = 200;      // each slot is 200 x 200 pixels
constexpr float kSpacing = 260;   // centre to centre: 60 pixels of gap between slots

// Puts a row of three icons in the middle of a 1920 x 1080 screen, feeds it from a test server and
// records launches instead of opening them. The tests aim in screen pixels, so the sizes here, in
// buildRow() and in centre() must change together.
class PromoTouch : public frametest::FrameTest {
 protected:
  void SetUp() override {
    platform_.install("en");
    engine::platform::current().setScreenSize(1920, 1080);
    DontDestory::ResetProcessState();
    FrameTest::SetUp();
    // A copy taken before the server address is overwritten; TearDown() writes it back so that
    // later tests find the settings as they were.
    saved_ = Promo();
    ASSERT_TRUE(server.start());
    Promo().server = server.base();
    // The UI and the input get the same size, so a finger at (960, 540) lands on the middle of the
    // canvas.
    world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, 1920, 1080});
    input().setScreenSize({1920, 1080});
    buildRow();
  }
  void TearDown() override {
    FrameTest::TearDown();
    Promo() = saved_;
    DontDestory::ResetProcessState();
    platform_.restore();
  }
  engine::Input& input() { return world().service<engine::Input>(); }
  // The server answers in real time while steps run as fast as they can, so a pending request
  // earns a 2 ms pause. Without it a wait counted in frames could run out before the answer
  // arrives.
  void frame() {
    step();
    if (engine::platform::web().pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  engine::RectTransform& rect(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                              engine::Vec2 at = {}) {
    engine::GameObject* go = world().createObject(name, parent);
    engine::RectTransform& rt = engine::requireRectTransform(*go);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(at);
    return rt;
  }
  void buildRow() {
    engine::GameObject* canvas = world().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* root = &rect(canvas, "MoreApps", {1920, 1080}).gameObject();
    engine::GameObject* row = &rect(root, "phone", {1920, 400}).gameObject();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* slot = &rect(row, "slot" + std::to_string(i), {kSlot, kSlot}, {(i - 1) * kSpacing, 0}).gameObject();
      slot->addComponent<engine::UiImage>();
      // The badge covers 40 to 100 on both axes from the slot's centre, so it ends at the slot's
      // own edge and does not widen the area that takes a tap.
      rect(slot, "badge", {60, 60}, {70, 70}).gameObject().addComponent<engine::UiImage>();
      slots.push_back(slot);
    }
    auto* m = root->addComponent<MyMoreApp>();
    m->phone = row;
    m->pad = row;
  }
  // Repeats buildRow()'s spacing in screen pixels: slots 0, 1 and 2 give x = 700, 960 and 1220.
  engine::Vec2 centre(int slot) { return {960 + (slot - 1) * kSpacing, 540}; }
  // buildRow() adds no recommendApp, so finding one with a count of 1 on every slot shows that the
  // row has been filled since.
  bool rowShown() {
    for (auto* s : slots)
      if (s->getComponent<recommendApp>() == nullptr || s->getComponent<recommendApp>()->count != 1) return false;
    return true;
  }
  void waitForRow() {
    for (int i = 0; i < 600 && !rowShown(); ++i) frame();
    ASSERT_TRUE(rowShown());
  }
  bool gateOpen() {
    ParentalGate* g = ParentalGate::TryInstance();
    return g && g->IsOpen();
  }
  // One finger down at `from`, through `path`, up at the last point.
  void touch(int finger, engine::Vec2 from, std::vector<engine::Vec2> path = {}) {
    // Steps separate the press, each move and the release, so the UI meets every point in a frame
    // of its own and a path cannot collapse into its last point.
    input().press(finger, from);
    step();
    for (engine::Vec2 p : path) {
      input().move(finger, p);
      step();
    }
    input().release(finger, path.empty() ? from : path.back());
    step(2);
  }
  // An offset of 0 enters the right answer and +1 a wrong one; the lambda lets the helper run
  // frames while it does so.
  void answer(int offset) {
    ASSERT_TRUE(testsupport::answerGate(world(), [this] { step(); }, offset));
    step(2);
  }

  testsupport::PromoServer server;
  std::vector<engine::GameObject*> slots;
  testsupport::RecordingPlatform platform_;  // before `launched`, which refers to it
  std::vector<std::string>& launched = platform_.launched;

 private:
  PromoSettings saved_;
};

TEST_F(PromoTouch, ASlotTappedBeforeItsAppIsKnownAsksNothing) {
  server.mode = testsupport::PromoMode::Slow;  // the document is on its way for a long time
  step(2);
  touch(1, centre(0));
  EXPECT_FALSE(gateOpen());
  EXPECT_TRUE(launched.empty());
}

TEST_F(PromoTouch, AWobblyTapAsksTheGateAndOnlyTheRightAnswerOpensTheStore) {
  waitForRow();
  engine::Vec2 c = centre(1);
  // The icon spans 860 to 1060 by 440 to 640. The finger lifts at (990, 575), about 46 pixels from
  // where it started yet still inside.
  touch(1, c, {{c.x + 18, c.y - 12}, {c.x - 25, c.y + 20}, {c.x + 30, c.y + 35}});
  ASSERT_TRUE(gateOpen()) << "a wobble that stays on the icon is a tap";
  EXPECT_TRUE(launched.empty());
  answer(+1);
  EXPECT_FALSE(gateOpen());
  EXPECT_TRUE(launched.empty()) << "a wrong answer opens nothing";

  touch(1, c, {{c.x - 10, c.y + 8}});
  ASSERT_TRUE(gateOpen());
  answer(0);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], "market://details?id=com.promo.app1");
}

TEST_F(PromoTouch, ANearMissBetweenIconsOrASlideOffOneAsksNothing) {
  waitForRow();
  // x = 700 + 100 + 20 = 820, while slot 0 ends at 800 and slot 1 begins at 860.
  engine::Vec2 gap{centre(0).x + kSlot / 2 + 20, 540};  // in the 60-pixel gap
  touch(1, gap);
  EXPECT_FALSE(gateOpen());
  engine::Vec2 c = centre(0);
  // The first move, to y = 690, is already past the icon's edge at 640; the finger lifts at 840.
  touch(1, c, {{c.x, c.y + 150}, {c.x, c.y + 300}});  // slid off the icon before lifting
  EXPECT_FALSE(gateOpen());
  EXPECT_TRUE(launched.empty());
}

TEST_F(PromoTouch, TwoFingersOnTwoIconsAskOneGateAndOpenOneStorePage) {
  waitForRow();
  // Both presses fall in one frame and so do both releases, so the two taps complete together,
  // before a gate opened by one could get in the way of the other.
  input().press(1, centre(0));
  input().press(2, centre(2));
  step();
  input().release(1, centre(0));
  input().release(2, centre(2));
  step(2);
  ASSERT_TRUE(gateOpen());
  answer(0);
  ASSERT_EQ(launched.size(), 1u) << "one gate, one page";
  EXPECT_TRUE(launched[0] == "market://details?id=com.promo.app0" || launched[0] == "market://details?id=com.promo.app2")
      << launched[0];
  EXPECT_FALSE(gateOpen());
}

TEST_F(PromoTouch, TheUpdateReminderLeadsToTheGamesAndroidStorePageBehindTheGate) {
  EXPECT_FALSE(HintNewVersion::OnButton(0)) << "later: nothing";
  EXPECT_FALSE(gateOpen());
  ASSERT_TRUE(HintNewVersion::OnButton(1));
  step();
  ASSERT_TRUE(gateOpen());
  EXPECT_TRUE(launched.empty());
  answer(0);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], "market://details?id=" + engine::platform::current().applicationId());
}

TEST_F(PromoTouch, AGameButtonOpensNothingWhileItsGameIsComingSoon) {
  engine::GameObject* go = world().createObject("Farm");
  go->addComponent<engine::Button>();
  auto* btn = go->addComponent<MoreApp_Btn>();
  step();
  // The table outlives a test, so it is reset before use and again at the end.
  MyGameAdress::Reset();
  btn->itemName = "Farm";  // coming soon in the shipped table
  go->getComponent<engine::Button>()->click();
  step();
  EXPECT_FALSE(gateOpen());
  btn->itemName = "NoSuchGame";
  EXPECT_FALSE(btn->OnClick());

  // The same button now finds a package, the second field, which ends up in the store address.
  MyGameAdress::SetTable({{"Farm", MySystem{"", "com.maker.farm"}}});
  btn->itemName = "Farm";
  go->getComponent<engine::Button>()->click();
  step();
  ASSERT_TRUE(gateOpen());
  answer(0);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], "market://details?id=com.maker.farm");
  MyGameAdress::Reset();
}

}  // namespace
}  // namespace game
