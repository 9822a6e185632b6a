// The update reminder end to end, against a real lookup server on 127.0.0.1: a store version
// newer than the one playing puts the drawn alert on screen in the game's language; "Later"
// closes it and opens nothing; "Update" asks the parental gate and, only when it is passed,
// opens the game's Android store page. The buttons are tapped with a finger through Input.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/platform/desktop_platform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/AlertPanel.hpp"
#include "game/services/MyAlert.hpp"
#include "game/services/MyVersionChecker.hpp"
#include "game/services/ParentalGate.hpp"
#include "game/services/ServerData.hpp"
#include "support/gate_answer.hpp"
#include "support/local_http.hpp"

namespace game {
namespace {

// Drives the whole reminder chain in one process: a checker object asks the local server, the
// answer may raise the alert, and a tap on the alert may lead through the gate to a launch. The
// fixture holds both ends of that chain, serving `answer` to the lookup and collecting in
// `launched` what would have been opened. A test changes `answer` or the language first, then
// calls lookUp(), and only then looks at or taps the alert. Settings, platform and static state
// outlive a single test, so SetUp copies or resets them and TearDown puts them back.
class UpdateReminder : public frametest::FrameTest {
 protected:
  void SetUp() override {
    engine::platform::DesktopPlatform::Options options;
    options.launcher = [this](const std::vector<std::string>& argv) {
      // Only the last argument is kept, which is where the address stands. The default result is
      // returned without starting any program.
      launched.push_back(argv.back());
      return engine::platform::OpenUrlResult{};
    };
    // setCurrent hands back the platform it replaces, and TearDown needs that one again. The
    // launcher captures this fixture, so the new platform must not stay current after the test.
    previous_ = engine::platform::setCurrent(std::make_unique<engine::platform::DesktopPlatform>(options));
    engine::platform::current().setLanguageOverride("en_US");
    DontDestory::ResetProcessState();
    MyAlert::ResetPlugin();
    MyAlert::CallBack = {};
    FrameTest::SetUp();
    savedVersions_ = Versions();
    savedPromo_ = Promo();
    Promo().firstRetrySeconds = 1.f;
    world().setFixedDelta(0.1f);
    // The UI and the input get the same 1920 by 1080 screen. tapAlertButton takes a point from the
    // UI layout and feeds it to Input, so the two must agree on coordinates.
    world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, 1920, 1080});
    world().service<engine::Input>().setScreenSize({1920, 1080});
    // The handler reads `answer` when a request arrives, not when the route is set up, so a test
    // can change it between lookups. Change it only while no lookup is running, because the server
    // answers on a thread of its own.
    http.server.Get("/lookup", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content(answer, "application/json");
    });
    ASSERT_TRUE(http.start());
    // The port is known only once the server has started, so the address is put together here.
    Versions().lookupServer = "http://127.0.0.1:" + std::to_string(http.port());
    Versions().storeId = "123456";
    Versions().currentVersion = "0.1.0";
    HintNewVersion::ResetReminders();
    step();
  }
  void TearDown() override {
    FrameTest::TearDown();
    Versions() = savedVersions_;
    Promo() = savedPromo_;
    HintNewVersion::ResetReminders();
    MyAlert::ResetPlugin();
    MyAlert::CallBack = {};
    DontDestory::ResetProcessState();
    // The platform goes back last, after the world and the static state that ran on it are
    // finished with.
    engine::platform::setCurrent(std::move(previous_));
  }

  // A lookup on a new checker, run until the checker has removed itself.
  void lookUp() {
    engine::GameObject* go = world().createObject("Checker");
    auto* c = go->addComponent<MyVersionChecker>();
    // The checker's object destroys itself during a step, so the raw pointer must not be used in
    // the loop. The handle tells both ends apart: get() is null once the object is gone, and
    // isDestroyed() is true while it is only marked.
    engine::Handle<engine::GameObject> h(go);
    // A failed ASSERT in this helper returns from lookUp() alone, and the calling test carries on.
    ASSERT_TRUE(c->StartLookup());
    // The sleep gives the server's thread real time to answer, as frames alone would run through
    // far too fast. 600 rounds allow at least 0.6 seconds before the lookup counts as stuck.
    for (int i = 0; i < 600 && h.get() && !h->isDestroyed(); ++i) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(!h.get() || h->isDestroyed()) << "the lookup did not end";
  }
  AlertPanelView* alert() { return world().findObjectOfType<AlertPanelView>(true); }
  // A panel that does not exist counts as closed, so this may be asked before any alert has been
  // raised.
  bool alertOpen() { return alert() && alert()->IsOpen(); }
  bool gateOpen() { return ParentalGate::TryInstance() && ParentalGate::TryInstance()->IsOpen(); }
  // A finger on the alert's button of this position, lifted `wobble` pixels away.
  void tapAlertButton(int position, engine::Vec2 wobble = {0, 0}) {
    engine::GameObject* b = world().find("AlertPanel/Card/Panel/Button_" + std::to_string(position));
    ASSERT_NE(b, nullptr) << "no button " << position << " on the alert";
    // The alert may have been opened in the very last frame, so the layout is brought up to date
    // before the button's rectangle is read.
    world().service<engine::UiSystem>().updateCanvases();
    engine::Vec2 at = engine::screenRectOf(*b->getComponent<engine::RectTransform>()).center();
    engine::Input& input = world().service<engine::Input>();
    // Press, move and release each get a frame of their own, so that Input sees three separate
    // changes. The extra frame at the end leaves time for what the tap sets off.
    input.press(1, at);
    step();
    input.move(1, at + wobble);
    step();
    input.release(1, at + wobble);
    step();
    step();
  }

  testsupport::LocalHttp http;
  std::string answer = R"({"resultCount":1,"results":[{"version":"0.2.0"}]})";
  std::vector<std::string> launched;

 private:
  std::unique_ptr<engine::platform::Platform> previous_;
  VersionSettings savedVersions_;
  PromoSettings savedPromo_;
};

TEST_F(UpdateReminder, ANewerVersionShowsTheAlertAndLaterOpensNothing) {
  lookUp();
  ASSERT_TRUE(alertOpen()) << "a newer store version reminds a grown-up";
  // The list runs title, message, then the buttons in order. Button position 0 is therefore entry
  // 2 here, and position 1 is entry 3.
  EXPECT_EQ(alert()->Shown(),
            (std::vector<std::string>{"New Version Available", "A new version is available.Please update now.", "Later",
                                      "Update"}));
  // The finger lifts about 7.8 pixels from where it went down, which must still count as a tap.
  tapAlertButton(0, {6, -5});
  EXPECT_FALSE(alertOpen());
  EXPECT_FALSE(gateOpen()) << "later asks nothing";
  EXPECT_TRUE(launched.empty());
}

TEST_F(UpdateReminder, UpdateOpensTheAndroidStorePageOnlyBehindTheGate) {
  lookUp();
  ASSERT_TRUE(alertOpen());
  tapAlertButton(1);
  EXPECT_FALSE(alertOpen());
  ASSERT_TRUE(gateOpen()) << "update asks the parental gate first";
  // The last argument makes the helper answer wrongly; without it, as further down, it gives the
  // right answer.
  ASSERT_TRUE(testsupport::answerGate(world(), [this] { step(); }, 1)) << "a wrong answer";
  EXPECT_FALSE(gateOpen());
  EXPECT_TRUE(launched.empty()) << "a wrong answer opens nothing";

  // The next reminder, and the right answer this time.
  lookUp();
  ASSERT_TRUE(alertOpen());
  tapAlertButton(1);
  ASSERT_TRUE(gateOpen());
  ASSERT_TRUE(testsupport::answerGate(world(), [this] { step(); }));
  // Exactly one launch over both rounds shows that the wrong answer added nothing and that the
  // right one opened the page once.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], "market://details?id=" + engine::platform::current().applicationId())
      << "the Android store page, never an empty iOS link";
}

TEST_F(UpdateReminder, NoAlertForTheSameOrAnOlderVersionOrAnAnswerWithoutOne) {
  // In turn: the version being played, an older one, a result list without a version, and text
  // that is not JSON. The reminder count is not reset between them, so the zero at the end covers
  // all four.
  for (const char* a : {R"({"results":[{"version":"0.1.0"}]})", R"({"results":[{"version":"0.0.9"}]})",
                        R"({"results":[]})", "not json at all"}) {
    SCOPED_TRACE(a);
    answer = a;
    lookUp();
    EXPECT_FALSE(alertOpen());
  }
  EXPECT_EQ(HintNewVersion::Reminders(), 0);
}

TEST_F(UpdateReminder, TheAlertSpeaksEveryChineseVariantInChinese) {
  for (const char* locale : {"zh_CN", "zh_TW", "zh_HK"}) {
    SCOPED_TRACE(locale);
    engine::platform::current().setLanguageOverride(locale);
    // SetUp has already run with en_US, so the process state is reset again after the language
    // changes and before the alert is built.
    DontDestory::ResetProcessState();
    lookUp();
    ASSERT_TRUE(alertOpen());
    EXPECT_EQ(alert()->Shown()[0], "新版本发布啦");
    EXPECT_EQ(alert()->Shown()[3], "去更新");
    // Closing the alert here keeps the next locale from passing on an alert left open by this one.
    tapAlertButton(0);
    EXPECT_FALSE(alertOpen());
  }
  EXPECT_TRUE(launched.empty());
}

}  // namespace
}  // namespace game
