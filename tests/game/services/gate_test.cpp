// The parental gate and the link opener: the gate passes only with the right answer tapped on
// its pad, asks something new each time, and takes one digit per tap from wobbly fingers, two
// fingers at once and near misses; links are opened only when they are store pages or https
// pages of allowed hosts, and a link button opens nothing before the gate is passed.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/OpenUrl.hpp"
#include "game/services/ParentalGate.hpp"
#include "support/gate_answer.hpp"
#include "support/recording_platform.hpp"

namespace game {
namespace {

using Key = ParentalGate::Key;
constexpr engine::Vec2 kGateScreen{1920, 1080};

// A house-less world on a 1920 x 1080 screen whose URL opener only writes down what it was
// given.
class Gate : public frametest::FrameTest {
 protected:
  void SetUp() override {
    platform_.install("en");
    DontDestory::ResetProcessState();
    FrameTest::SetUp();
    world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, kGateScreen.x, kGateScreen.y});
    input().setScreenSize(kGateScreen);
    OpenUrl::SetAllowedWebHosts({});
    step();
  }
  void TearDown() override {
    FrameTest::TearDown();
    OpenUrl::SetAllowedWebHosts({});
    DontDestory::ResetProcessState();
    platform_.restore();
  }

  engine::Input& input() { return world().service<engine::Input>(); }
  ParentalGate* gate() { return MonoSingleton<ParentalGate>::Instances(); }

  /// Asks the gate, counting which callback runs.
  void ask() {
    gate()->Ask([this] { ++passed; }, [this] { ++refused; });
    step();
  }

  /// The screen rectangle of a key as drawn.
  engine::Rect keyRect(Key k) {
    engine::GameObject* go = world().find(std::string("Singleton of ParentalGate/ParentalGate/Panel/") +
                                          (k == Key::Close ? "" : "Pad/") + ParentalGate::KeyName(k));
    EXPECT_NE(go, nullptr) << ParentalGate::KeyName(k);
    if (!go) return {};
    world().service<engine::UiSystem>().updateCanvases();
    return engine::screenRectOf(*go->getComponent<engine::RectTransform>());
  }
  engine::Vec2 centre(Key k) { return keyRect(k).center(); }

  /// One finger down at `from`, through `path`, up at the last point (or at `from`).
  void tap(engine::Vec2 from, std::vector<engine::Vec2> path = {}, int finger = 1) {
    input().press(finger, from);
    step();
    for (engine::Vec2 p : path) {
      input().move(finger, p);
      step();
    }
    input().release(finger, path.empty() ? from : path.back());
    step(2);
  }
  void tapKey(Key k) { tap(centre(k)); }
  void type(int number) {
    for (char c : std::to_string(number)) tapKey(Key(int(Key::D0) + (c - '0')));
  }
  int shownAnswer() {
    auto a = testsupport::answerOfQuestion(gate()->Question());
    EXPECT_TRUE(a.has_value()) << "unreadable question: " << gate()->Question();
    return a.value_or(-1);
  }

  int passed = 0, refused = 0;
  testsupport::RecordingPlatform platform_;  // before `launched`, which refers to it
  std::vector<std::string>& launched = platform_.launched;
};

TEST_F(Gate, OnlyTheRightAnswerConfirmedWithTheTickPassesAndEachAskEndsInOneCallback) {
  struct Case {
    const char* what;
    int offset;       // added to the right answer; no typing when `closeInstead`
    bool closeInstead;
    bool passes;
  } cases[] = {{"right answer", 0, false, true},
               {"one too many", 1, false, false},
               {"one too few", -1, false, false},
               {"the close key", 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    passed = refused = 0;
    ask();
    ASSERT_TRUE(gate()->IsOpen());
    if (c.closeInstead) {
      tapKey(Key::Close);
    } else {
      type(shownAnswer() + c.offset);
      EXPECT_TRUE(gate()->IsOpen()) << "digits alone decide nothing before the tick";
      tapKey(Key::Ok);
    }
    EXPECT_FALSE(gate()->IsOpen());
    EXPECT_EQ(passed, c.passes ? 1 : 0);
    EXPECT_EQ(refused, c.passes ? 0 : 1);
    step(10);
    tapKey(Key::Ok);  // taps after closing reach nothing
    EXPECT_EQ(passed + refused, 1);
  }
}

TEST_F(Gate, TheRubOutKeyMendsATypoAndATickOnNothingWaits) {
  ask();
  tapKey(Key::Ok);
  EXPECT_TRUE(gate()->IsOpen()) << "nothing typed is no answer";
  const int answer = shownAnswer();
  tapKey(answer % 10 == 9 ? Key::D1 : Key::D9);
  tapKey(Key::Delete);
  EXPECT_EQ(gate()->Entered(), "");
  type(answer);
  EXPECT_EQ(gate()->Entered(), std::to_string(answer));
  tapKey(Key::Ok);
  EXPECT_EQ(passed, 1);
}

TEST_F(Gate, EveryAskShowsANewTaskAndAnOldAnswerDoesNotOpenTheNext) {
  std::set<int> answers;
  int previous = -1;
  for (int i = 0; i < 25; ++i) {
    ask();
    const int answer = shownAnswer();
    EXPECT_NE(answer, previous) << "the same answer twice in a row";
    answers.insert(answer);
    if (previous > 0) {
      // A child who watched the last grown-up and taps that answer again is refused.
      type(previous);
      tapKey(Key::Ok);
      EXPECT_EQ(refused, 1);
      refused = 0;
    } else {
      type(answer);
      tapKey(Key::Ok);
    }
    previous = answer;
  }
  EXPECT_GT(answers.size(), 5u) << "tasks vary";
  for (int a : answers) EXPECT_GE(a, 9);
}

TEST_F(Gate, QuestionsAreWordsInTheGamesLanguage) {
  struct Case {
    const char* locale;
    const char* expected;
  } cases[] = {{"en", "What is seven times eight?"}, {"zh_CN", "七乘以八等于多少？"}, {"zh_TW", "七乘以八等於多少？"}, {"de", "What is seven times eight?"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    engine::platform::current().setLanguageOverride(c.locale);
    DontDestory::ResetProcessState();
    EXPECT_EQ(ParentalGate::QuestionFor(7, 8, DontDestory::MyLanguage()), c.expected);
    ask();
    const std::string q = gate()->Question();
    EXPECT_EQ(q.find_first_of("0123456789"), std::string::npos) << "no digit gives the numbers away: " << q;
    type(shownAnswer());
    tapKey(Key::Ok);
    EXPECT_EQ(passed, 1);
    passed = 0;
  }
}

TEST_F(Gate, AWobblyTapStillTypesItsKeyButASlideOntoAnotherKeyTypesNothing) {
  ask();
  const engine::Rect r = keyRect(Key::D5);
  const engine::Vec2 c = r.center();
  // Well past the drag distance of a button, but never off the key.
  tap(c, {{c.x + r.width * 0.4f, c.y + 5}, {c.x - r.width * 0.4f, c.y - r.height * 0.4f}, {c.x + 3, c.y + r.height * 0.4f}});
  EXPECT_EQ(gate()->Entered(), "5");
  tap(c, {centre(Key::D6)});
  EXPECT_EQ(gate()->Entered(), "5") << "lifted over another key";
  tap(c, {{c.x, c.y + r.height * 4}});  // out onto the veil
  EXPECT_EQ(gate()->Entered(), "5");
}

TEST_F(Gate, TwoFingersAtOnceOnTwoDigitsTypeOneDigit) {
  ask();
  // Both land in one frame and lift in one frame.
  input().press(1, centre(Key::D2));
  input().press(2, centre(Key::D8));
  step();
  input().release(1, centre(Key::D2));
  input().release(2, centre(Key::D8));
  step(2);
  EXPECT_EQ(gate()->Entered().size(), 1u) << gate()->Entered();

  // The second lands while the first is down, and is lifted first.
  input().press(1, centre(Key::D3));
  step();
  input().press(2, centre(Key::D4));
  step();
  input().release(2, centre(Key::D4));
  step();
  input().release(1, centre(Key::D3));
  step(2);
  ASSERT_EQ(gate()->Entered().size(), 2u);
  EXPECT_EQ(gate()->Entered().back(), '3');

  // A palm resting on the veil does not stop a finger from typing.
  input().press(3, {40, 40});
  step();
  tapKey(Key::D7);
  EXPECT_EQ(gate()->Entered().back(), '7');
  input().release(3, {40, 40});
  step();
}

TEST_F(Gate, ANearMissBetweenTwoKeysTypesNeitherButAnEdgeHitCounts) {
  ask();
  const engine::Rect left = keyRect(Key::D1), right = keyRect(Key::D2), below = keyRect(Key::D4);
  const float gapMiddle = (left.xMax() + right.x) / 2;
  ASSERT_GT(right.x - left.xMax(), 10.f) << "the keys have a gap";
  tap({gapMiddle, left.center().y});
  tap({left.center().x, (below.yMax() + left.y) / 2});
  EXPECT_EQ(gate()->Entered(), "") << "between keys, nothing";
  tap({left.xMax() + 2, left.center().y});  // just past the drawn edge
  EXPECT_EQ(gate()->Entered(), "1");
}

TEST_F(Gate, ScriptsFindEachKeyAtItsDesignPointOnAnyScreen) {
  for (engine::Vec2 screen : {engine::Vec2{1920, 1080}, engine::Vec2{2400, 1080}, engine::Vec2{1024, 768}}) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    // The UI fills the letterboxed design frame, as on a real display.
    input().setScreenSize(screen);
    const engine::Vec2 topLeft = input().designToScreen({0, 0}), bottomRight = input().designToScreen({1920, 1080});
    world().service<engine::UiSystem>().setScreenOverride(
        engine::Rect{topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y});
    ask();
    for (Key k : {Key::D0, Key::D1, Key::D5, Key::D9, Key::Delete, Key::Ok, Key::Close}) {
      const engine::DesignPoint d{ParentalGate::KeyDesignPoint(k).x, ParentalGate::KeyDesignPoint(k).y};
      const engine::Vec2 at = input().designToScreen(d);
      EXPECT_EQ(gate()->KeyAt(at), k) << ParentalGate::KeyName(k);
      EXPECT_NEAR(at.x, centre(k).x, 1.f);
      EXPECT_NEAR(at.y, centre(k).y, 1.f);
    }
    tapKey(Key::Close);
  }
}

TEST_F(Gate, WhileOpenTheVeilTakesEveryTouchOfTheScreen) {
  EXPECT_FALSE(DontDestory::IsPointerOverGameObject({40, 40}));
  ask();
  for (engine::Vec2 p : {engine::Vec2{40, 40}, engine::Vec2{1900, 1060}, engine::Vec2{960, 540}})
    EXPECT_TRUE(DontDestory::IsPointerOverGameObject(p)) << p.x << "," << p.y;
  tapKey(Key::Close);
  EXPECT_FALSE(DontDestory::IsPointerOverGameObject({40, 40}));
}

TEST_F(Gate, ASecondAskWhileOpenIsRefusedAndTheFirstGoesOn) {
  ask();
  int secondPassed = 0, secondRefused = 0;
  gate()->Ask([&] { ++secondPassed; }, [&] { ++secondRefused; });
  EXPECT_EQ(secondRefused, 1);
  type(shownAnswer());
  tapKey(Key::Ok);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(secondPassed, 0);

  // A callback may ask again at once: the gate opens afresh.
  gate()->Ask([] {}, [this] { gate()->Ask([this] { ++passed; }, [this] { ++refused; }); });
  step();
  tapKey(Key::Close);
  EXPECT_TRUE(gate()->IsOpen());
  type(shownAnswer());
  tapKey(Key::Ok);
  EXPECT_EQ(passed, 2);
}

// ------------------------------------------------------------------------------ links

TEST_F(Gate, OnlyStorePagesAndHttpsPagesOfAllowedHostsAreOpened) {
  ASSERT_EQ(OpenUrl::SetAllowedWebHosts({"Games.Example.org", "bad host", "-x.org"}), 1u);
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {
      {"market://details?id=com.dollhouse.game", true},
      {"market://details?id=com.dollhouse.game&showAllReviews=true", true},
      {"market://details?id=com.huawei.appmarket", true},
      {"https://games.example.org/more", true},
      {"https://GAMES.example.org:8443/a?b=c", true},
      {"market://details?id=", false},                       // the shorter link
      {"market://details?id=game", false},                   // one part is no package id
      {"market://details?id=com.1bad.game", false},
      {"market://details?id=com.dollhouse.game;rm", false},
      {"market://details?id=com.dollhouse.game&x", false},
      {"market://details?id=com.dollhouse.game&x=a'b", false},
      {"market://details?id=com.dollhouse.game#frag", false},
      {"market://search?q=games", false},
      {"MARKET://details?id=com.dollhouse.game", false},
      {"http://games.example.org/more", false},              // not https
      {"https://example.org/", false},                       // host not allowed
      {"https://games.example.org.evil.com/", false},
      {"https://evil.com@games.example.org/", false},
      {"https://games.example.org@evil.com/", false},
      {"https://[::1]/", false},
      {"https://games.example.org/a b", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://details?id=com.dollhouse.game", false},
      {"-market://details?id=com.dollhouse.game", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    launched.clear();
    frametest::LogCapture log;
    const auto result = OpenUrl::Open(c.link);
    EXPECT_EQ(result.ok(), c.opens) << result.error;
    EXPECT_EQ(OpenUrl::Check(c.link).has_value(), !c.opens);
    if (c.opens) {
      ASSERT_EQ(launched.size(), 1u);
      EXPECT_EQ(launched[0], c.link);
    } else {
      EXPECT_TRUE(launched.empty()) << "handed on: " << launched[0];
      EXPECT_FALSE(result.error.empty());
      EXPECT_TRUE(log.contains("OpenUrl: refused")) << "refusals are logged";
    }
  }
}

TEST_F(Gate, NoWebPageOpensUntilASettingNamesItsHost) {
  EXPECT_TRUE(OpenUrl::AllowedWebHosts().empty());
  EXPECT_FALSE(OpenUrl::Open("https://games.example.org/").ok());
  EXPECT_TRUE(launched.empty());
}

TEST_F(Gate, ALinkButtonOpensItsLinkOnlyAfterTheGateIsPassed) {
  engine::GameObject* go = world().createObject("More");
  auto* button = go->addComponent<engine::Button>();
  auto* link = go->addComponent<OpenUrl>();
  link->url = "market://details?id=com.dollhouse.other";
  step(2);

  button->click();
  step();
  EXPECT_TRUE(gate()->IsOpen());
  EXPECT_TRUE(launched.empty()) << "nothing before the answer";
  type(shownAnswer() + 1);
  tapKey(Key::Ok);
  EXPECT_TRUE(launched.empty()) << "a wrong answer opens nothing";

  button->click();
  step();
  type(shownAnswer());
  tapKey(Key::Ok);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], "market://details?id=com.dollhouse.other");

  // A bad link is refused before any grown-up is asked.
  link->url = "market://details?id=";
  button->click();
  step();
  EXPECT_FALSE(gate()->IsOpen());
}

}  // namespace
}  // namespace game
