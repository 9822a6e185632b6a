// The start-up behaviours one by one: the background loader's counting, the intro player's
// one-time set-up, the decoration that plays when it scrolls into view, the weather
// backdrop, the world button, and the advertising service's splash hook.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animation_player.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "game/frame/AsyncLoading.hpp"
#include "game/frame/GameStartAnim.hpp"
#include "game/frame/Main.hpp"
#include "game/frame/Main_YiLong.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/services/AdPay.hpp"
#include "game/services/PrivacyScreen.hpp"
#include "startup_fixture.hpp"

namespace startuptest {
namespace {

/// A provider for scenes given as text, by name.
void provide(engine::World& w, std::string name, std::string text) {
  // Name and text are captured by value, because the provider is called long after this function
  // has returned. It answers null for any other name, so several providers can stand side by side,
  // as "Loading" and "Main" do below.
  w.addSceneProvider([name, text](const std::string& asked) -> std::unique_ptr<engine::SceneBuilder> {
    if (asked != name) return nullptr;
    return engine::makeJsonSceneBuilder("scenes/" + name + ".json", text);
  });
}

// ---------------------------------------------------------------------------- loader

const char* kLoading = R"({"objects": [{"name": "Loader", "components": [{"type": "AsyncLoading"}]}]})";
const char* kTinyMain = R"({"objects": [{"name": "House"}]})";

class Loader : public StartupTest {};

// Records the shown progress after each frame until Main is active, then checks the whole series
// at once: zeros, then 1, 2, 3 and so on up to 100.
TEST_F(Loader, DataAlreadyInCountsTheRestUpOnePercentAFrameBeforeMainShows) {
  provide(world(), "Loading", kLoading);
  provide(world(), "Main", kTinyMain);  // built in one step: 0.9 at the first look
  ASSERT_EQ(world().loadScene("Loading"), "");
  game::AsyncLoading* loader = world().findObjectOfType<game::AsyncLoading>();
  ASSERT_NE(loader, nullptr);
  game::AdPay* ads = game::MonoSingleton<game::AdPay>::Instances();

  std::vector<int> shownPerFrame;
  int mainAt = -1;
  // A hundred counting frames need some room for the zeros before them and the scene change after
  // them. At 130 the loop gives up, and mainAt stays -1.
  for (int f = 1; f <= 130 && mainAt < 0; ++f) {
    step();
    // This check must come before the loader is read: the loader belongs to "Loading" and is gone
    // once Main has replaced that scene.
    if (world().activeScene().name() == "Main") {
      mainAt = f;
      break;
    }
    shownPerFrame.push_back(loader->showProgress);
    // The banner is checked only while a load is under way and the count is below 100; from 100 on
    // it may already be going down.
    if (loader->async && loader->showProgress < 100) {
      EXPECT_TRUE(ads->bannerShown) << "frame " << f;
    }
  }
  ASSERT_GT(mainAt, 0) << "Main never showed";
  // From the first frame the data was in, the shown value climbs by exactly one a frame.
  auto first = std::find(shownPerFrame.begin(), shownPerFrame.end(), 1);
  auto full = std::find(shownPerFrame.begin(), shownPerFrame.end(), 100);
  ASSERT_NE(first, shownPerFrame.end());
  ASSERT_NE(full, shownPerFrame.end());
  // The number of zeros before the first 1 must equal the number of frames before it. With three
  // frames in front, there must be three zeros, so no other value can hide there.
  EXPECT_EQ(std::count(shownPerFrame.begin(), first, 0), first - shownPerFrame.begin()) << "0 until the data is in";
  for (auto it = first; it != full; ++it)
    EXPECT_EQ(*it, 1 + int(it - first)) << "frame " << int(it - shownPerFrame.begin()) + 1;
  // From 1 to 100 is 99 steps, one for each frame.
  EXPECT_EQ(full - first, 99);
  // The frame after 100 lets the scene activate; the world swaps it in as the next begins.
  EXPECT_LE(shownPerFrame.end() - full, 2) << "Main follows the frame that reached 100";
  EXPECT_NE(world().find("House"), nullptr);
  EXPECT_EQ(world().find("Loader"), nullptr) << "Main replaced Loading";
  EXPECT_FALSE(ads->bannerShown);
}

TEST_F(Loader, AMissingMainLeavesTheLoadingScreenWithTheBannerDown) {
  // Only "Loading" is provided, so the request for "Main" finds no scene. The log capture is set
  // up before the load so that the message cannot be missed.
  provide(world(), "Loading", kLoading);
  frametest::LogCapture log;
  ASSERT_EQ(world().loadScene("Loading"), "");
  step(10);
  game::AsyncLoading* loader = world().findObjectOfType<game::AsyncLoading>();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(world().activeScene().name(), "Loading");
  EXPECT_FALSE(game::MonoSingleton<game::AdPay>::Instances()->bannerShown);
  EXPECT_TRUE(log.contains("cannot be loaded"));
}

// ---------------------------------------------------------------------------- intro player

std::string introScene(bool withListener) {
  // Builds a scene with four stages under "Intro", wired by path to the player's fields. None of
  // them plays by itself, so any animation seen in a test was started by the intro player.
  std::string s = R"({"objects": [)";
  if (withListener) s += R"({"name": "Ears", "components": [{"type": "AudioListener"}]},)";
  s += R"({"name": "Intro", "components": [
      {"type": "GameStartAnim", "fields": {"UAC_kivoqiu": {"ref": "Intro/A"}, "UAC_qiu": {"ref": "Intro/Q"},
        "UAC_kivobun": {"ref": "Intro/B"}, "UAC_ruvoword": {"ref": "Intro/C"}}}],
    "children": [
      {"name": "A", "components": [{"type": "Armature", "fields": {"data": "Anim/intro_house.anim"}},
        {"type": "AnimationPlayer", "fields": {"autoPlay": false}}]},
      {"name": "Q", "components": [{"type": "Armature", "fields": {"data": "Anim/intro_star.anim"}},
        {"type": "AnimationPlayer", "fields": {"autoPlay": false}}]},
      {"name": "B", "components": [{"type": "Armature", "fields": {"data": "Anim/intro_star.anim"}},
        {"type": "AnimationPlayer", "fields": {"autoPlay": false}}]},
      {"name": "C", "components": [{"type": "Armature", "fields": {"data": "Anim/intro_word.anim"}},
        {"type": "AnimationPlayer", "fields": {"autoPlay": false}}]}]}]})";
  return s;
}

class Intro : public StartupTest {};

TEST_F(Intro, AddsAnAudioListenerOnlyWhenTheSceneHasNone) {
  for (bool withListener : {false, true}) {
    SCOPED_TRACE(withListener ? "scene with a listener" : "scene without a listener");
    // Each round needs a new world, or the listener added in the first round would still be there
    // in the second.
    freshWorld();
    provide(world(), "Start", introScene(withListener));
    ASSERT_EQ(world().loadScene("Start"), "");
    step();
    // The count must be one in both rounds; the next line tells whose listener it is, the intro's
    // own only when the scene brought none.
    EXPECT_EQ(world().findObjectsOfType<engine::AudioListener>().size(), 1u);
    EXPECT_EQ(world().find("Intro")->getComponent<engine::AudioListener>() != nullptr, !withListener);
  }
}

TEST_F(Intro, PlayingTwiceAttachesTheChainOnceAndFinishesOnce) {
  provide(world(), "Start", introScene(false));
  ASSERT_EQ(world().loadScene("Start"), "");
  step();
  game::GameStartAnim* intro = game::MonoSingleton<game::GameStartAnim>::Instances();
  int finished = 0;
  intro->animFinished.add([&] { ++finished; });
  // Two plays and one more set-up call: if any of them attached its handlers again, a stage would
  // have more than one listener and the end could be announced twice.
  intro->PlayAnim();
  intro->PlayAnim();
  intro->InitAnim();
  for (const char* stage : {"Intro/A", "Intro/Q", "Intro/B", "Intro/C"})
    EXPECT_EQ(world().find(stage)->getComponent<engine::AnimationPlayer>()->completed.count(), 1u) << stage;
  EXPECT_FALSE(world().find("Intro/Q")->activeSelf()) << "the unused stage is hidden at set-up";
  // Nine seconds leave the chain time to reach its end, and a wrong second finish time to be
  // counted.
  step(frames(9));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(world().find("Intro")->activeSelf());
}

// ---------------------------------------------------------------------------- decoration

class Decoration : public StartupTest {
 protected:
  // Puts the decoration at the origin with the camera straight in front of it. `canPlay` decides
  // whether it starts armed, that is, ready to play as soon as it is in view. One frame has
  // already run when this returns.
  void build(bool canPlay) {
    provide(world(), "Deco", std::string(R"({"objects": [
      {"name": "Main Camera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "fields": {"main": true, "orthographicSize": 5.4}}]},
      {"name": "YiLong", "components": [{"type": "Main_YiLong", "fields": {"UAC": {"ref": "YiLong/Dragon"}, "canPlay": )") +
                                 (canPlay ? "true" : "false") + R"(}}],
       "children": [{"name": "Dragon", "components": [
         {"type": "Armature", "fields": {"data": "Anim/intro_star.anim"}},
         {"type": "AnimationPlayer", "fields": {"autoPlay": false}}]}]}]})");
    ASSERT_EQ(world().loadScene("Deco"), "");
    camObj = world().find("Main Camera");
    dragon = world().find("YiLong/Dragon");
    ASSERT_TRUE(camObj && dragon);
    player = dragon->getComponent<engine::AnimationPlayer>();
    yilong = world().find("YiLong")->getComponent<game::Main_YiLong>();
    step();
  }
  // The camera moves and the decoration stays at the origin, so looking at 40 leaves it far to the
  // left and looking at 0 brings it back.
  void lookAt(float x) { camObj->transform().setPosition({x, 0, -10}); }

  engine::GameObject* camObj = nullptr;
  engine::GameObject* dragon = nullptr;
  engine::AnimationPlayer* player = nullptr;
  game::Main_YiLong* yilong = nullptr;
};

// Follows one full cycle of `canPlay`: leaving the view arms and hides the decoration, coming back
// shows it, plays it and uses the arming up. It can play again only after another departure.
TEST_F(Decoration, StartingInViewUnarmedWaitsToLeaveAndPlaysWhenItComesBack) {
  build(false);
  step(frames(3));
  EXPECT_EQ(player->lastAnimationName(), "") << "in view but not armed: nothing plays";
  EXPECT_TRUE(dragon->activeSelf());

  lookAt(40);  // the decoration is now far left of the view
  // A second and one frame give the behaviour time to notice that the view has changed; the test
  // does not ask for a reaction in the very next frame.
  step(frames(1) + 1);
  EXPECT_TRUE(yilong->canPlay);
  EXPECT_FALSE(dragon->activeSelf());

  lookAt(0);
  step(frames(1) + 1);
  EXPECT_FALSE(yilong->canPlay);
  EXPECT_TRUE(dragon->activeSelf());
  EXPECT_EQ(player->lastAnimationName(), "hd");
  EXPECT_TRUE(player->isPlaying());

  // Out of view while it still plays: it is left to finish before it re-arms.
  lookAt(-40);
  step(frames(0.5));
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(yilong->canPlay);
  // Long enough for the rest of the animation and for the behaviour to notice its end. Only then
  // is the decoration hidden and armed again.
  step(frames(2));
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(yilong->canPlay);
  EXPECT_FALSE(dragon->activeSelf());
}

TEST_F(Decoration, PlaysOnceWhileItStaysInView) {
  build(true);
  step();
  EXPECT_EQ(player->lastAnimationName(), "hd");
  step(frames(4));
  // A restart would have cleared the completed state or left the animation running, so this shows
  // that it played once and stopped.
  EXPECT_TRUE(player->isCompleted()) << "not started again while still in view";
  EXPECT_FALSE(yilong->canPlay);
}

// ---------------------------------------------------------------------------- weather backdrop

TEST_F(StartupTest, TheWeatherBackdropShowsOnlyInTheApartment) {
  buildHouse();
  // The backdrop exists before the behaviour's first frame. The behaviour is given no reference to
  // it, and one step later `bgWeather` must already point to it.
  engine::GameObject* weather = world().createObject("MainWeather", camObj);
  game::Main* m = world().createObject("MainBehaviour")->addComponent<game::Main>();
  step();
  ASSERT_EQ(m->bgWeather.get(), weather);
  struct Case {
    SceneNameType room;
    bool shown;
  };
  // The Apartment comes twice, each time after a room that hides the backdrop, so a backdrop that
  // could be shown only once would fail the last case.
  for (Case c : {Case{SceneNameType::Ocean_Room, false}, Case{SceneNameType::Apartment, true},
                 Case{SceneNameType::NumPaint, false}, Case{SceneNameType::Apartment, true}}) {
    // The room's arrival is announced directly, without loading anything, so only the reaction to
    // the announcement is tested.
    hub()->_LoadSceneDone(c.room);
    EXPECT_EQ(weather->activeSelf(), c.shown) << engine::enumName(c.room);
  }
}

// ---------------------------------------------------------------------------- world button

class WorldButton : public StartupTest {
 protected:
  // Builds a camera whose view is 10.8 units high, which gives 100 pixels to a unit on a screen
  // 1080 pixels high. The listeners write into one log, so the order of the events can be checked
  // as well as their number. The closing step lets the button set itself up before a test touches
  // it.
  void SetUp() override {
    StartupTest::SetUp();
    camObj = world().createObject("Main Camera");
    cam = camObj->addComponent<engine::Camera>();
    cam->isMain = true;
    cam->orthographicSize = 5.4f;
    camObj->transform().setPosition({0, 0, -10});
    buttonObj = world().createObject("Button");
    // The depth of 2 differs from the camera's -10 and from zero, so a touch point carrying the
    // button's own depth cannot be mistaken for a default.
    buttonObj->transform().setPosition({1, 1, 2});
    button = buttonObj->addComponent<game::MyCollButton>();
    button->OnMouseDown_.add([this] { log.push_back("down"); });
    button->OnMouseUp_.add([this] { log.push_back("up"); });
    button->OnMouseClick.add([this] { log.push_back("click"); });
    step();
  }
  /// The pointer `dx`, `dy` world units from the button's centre, counted in screen pixels
  /// (100 to a unit at this camera) so that the distances are exact.
  engine::PointerEvent at(float dx = 0, float dy = 0) {
    engine::PointerEvent e;
    e.fingerId = 0;
    e.screenPosition = screenOf({1, 1, 2}) + engine::Vec2{dx * kPixelsPerUnit, dy * kPixelsPerUnit};
    return e;
  }
  static constexpr float kPixelsPerUnit = 100;
  // A press may play one of four sounds, so they are added up and a test need not know which one
  // was chosen.
  int clicks() { return playing("click1") + playing("click2") + playing("click3") + playing("click4"); }

  engine::GameObject* camObj = nullptr;
  engine::Camera* cam = nullptr;
  engine::GameObject* buttonObj = nullptr;
  game::MyCollButton* button = nullptr;
  std::vector<std::string> log;
};

TEST_F(WorldButton, GetsABoxColliderWhenItHasNone) {
  EXPECT_NE(buttonObj->getComponent<engine::BoxCollider>(), nullptr);
  // A second object that has a 2D collider before the button component is added; it must not get
  // the 3D one too.
  engine::GameObject* flat = world().createObject("Flat");
  flat->addComponent<engine::BoxCollider2D>();
  flat->addComponent<game::MyCollButton>();
  step();
  EXPECT_EQ(flat->getComponent<engine::BoxCollider>(), nullptr) << "a 2D collider is enough";
}

TEST_F(WorldButton, AClickNeedsTheReleaseWithinHalfAUnitOfThePress) {
  struct Case {
    float dx, dy;
    bool click;
  };
  // The limit itself is outside: 0.49 still clicks and 0.5 does not. The distance is measured in a
  // straight line and not per axis: 0.25 and 0.45 are both below 0.5, but together they make about
  // 0.515, so there is no click.
  for (Case c : {Case{0, 0, true}, Case{0.49f, 0, true}, Case{0, -0.49f, true}, Case{0.5f, 0, false},
                 Case{0, -0.5f, false}, Case{0.25f, 0.45f, false}, Case{3, 3, false}}) {
    SCOPED_TRACE("moved " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
    // The same button serves all the cases, so the events of the last one are cleared first.
    log.clear();
    button->onPointerDown(at());
    button->onPointerUp(at(c.dx, c.dy));
    std::vector<std::string> want = {"down", "up"};
    if (c.click) want.push_back("click");
    EXPECT_EQ(log, want);
    if (c.click) {
      // The touch point is where the finger was lifted, not where it went down: released 0.49 to
      // the right, x is 1.49.
      EXPECT_NEAR(button->touchPos.x, 1 + c.dx, 1e-3f);
      EXPECT_NEAR(button->touchPos.y, 1 + c.dy, 1e-3f);
      EXPECT_FLOAT_EQ(button->touchPos.z, 2) << "the button's own depth";
    }
  }
}

TEST_F(WorldButton, PressSoundsAClickAndKeepsTheScreenPoint) {
  // at() counts in pixels with a fixed scale, so the camera must really have that scale, or the
  // distances in these tests would mean something else.
  ASSERT_FLOAT_EQ(cam->pixelsPerUnit(), kPixelsPerUnit);
  const engine::PointerEvent e = at(0.2f, -0.2f);
  button->onPointerDown(e);
  // The sound belongs to the press: it is there before any release.
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(button->mousePos, e.screenPosition);
}

TEST_F(WorldButton, WhenItCannotClickThePressIsSilentAndOnlyTheReleaseIsReported) {
  button->canClick = false;
  button->onPointerDown(at());
  button->onPointerUp(at());
  // The release falls exactly on the press point, so distance is not what prevents the click here.
  EXPECT_EQ(log, std::vector<std::string>{"up"});
  EXPECT_EQ(clicks(), 0);
}

TEST_F(WorldButton, AListenerThatDestroysTheButtonOnReleaseEndsIt) {
  // Added after the fixture's own listener, so "up" is logged before the object is destroyed.
  // Press and release are at the same point, so a click would follow if the button did not stop
  // there.
  button->OnMouseUp_.add([this] { world().destroy(buttonObj); });
  button->onPointerDown(at());
  button->onPointerUp(at());
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  // One more frame runs with the button destroyed, to show that nothing still tries to use it.
  step();
}

// ---------------------------------------------------------------------------- splash hook

TEST_F(StartupTest, SplashActionsRunOnceWhenTheKitReportsItsSplashAfterConsent) {
  // With the agreement already stored, InitPrivacy can go straight on to the splash without
  // waiting for anyone to press a button.
  ASSERT_TRUE(game::PrivacyScreen::StoreAgreement());  // agreed on an earlier launch
  game::AdPay* ads = game::MonoSingleton<game::AdPay>::Instances();
  std::vector<int> ran;
  // Two actions with different numbers show both that each runs once and that they run in the
  // order they were added.
  ads->OnSplashCallback([&] { ran.push_back(1); });
  ads->OnSplashCallback([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty()) << "nothing runs before the chain starts";
  ads->InitPrivacy();
  EXPECT_TRUE(ran.empty()) << "the kit's report reaches the game on its next frame";
  step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(ads->splashCompleted());
  // Starting the chain again must not run the two actions a second time; the final comparison
  // covers this call too.
  ads->InitPrivacy();
  step();
  // The capture begins only now, so the message can come from nothing but the late registration
  // below, whose action is dropped and never run.
  frametest::LogCapture log;
  ads->OnSplashCallback([&] { ran.push_back(3); });
  step();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.contains("after the splash"));
}

}  // namespace
}  // namespace startuptest
