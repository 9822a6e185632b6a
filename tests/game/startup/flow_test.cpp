// The whole start-up through the scene files: the intro chain in "Start", the title, a tap
// on the start button, the background load in "Loading", and "Main" showing the Apartment
// with the title music going on and the saved document written.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/anim/animation_player.hpp"
#include "engine/input/script.hpp"
#include "engine/ui/button.hpp"
#include "game/frame/AsyncLoading.hpp"
#include "game/frame/GameStartAnim.hpp"
#include "game/frame/Start_Anim.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/services/AdPay.hpp"
#include "startup_fixture.hpp"
#include "support/gate_answer.hpp"

namespace startuptest {
namespace {

engine::GameObject* must(engine::World& w, const char* path) {
  engine::GameObject* go = w.find(path);
  EXPECT_NE(go, nullptr) << path;
  return go;
}

TEST_F(StartupTest, FromTheTitleThroughLoadingIntoTheApartment) {
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Start"), "");
  step();

  // ---- the intro chain: house, then star, then word
  engine::GameObject* house = must(world(), "Intro/House");
  engine::GameObject* star = must(world(), "Intro/Star");
  engine::GameObject* word = must(world(), "Intro/Word");
  engine::GameObject* canvas = must(world(), "TitleCanvas");
  ASSERT_TRUE(house && star && word && canvas);
  EXPECT_FALSE(star->activeSelf());
  EXPECT_FALSE(word->activeSelf());
  EXPECT_FALSE(canvas->activeSelf()) << "the title UI waits for the intro";
  game::GameStartAnim* intro = game::MonoSingleton<game::GameStartAnim>::Instances();
  bool finished = false;
  intro->animFinished.add([&] { finished = true; });

  // ---- first launch: the privacy card comes first, and the intro waits for "Agree"
  engine::GameObject* agree = must(world(), "PrivacyScreen/Card/Panel/Consent/Agree");
  ASSERT_NE(agree, nullptr);
  EXPECT_TRUE(agree->activeInHierarchy());
  step(4);
  EXPECT_FALSE(house->getComponent<engine::AnimationPlayer>()->isPlaying()) << "no intro before consent";
  agree->getComponent<engine::Button>()->click();
  EXPECT_FALSE(agree->activeInHierarchy());
  step();  // the kit reports its splash over; the intro is started
  step();  // 0.125 s: the first stage has started after its 0.1 s delay
  engine::AnimationPlayer* houseAnim = house->getComponent<engine::AnimationPlayer>();
  ASSERT_NE(houseAnim, nullptr);
  EXPECT_EQ(houseAnim->lastAnimationName(), "hd_1");
  EXPECT_TRUE(houseAnim->isPlaying());
  EXPECT_EQ(playing("bell"), 1) << "the intro's sound starts with it";

  const int toStar = stepUntil([&] { return star->activeSelf(); }, frames(5));
  ASSERT_GT(toStar, 0);
  EXPECT_FALSE(house->activeSelf());
  EXPECT_EQ(star->getComponent<engine::AnimationPlayer>()->lastAnimationName(), "hd");
  const int toWord = stepUntil([&] { return word->activeSelf(); }, frames(5));
  ASSERT_GT(toWord, 0);
  EXPECT_FALSE(star->activeSelf());
  EXPECT_FALSE(finished);
  ASSERT_GT(stepUntil([&] { return finished; }, frames(5)), 0);
  // hd_1 is 84 frames at 30 a second, each hd of the others 45 and 78.
  EXPECT_NEAR((toStar + 2) * kStep, 0.1 + 84 / 30.0, 2 * kStep);
  EXPECT_NEAR(toWord * kStep, 45 / 30.0, 2 * kStep);
  EXPECT_FALSE(must(world(), "Intro")->activeSelf()) << "the intro hides itself";

  // ---- the intro's end starts the title
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_EQ(playing("welcome_"), 1);
  engine::GameObject* lion = must(world(), "Title/Lion");
  engine::GameObject* deer = must(world(), "Title/Deer");
  engine::GameObject* board = must(world(), "Title/Board");
  engine::GameObject* button = must(world(), "Title/StartButton");
  ASSERT_TRUE(lion && deer && board && button);
  EXPECT_TRUE(lion->activeSelf());
  EXPECT_FALSE(board->activeSelf());
  step(frames(0.5));
  EXPECT_EQ(musicClip(), "apartment_Bg") << "after the music player's half-second switch";
  EXPECT_LT(lion->transform().localPosition().x, -6.6f) << "the lion comes from the left";
  EXPECT_GT(deer->transform().localPosition().x, 6.6f) << "the deer comes from the right";
  step(frames(0.5));
  EXPECT_FLOAT_EQ(lion->transform().localPosition().x, -6.6f);
  EXPECT_FLOAT_EQ(deer->transform().localPosition().x, 6.6f);
  step();
  EXPECT_TRUE(board->activeSelf());
  EXPECT_GT(board->transform().position().y, 2.4f);
  EXPECT_FALSE(button->activeSelf()) << "the button comes 0.6 s after the board";
  step(frames(1.0));
  EXPECT_FLOAT_EQ(board->transform().position().y, 2.4f);
  EXPECT_TRUE(button->activeSelf());
  // Grows to its own scale, then pulses between it and 0.9 for ever.
  float lo = 2, hi = 0;
  for (int i = 0; i < frames(3.0); ++i) {
    step();
    lo = std::min(lo, button->transform().localScale().x);
    if (i > frames(0.5)) hi = std::max(hi, button->transform().localScale().x);
  }
  EXPECT_NEAR(hi, 1.f, 1e-4f);
  EXPECT_NEAR(lo, 0.9f, 1e-4f) << "the pulse's low end";

  // ---- the rate button opens this game's page, once a grown-up has passed the gate
  engine::Button* rate = must(world(), "TitleCanvas/RateButton")->getComponent<engine::Button>();
  ASSERT_NE(rate, nullptr);
  rate->click();
  step();
  EXPECT_TRUE(opened.empty()) << "not before the gate";
  ASSERT_TRUE(testsupport::answerGate(world(), [this] { step(); }));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "market://details?id=" + engine::platform::current().applicationId());

  // ---- a tap on the start button goes through the interstitial request into "Loading"
  game::AdPay* ads = game::MonoSingleton<game::AdPay>::Instances();
  const int requests = ads->interstitialRequests();
  tap(screenOf(button->transform().position()));
  EXPECT_EQ(ads->interstitialRequests(), requests + 1);
  step();
  ASSERT_EQ(world().activeScene().name(), "Loading");
  EXPECT_EQ(dd()->nextSceneName, SceneNameType::Apartment);
  EXPECT_EQ(musicClip(), "apartment_Bg") << "the title music goes on through the loading screen";

  // ---- "Loading" brings in "Main"; the banner is up while it works
  std::vector<std::pair<SceneNameType, int>> shown;
  int frame = 0;
  hub()->LoadSceneDone.add([&](SceneNameType s) { shown.emplace_back(s, frame); });
  bool bannerWhileLoading = false;
  const int toMain = stepUntil(
      [&] {
        bannerWhileLoading = bannerWhileLoading || ads->bannerShown;
        return world().activeScene().name() == "Main";
      },
      400);
  ASSERT_GT(toMain, 0) << "Main never replaced Loading";
  EXPECT_GE(toMain, 100) << "the shown progress counts up one percent a frame";
  EXPECT_TRUE(bannerWhileLoading);

  // ---- "Main": the overlay shows the Apartment at 2.5 s and goes down at 3 s
  engine::GameObject* overlay = must(world(), "Main Camera/Loading");
  engine::GameObject* mask = must(world(), "Main Camera/LoadingMask");
  ASSERT_TRUE(overlay && mask);
  bool bannerAtThree = true;
  for (frame = 1; frame <= frames(3.0) + 1; ++frame) {
    step();
    if (frame == frames(2.5) - 1) {
      EXPECT_TRUE(overlay->activeSelf());
    }
    if (frame == frames(3.0)) bannerAtThree = ads->bannerShown;
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), std::make_pair(SceneNameType::Apartment, 1)) << "the registry's announcement, a frame in";
  EXPECT_EQ(shown.back(), std::make_pair(SceneNameType::Apartment, frames(2.5)));
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_FALSE(bannerAtThree) << "the overlay's banner goes down with it";
  EXPECT_TRUE(ads->bannerShown) << "the Apartment asks for the top banner 0.6 s after it is shown";
  game::MyGlobal* g = game::MonoSingleton<game::MyGlobal>::Instances();
  EXPECT_EQ(g->ActiveScene_Enum, SceneNameType::Apartment);
  EXPECT_TRUE(must(world(), "Apartment")->activeSelf());
  for (const char* other : {"Princess_Room", "Ocean_Room", "NumPaint", "Bopu_Room"})
    EXPECT_FALSE(must(world(), other)->activeSelf()) << other;
  EXPECT_EQ(g->allSceneObj.size(), 11u);
  EXPECT_TRUE(must(world(), "Main Camera/MainWeather")->activeSelf());
  EXPECT_EQ(musicClip(), "apartment_Bg");

  // ---- the saved document: written when first created, brought to version 2 in memory,
  // and at version 2 in the store from its next save on
  ASSERT_TRUE(storedHas("data"));
  EXPECT_EQ(save()->DataInfo().dateVersion, 2);
  ASSERT_TRUE(save()->CreateJson());
  nlohmann::json j = nlohmann::json::parse(stored("data"), nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j.value("dateVersion", -1), 2);
}


// A script of one command step, run for one frame: empty when the command ran, else the
// script's error.
std::string scriptCommand(engine::World& w, const std::string& name) {
  std::string err;
  auto script = engine::InputScript::parse(R"({"steps": [{"type": "command", "name": ")" + name + R"("}]})", name, err);
  if (!script) return "the script did not parse: " + err;
  engine::ScriptPlayer player(std::move(*script));
  player.step(w);
  return player.failed() ? player.error() : std::string();
}

// What a script runs instead of watching the intro: {"type": "command", "name": "startGame"}.
std::string startGame(engine::World& w) { return scriptCommand(w, "startGame"); }

TEST_F(StartupTest, TheStartCommandWaitsForConsentThenGoesOnAsATapOnStartWould) {
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Start"), "");
  EXPECT_NE(startGame(world()).find("not set up yet"), std::string::npos) << "before the title's first frame";
  step();
  // First launch: the privacy card is up, and nothing gets past it, a script neither.
  engine::GameObject* agree = must(world(), "PrivacyScreen/Card/Panel/Consent/Agree");
  ASSERT_NE(agree, nullptr);
  step(4);
  EXPECT_NE(startGame(world()).find("the privacy card or the splash is still up"), std::string::npos);
  EXPECT_EQ(world().activeScene().name(), "Start");
  EXPECT_TRUE(agree->activeInHierarchy()) << "the card stays";
  agree->getComponent<engine::Button>()->click();
  step(2);  // the splash is over, the intro has begun

  game::AdPay* ads = game::MonoSingleton<game::AdPay>::Instances();
  game::GameStartAnim* intro = game::MonoSingleton<game::GameStartAnim>::Instances();
  engine::GameObject* introObject = must(world(), "Intro");
  engine::GameObject* canvas = must(world(), "TitleCanvas");
  ASSERT_TRUE(introObject && canvas);
  EXPECT_TRUE(introObject->activeSelf()) << "the intro is on its way";
  EXPECT_FALSE(canvas->activeSelf());
  // The title's objects go with the scene as the loading starts, inside the command; what
  // the intro's end left is read as it is raised (after the title's own handler).
  int finished = 0, welcome = 0;
  bool introHidden = false, titleUp = false;
  intro->animFinished.add([&] {
    ++finished;
    introHidden = !introObject->activeSelf();
    titleUp = canvas->activeSelf();
    welcome = playing("welcome_");
  });
  const int requests = ads->interstitialRequests();
  ASSERT_EQ(startGame(world()), "");
  EXPECT_EQ(finished, 1) << "the intro ended at once";
  EXPECT_TRUE(introHidden);
  EXPECT_TRUE(titleUp) << "the title came up as at the intro's end";
  EXPECT_EQ(welcome, 1);
  EXPECT_EQ(ads->interstitialRequests(), requests + 1) << "through the interstitial request, as a tap";
  EXPECT_NE(startGame(world()), "") << "never twice";
  EXPECT_EQ(ads->interstitialRequests(), requests + 1);

  step();
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(world().activeScene().name(), "Loading");
  EXPECT_EQ(dd()->nextSceneName, SceneNameType::Apartment);
  EXPECT_NE(startGame(world()).find("no title"), std::string::npos);
  step(frames(0.5));
  EXPECT_EQ(musicClip(), "apartment_Bg") << "the title music, started at the intro's end, plays through the loading screen";

  ASSERT_GT(stepUntil([&] { return world().activeScene().name() == "Main"; }, 400), 0);
  ASSERT_GT(stepUntil([&] { return !must(world(), "Main Camera/Loading")->activeSelf(); }, frames(4.0)), 0);
  EXPECT_EQ(game::MonoSingleton<game::MyGlobal>::Instances()->ActiveScene_Enum, SceneNameType::Apartment);
  EXPECT_TRUE(must(world(), "Apartment")->activeSelf());
  EXPECT_FALSE(save()->DataInfo().firstInGame) << "the first visit is over, as after a tap";
  EXPECT_EQ(musicClip(), "apartment_Bg");
}

}  // namespace
}  // namespace startuptest

namespace startuptest {
namespace {

// A script that needs the title (its rate button, the start button) but not the intro runs
// {"type": "command", "name": "skipIntro"}: the intro's own end, and nothing more.
TEST_F(StartupTest, TheSkipIntroCommandEndsOnlyTheIntroAndLeavesTheTitleToTap) {
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Start"), "");
  EXPECT_NE(scriptCommand(world(), "skipIntro").find("not set up yet"), std::string::npos) << "before the first frame";
  step();
  engine::GameObject* agree = must(world(), "PrivacyScreen/Card/Panel/Consent/Agree");
  ASSERT_NE(agree, nullptr);
  step(4);
  EXPECT_NE(scriptCommand(world(), "skipIntro").find("the privacy card or the splash is still up"), std::string::npos);
  EXPECT_TRUE(agree->activeInHierarchy()) << "the card stays";
  EXPECT_FALSE(must(world(), "TitleCanvas")->activeSelf()) << "no title behind the card";
  agree->getComponent<engine::Button>()->click();
  step(2);  // the splash is over, the intro has begun

  game::AdPay* ads = game::MonoSingleton<game::AdPay>::Instances();
  game::GameStartAnim* intro = game::MonoSingleton<game::GameStartAnim>::Instances();
  engine::GameObject* introObject = must(world(), "Intro");
  engine::GameObject* canvas = must(world(), "TitleCanvas");
  engine::GameObject* button = must(world(), "Title/StartButton");
  ASSERT_TRUE(introObject && canvas && button);
  int finished = 0;
  intro->animFinished.add([&] { ++finished; });
  const int requests = ads->interstitialRequests();
  ASSERT_EQ(scriptCommand(world(), "skipIntro"), "");
  EXPECT_EQ(finished, 1) << "the intro ended through its own end";
  EXPECT_FALSE(introObject->activeSelf());
  EXPECT_TRUE(canvas->activeSelf()) << "the title is up";
  EXPECT_EQ(playing("welcome_"), 1) << "with its voice";
  EXPECT_EQ(ads->interstitialRequests(), requests) << "the game is not started";
  EXPECT_NE(scriptCommand(world(), "skipIntro").find("already over"), std::string::npos) << "never twice";
  EXPECT_EQ(finished, 1);

  // The title plays as after a watched intro: the start button is there 1.6 s on.
  step(frames(2.5));
  EXPECT_EQ(world().activeScene().name(), "Start") << "the title stays until a tap";
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(musicClip(), "apartment_Bg");

  // The rate button behind its gate, as after the intro.
  engine::Button* rate = must(world(), "TitleCanvas/RateButton")->getComponent<engine::Button>();
  ASSERT_NE(rate, nullptr);
  rate->click();
  step();
  EXPECT_TRUE(opened.empty()) << "not before the gate";
  ASSERT_TRUE(testsupport::answerGate(world(), [this] { step(); }));
  EXPECT_EQ(opened.size(), 1u);

  // A tap on start still starts the game; and once it is starting, no skipping.
  tap(screenOf(button->transform().position()));
  EXPECT_EQ(ads->interstitialRequests(), requests + 1);
  EXPECT_NE(scriptCommand(world(), "skipIntro").find("already starting"), std::string::npos);
  step();
  ASSERT_EQ(world().activeScene().name(), "Loading");
  EXPECT_NE(scriptCommand(world(), "skipIntro").find("no title"), std::string::npos);
}

}  // namespace
}  // namespace startuptest
