// The alert, the rating prompt and every way out of the game: the alert reports the tapped
// button to the handler it was shown with; the rating prompt speaks the device's language and
// leads to the Android store page (never the other store's empty review link); every button
// that leaves the game shows the parental gate first and opens nothing when it is refused;
// a camera's picture holds what the camera sees.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/AlertPanel.hpp"
#include "game/services/GetHighPraise.hpp"
#include "game/services/HaoPingBtn.hpp"
#include "game/services/MyAlert.hpp"
#include "game/services/OpenUrl.hpp"
#include "game/services/ParentalGate.hpp"
#include "game/services/RateUs.hpp"
#include "game/services/ScreenShot.hpp"
#include "support/gate_answer.hpp"
#include "support/recording_platform.hpp"

namespace game {
namespace {

// Runs the alert, the rating prompt and the gate in a real world while the platform records
// launches. MyAlert's handler and plugin state are static, so they are cleared both before and
// after each test.
class Rating : public frametest::FrameTest {
 protected:
  void SetUp() override {
    platform_.install("en");
    DontDestory::ResetProcessState();
    MyAlert::ResetPlugin();
    MyAlert::CallBack = {};
    FrameTest::SetUp();
    world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, 1920, 1080});
    world().service<engine::Input>().setScreenSize({1920, 1080});
    step();
  }
  void TearDown() override {
    FrameTest::TearDown();
    MyAlert::ResetPlugin();
    // The alert test's handlers hold a reference to its local `heard`; dropping the last one here
    // keeps a later call from reaching a dead variable.
    MyAlert::CallBack = {};
    DontDestory::ResetProcessState();
    platform_.restore();
  }
  AlertPanelView* alert() { return world().findObjectOfType<AlertPanelView>(true); }
  ParentalGate* gate() { return ParentalGate::TryInstance(); }
  bool gateOpen() { return gate() && gate()->IsOpen(); }
  void refuseGate() { ASSERT_TRUE(testsupport::tapGateKey(world(), ParentalGate::Key::Close, [this] { step(); })); }
  void passGate() { ASSERT_TRUE(testsupport::answerGate(world(), [this] { step(); })); }

  testsupport::RecordingPlatform platform_;  // before `launched`, which refers to it
  std::vector<std::string>& launched = platform_.launched;
};

TEST_F(Rating, TheAlertReportsTheTappedButtonToTheHandlerItWasShownWith) {
  frametest::LogCapture log;
  // Two strings are one short, so the call returns false and no panel is made. A valid call gives
  // the title, the message and then the buttons.
  EXPECT_FALSE(MyAlert::ShowAlertDialog({"title", "only two"}));
  EXPECT_TRUE(log.contains("AlertView requires at least 3 strings"));
  EXPECT_EQ(alert(), nullptr);

  std::vector<std::string> heard;
  // The handler is taken when a dialog is shown, not when it is tapped: CallBack is replaced while
  // the first dialog is still up, yet that dialog reports to the first handler.
  MyAlert::CallBack = [&](int i) { heard.push_back("first " + std::to_string(i)); };
  ASSERT_TRUE(MyAlert::ShowAlertDialog({"One", "the first", "No", "Yes"}));
  MyAlert::CallBack = [&](int i) { heard.push_back("second " + std::to_string(i)); };
  ASSERT_TRUE(MyAlert::ShowAlertDialog({"Two", "the second", "A", "B", "C"}));
  ASSERT_NE(alert(), nullptr);
  EXPECT_EQ(alert()->Shown()[0], "One") << "the second waits for the first";
  engine::GameObject* yes = world().find("AlertPanel/Card/Panel/Button_1");
  ASSERT_NE(yes, nullptr);
  // The waiting dialog takes the screen inside the click itself; no step() runs before the next
  // check.
  yes->getComponent<engine::Button>()->click();
  EXPECT_EQ(alert()->Shown()[0], "Two");
  alert()->Tap(2);
  EXPECT_FALSE(alert()->IsOpen());
  alert()->Tap(0);  // nothing on screen any more
  // Button i is reported as -(i + 1): button 1 of the first dialog gives -2, button 2 of the
  // second gives -3.
  EXPECT_EQ(heard, (std::vector<std::string>{"first -2", "second -3"}));
  EXPECT_TRUE(log.contains("Button tapped: -2"));
}

TEST_F(Rating, ThePromptSpeaksTheDevicesLanguageAndRateLeadsThroughTheGateToTheAndroidStorePage) {
  struct Case {
    const char* locale;
    const char* title;
    const char* rate;
  } cases[] = {{"en_US", "Rate this game", "Rate it Now"}, {"zh_CN", "请给个好评吧", "给好评"}, {"zh_TW", "請給個好評吧", "給好評"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    engine::platform::current().setLanguageOverride(c.locale);
    // Each language starts from a reset state, so the prompt of the previous round cannot answer
    // for this one.
    DontDestory::ResetProcessState();
    GetHighPraise::HighPraise();
    ASSERT_TRUE(alert() && alert()->IsOpen());
    EXPECT_EQ(alert()->Shown()[0], c.title);
    // Index 3 is the second button: 0 is the title, 1 the message and 2 the "later" button that
    // Tap(0) presses.
    EXPECT_EQ(alert()->Shown()[3], c.rate);
    alert()->Tap(0);  // remind me later
    EXPECT_FALSE(gateOpen());
  }
  // Both review buttons, the other store's (1) and "Rate it Now" (-2), lead to the one page
  // this platform has, after the gate.
  for (int index : {MyAlert::kSecondButton, 1}) {
    SCOPED_TRACE(index);
    launched.clear();
    GetHighPraise::OnRatingButton(index);
    ASSERT_TRUE(gateOpen());
    EXPECT_TRUE(launched.empty());
    passGate();
    EXPECT_EQ(launched, (std::vector<std::string>{"market://details?id=com.dollhouse.game&showAllReviews=true"}));
  }
  for (const std::string& l : launched) EXPECT_EQ(l.find("itms"), std::string::npos);
  // A Huawei build's package goes to the Huawei store.
  ASSERT_TRUE(engine::platform::current().setApplicationId("com.dollhouse.game.huawei"));
  launched.clear();
  // The page opens within this call and no gate is answered for it, unlike the path through
  // OnRatingButton() above.
  EXPECT_TRUE(GetHighPraise::OpenReviewPage());
  EXPECT_EQ(launched, (std::vector<std::string>{"market://details?id=com.dollhouse.game.huawei"}));
  engine::platform::current().setApplicationId(engine::platform::kDefaultApplicationId);
}

TEST_F(Rating, EveryWayOutShowsTheGateFirstAndOpensNothingWhenItIsRefused) {
  // Each way out, set up as the game has it.
  engine::GameObject* rateGo = world().createObject("RateUs");
  auto* rateButton = rateGo->addComponent<engine::Button>();
  rateGo->addComponent<RateUs>();
  engine::GameObject* linkGo = world().createObject("Link");
  auto* linkButton = linkGo->addComponent<engine::Button>();
  linkGo->addComponent<OpenUrl>()->url = "market://details?id=com.dollhouse.other";
  engine::GameObject* haoGo = world().createObject("HaoPing");
  auto* haoPing = haoGo->addComponent<HaoPingBtn>();
  step(2);

  // `take` goes as far as the gate and `opens` is the address expected after a right answer, so
  // another way out needs just one more row.
  struct Way {
    const char* what;
    std::function<void()> take;
    const char* opens;
  } ways[] = {
      {"the RateUs button", [&] { rateButton->click(); }, "market://details?id=com.dollhouse.game&showAllReviews=true"},
      {"a link button", [&] { linkButton->click(); }, "market://details?id=com.dollhouse.other"},
      {"a rating button, then Rate it Now",
       [&] {
         haoPing->OnMouseClick.raise();
         ASSERT_TRUE(alert() && alert()->IsOpen());
         // Buttons count from 0, so 1 is "Rate it Now".
         alert()->Tap(1);
       },
       "market://details?id=com.dollhouse.game&showAllReviews=true"},
  };
  // Each way is taken twice, first refused and then passed: a refusal must neither open a page nor
  // block the next try.
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    launched.clear();
    w.take();
    step();
    ASSERT_TRUE(gateOpen()) << "the gate comes first";
    EXPECT_TRUE(launched.empty());
    refuseGate();
    EXPECT_FALSE(gateOpen());
    // Ten more frames give a delayed launch the chance to show itself.
    step(10);
    EXPECT_TRUE(launched.empty()) << "refused: nothing opens";
    w.take();
    step();
    passGate();
    EXPECT_EQ(launched, std::vector<std::string>{w.opens});
  }
}

TEST_F(Rating, RateUsShowsTheCaptionOfTheDevicesLanguage) {
  for (const char* locale : {"zh_CN", "en_US"}) {
    SCOPED_TRACE(locale);
    engine::platform::current().setLanguageOverride(locale);
    DontDestory::ResetProcessState();
    engine::GameObject* go = world().createObject("RateUs");
    go->addComponent<engine::Button>();
    engine::GameObject* lang = world().createObject("lang", go);
    engine::GameObject* en = world().createObject("en", lang);
    engine::GameObject* zh = world().createObject("zh", lang);
    // Added after the language is set and the "en" and "zh" children exist, so both are in place
    // when it picks the caption.
    go->addComponent<RateUs>();
    step(2);
    const bool chinese = std::string(locale) == "zh_CN";
    // The first round's object stays in the world, so the checks use this round's pointers and not
    // a search by name.
    EXPECT_EQ(zh->activeSelf(), chinese);
    EXPECT_EQ(en->activeSelf(), !chinese);
  }
}

TEST_F(Rating, ACameraPictureHoldsWhatTheCameraSeesAndARectangleOffTheViewGivesNothing) {
  engine::DisplayOptions o;
  o.headless = true;
  o.width = 320;
  o.height = 180;
  std::string error;
  auto display = engine::Display::create(o, &error);
  ASSERT_NE(display, nullptr) << error;
  engine::GameObject* camGo = world().createObject("Cam");
  camGo->transform().setPosition({0, 0, -10});
  auto* cam = camGo->addComponent<engine::Camera>();
  cam->orthographicSize = 4;
  // The alpha of 0.5 gives the opacity check below its meaning: a plain copy of the pixel would
  // keep 0.5 instead of 1.
  cam->backgroundColor = engine::Color{0.2f, 0.6f, 0.4f, 0.5f};
  step();
  // The rectangle reaches from (40, 30) to (140, 80), inside the 320 x 180 view, and its size
  // becomes the size of the picture.
  auto shot = ScreenShot::CaptureCamera(*cam, engine::Rect{40, 30, 100, 50});
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 100);
  EXPECT_EQ(shot->height(), 50);
  // The middle of the picture. The test puts nothing in front of the camera, so the background's
  // green of 0.6 shows, within a tolerance wider than 8-bit rounding.
  const engine::Color c = shot->getPixel(50, 25);
  EXPECT_NEAR(c.g, 0.6f, 0.05f);
  EXPECT_NEAR(c.a, 1.f, 1e-3f) << "a photo is opaque";
  EXPECT_EQ(cam->target(), nullptr) << "the camera draws to the screen again";
  frametest::LogCapture log;
  // A rectangle that starts at 5000 misses the view altogether: the result is null with a log
  // line, so a caller must test the pointer.
  EXPECT_EQ(ScreenShot::CaptureCamera(*cam, engine::Rect{5000, 5000, 10, 10}), nullptr);
  EXPECT_TRUE(log.contains("ScreenShot"));
  // The camera is destroyed and a step run before the display goes, so the camera does not outlive
  // what it draws to.
  world().destroy(camGo);
  step();
  display.reset();
}

}  // namespace
}  // namespace game
