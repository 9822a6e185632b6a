// Room switching on a fixed clock: the timeline of a switch (blocker, overlay, GetMyData at
// 1.5 s, the room shown at 2.5 s, everything down at 3 s), the return stack, the camera
// positions, when the advertising service is asked, a second request during a switch, the
// overlay's delay, the first visit, the store pages, the language, the loading pictures and
// the fade-in cover, and the state dump.
#include <string>
#include <vector>

#include "engine/data/dump.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/frame/Load.hpp"
#include "game/frame/LoadingPanel.hpp"
#include "game/services/AdPay.hpp"
#include "game/services/OpenUrl.hpp"
#include "room_fixture.hpp"

namespace roomtest {
namespace {

using S = SceneNameType;

// Adds two shortcuts to the fixture and keeps no state of its own. Both look their object up again
// at each call, so they still answer correctly after freshWorld has replaced the world between
// table cases.
class RoomSwitch : public RoomTest {
 protected:
  game::AdPay* ads() { return game::MonoSingleton<game::AdPay>::Instances(); }
  engine::GameObject* overlay() { return room(S::Loading); }
};

TEST_F(RoomSwitch, AForwardSwitchRunsOnItsTimeline) {
  buildHouse();
  // One more frame after the one buildHouse runs, so the request is made from a house that has
  // settled.
  step();
  std::vector<std::pair<double, std::string>> events;
  // Notes the active room at the moment the event fires. That is how the test can tell later that
  // GetMyData comes before the room changes, which a timestamp alone would not show.
  hub()->GetMyData.add([&] {
    events.emplace_back(world().time().time, "GetMyData in " + std::string(engine::enumName(global->ActiveScene_Enum)));
  });
  hub()->LoadSceneDone.add([&](S t) { events.emplace_back(world().time().time, "shown " + std::string(engine::enumName(t))); });
  // The frames already run have moved the clock on, so the checks below use times relative to the
  // request.
  const double t0 = world().time().time;

  dd()->LoadSceneFakeAsync(S::Princess_Room, true);
  EXPECT_TRUE(mask->activeSelf()) << "blocker up at once";
  EXPECT_TRUE(overlay()->activeSelf()) << "overlay up at once";
  EXPECT_TRUE(ads()->bannerShown);
  EXPECT_EQ(dd()->lastSceneName, S::Apartment);
  EXPECT_EQ(dd()->nextSceneName, S::Princess_Room);

  // 24 frames of 1/8 s. The room changes on frame 20 (2.5 s) and the overlay goes on frame 24 (3
  // s); on frame 19, at 2.375 s, the Apartment must still be shown.
  for (int f = 1; f <= frames(3.0); ++f) {
    step();
    const double t = world().time().time - t0;
    // Multiples of 1/8 are exact in binary floating point, so this comparison turns true on the
    // exact frame and needs no tolerance.
    const bool shown = t >= 2.5;
    EXPECT_EQ(global->ActiveScene_Enum, shown ? S::Princess_Room : S::Apartment) << "at " << t;
    EXPECT_EQ(room(S::Princess_Room)->activeSelf(), shown) << "at " << t;
    EXPECT_EQ(room(S::Apartment)->activeSelf(), !shown) << "at " << t;
    EXPECT_EQ(overlay()->activeSelf(), t < 3.0) << "at " << t;
    EXPECT_EQ(mask->activeSelf(), t < 3.0) << "at " << t;
  }
  EXPECT_FALSE(ads()->bannerShown);
  // The size is asserted first because the checks below index the list. Exactly two entries also
  // means that neither event fired twice during the switch.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_DOUBLE_EQ(events[0].first - t0, 1.5);
  EXPECT_EQ(events[0].second, "GetMyData in Apartment") << "the room being left is still the active one";
  EXPECT_DOUBLE_EQ(events[1].first - t0, 2.5);
  EXPECT_EQ(events[1].second, "shown Princess_Room");
  EXPECT_EQ(shownRooms(), std::vector<S>{S::Princess_Room});
}

TEST_F(RoomSwitch, TheReturnStackAndTheCameraBringThePlayerBack) {
  buildHouse();
  step();
  // Inside the test rooms' scroll range ([-10 + h, 10 - h]).
  camObj->transform().setPosition({0.9f, 0, -10});
  // Going forward pushes the room being left and stores the camera's x under it, here 0.9 for the
  // Apartment.
  switchTo(S::Princess_Room);
  EXPECT_EQ(dd()->sceneNameLayer, std::vector<S>{S::Apartment});
  EXPECT_FLOAT_EQ(dd()->sceneCamPos[S::Apartment], 0.9f);
  // The camera is moved away on purpose. Without this, finding 0.9 after the return could just
  // mean that nobody had touched it.
  camObj->transform().setPosition({-0.9f, 0, -10});
  switchTo(S::Apartment, false);
  EXPECT_TRUE(dd()->sceneNameLayer.empty());
  EXPECT_EQ(global->ActiveScene_Enum, S::Apartment);
  EXPECT_FLOAT_EQ(camObj->transform().position().x, 0.9f);
}

TEST_F(RoomSwitch, GoingBackFollowsTheStackWhateverTheTargetGiven) {
  struct Case {
    const char* what;
    std::vector<S> stack;
    S target;
    S expected;
    std::vector<S> stackAfter;
  };
  // The house starts in Sports_Room, which neither case expects, so a switch that does nothing
  // fails both. In the second case the caller asks for the Apartment, but Princess_Room is last on
  // the stack: it is shown and taken off, leaving the Apartment.
  const Case cases[] = {
      {"empty stack: the caller's target", {}, S::Ice_Room, S::Ice_Room, {}},
      {"the room on top", {S::Apartment, S::Princess_Room}, S::Apartment, S::Princess_Room, {S::Apartment}},
  };
  for (const Case& c : cases) {
    freshWorld();
    buildHouse(S::Sports_Room);
    step();
    // The stack is set by hand after the house is built, which spares the forward switches that
    // would otherwise have to fill it.
    dd()->sceneNameLayer = c.stack;
    switchTo(c.target, false);
    EXPECT_EQ(global->ActiveScene_Enum, c.expected) << c.what;
    EXPECT_EQ(dd()->sceneNameLayer, c.stackAfter) << c.what;
  }
}

TEST_F(RoomSwitch, OnlyForwardSwitchesAfterTheFirstVisitAskTheAdvertisingService) {
  struct Case {
    const char* what;
    int getInRoom;
    bool firstInGame;
    S next;
    bool in;
    int requests;
  };
  // The first row is the one that leads to a request. The others each break a condition: no room
  // visited yet, the paint book as destination, the way back, or a first game still running. The
  // two document values are seeded before the house wakes.
  const Case cases[] = {
      {"forward after a visit", 1, false, S::Ocean_Room, true, 1},
      {"the very first room", 0, false, S::Ocean_Room, true, 0},
      {"the paint book", 3, false, S::NumPaint, true, 0},
      {"going back", 3, false, S::Apartment, false, 0},
      {"first time in the game", 3, true, S::Ocean_Room, true, 0},
  };
  for (const Case& c : cases) {
    freshWorld();
    buildHouse(S::Apartment, c.getInRoom, c.firstInGame);
    step();
    // The difference is compared, so requests made while the house was being built do not count.
    // No frame is stepped after the switch is asked for, so the request has to happen inside that
    // call.
    const int before = ads()->interstitialRequests();
    dd()->LoadSceneFakeAsync(c.next, c.in);
    EXPECT_EQ(ads()->interstitialRequests() - before, c.requests) << c.what;
    EXPECT_TRUE(overlay()->activeSelf()) << c.what << ": the overlay is up either way";
  }
}

TEST_F(RoomSwitch, ASecondRequestDuringASwitchChangesTheDestinationNotTheOverlay) {
  buildHouse();
  step();
  const double t0 = world().time().time;
  int shown = 0;
  hub()->LoadSceneDone.add([&](S) { ++shown; });
  dd()->LoadSceneFakeAsync(S::Princess_Room, true);
  step(frames(1.0));
  // Sent 1 s into the first switch. The timeline of the first request goes on, so Royal_Room
  // appears 1.5 s from here and not 2.5 s.
  dd()->LoadSceneFakeAsync(S::Royal_Room, true);
  step(frames(1.5));  // 2.5 s after the first request
  EXPECT_DOUBLE_EQ(world().time().time - t0, 2.5);
  EXPECT_EQ(global->ActiveScene_Enum, S::Royal_Room);
  EXPECT_EQ(shown, 1);
  step(frames(0.5));  // 3 s after the first request
  EXPECT_FALSE(overlay()->activeSelf());
  EXPECT_FALSE(mask->activeSelf());
  // Runs on to 5 s after the first request. A restarted overlay would have shown the room again at
  // 3.5 s and raised the counter to 2.
  step(frames(2.0));
  EXPECT_EQ(shown, 1) << "the overlay was not restarted";
  // The Apartment is listed twice because it was still the active room when both forward requests
  // came in.
  EXPECT_EQ(dd()->sceneNameLayer, (std::vector<S>{S::Apartment, S::Apartment}));
}

TEST_F(RoomSwitch, TheOverlaysDelayTimeMovesBothSteps) {
  buildHouse();
  step();
  // The room is shown half a second before the delay ends: with 4 s, at 3.5 s, and the overlay
  // goes at 4 s. Each step is checked one frame early and then on its frame, so a shift of a
  // single frame in either direction fails.
  loading->delayTime = 4;
  dd()->LoadSceneFakeAsync(S::Bopu_Room, true);
  step(frames(3.5) - 1);
  EXPECT_EQ(global->ActiveScene_Enum, S::Apartment);
  step();
  EXPECT_EQ(global->ActiveScene_Enum, S::Bopu_Room);
  step(frames(0.5) - 1);
  EXPECT_TRUE(overlay()->activeSelf());
  step();
  EXPECT_FALSE(overlay()->activeSelf());
}

TEST_F(RoomSwitch, ADelayShorterThanHalfASecondShowsTheRoomBeforeTheOverlayGoes) {
  buildHouse();
  step();
  // Half a second before a delay of 0.25 s would lie at -0.25 s, so the room has to appear on the
  // very next frame.
  loading->delayTime = 0.25f;
  std::vector<std::string> order;
  // Samples the overlay when the room is shown. A delay this short must not let the overlay go
  // first and uncover the old room.
  hub()->LoadSceneDone.add([&](S) { order.push_back(overlay()->activeSelf() ? "shown under the overlay" : "shown late"); });
  dd()->LoadSceneFakeAsync(S::Ice_Room, true);
  step();
  EXPECT_EQ(global->ActiveScene_Enum, S::Ice_Room);
  // Two more frames, 0.375 s in all since the request.
  step(frames(0.25));
  EXPECT_FALSE(overlay()->activeSelf());
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_EQ(order, std::vector<std::string>{"shown under the overlay"});
}

TEST_F(RoomSwitch, TheFirstShowingOfTheApartmentEndsTheFirstGameAndIsSaved) {
  buildHouse(S::Apartment, 0, true);
  step();
  // The destination is set by hand and the overlay started directly, so no forward switch takes
  // part and the room shown is the one already active.
  dd()->nextSceneName = S::Apartment;
  dd()->ShowLoading();
  step(frames(2.5));
  EXPECT_FALSE(save()->DataInfo().firstInGame);
  // Reads the store while the world is still running, so the save must come from showing the room
  // and not from the end of play.
  EXPECT_NE(stored("data").find("\"firstInGame\":false"), std::string::npos) << stored("data");
}

TEST_F(RoomSwitch, TheOverlayStopsEffectsButNotTheMusic) {
  buildHouse();
  // Six frames give the Apartment's music time to start. The assertion after it makes sure there
  // is music that the overlay could have stopped.
  step(frames(0.5) + 2);
  ASSERT_EQ(musicClip(), "apartment_Bg");
  game::SoundHandle effect = audio()->PlaySound(game::SoundType::guitar, true, false);
  ASSERT_TRUE(effect);
  dd()->LoadSceneFakeAsync(S::Ins_Room, true);
  // Checked without stepping a frame: the effects have to be gone by the time the switch call
  // returns.
  EXPECT_TRUE(audio()->usedSoundAudioSourceList.empty());
  EXPECT_TRUE(audio()->musicAudioSource->isPlaying());
}

TEST_F(RoomSwitch, StorePagesGoThroughThePlatformsUrlOpener) {
  buildHouse();
  struct Case {
    const char* what;
    game::Platform_GuoNei channel;
    std::string link;
    bool ok;
    std::string opened;
  };
  // The channel decides how a link is handled. On huawei a link with the market prefix is reduced
  // to its package, so an empty package is refused, while a web link without the prefix passes
  // through whole. The file link shows that other channels do not open every scheme.
  const Case cases[] = {
      {"huawei: the package goes to the Huawei store", game::Platform_GuoNei::huawei,
       "market://details?id=com.example.paint", true, "market://details?id=com.example.paint"},
      {"other channels open the link", game::Platform_GuoNei::xiaomi, "https://example.com/app", true,
       "https://example.com/app"},
      {"huawei with no package after the prefix: refused, it names no store page", game::Platform_GuoNei::huawei,
       "market://details?id=", false, ""},
      {"huawei with a web link: not cut, opened as it is", game::Platform_GuoNei::huawei,
       "https://appgallery.example.com/app/C1234", true, "https://appgallery.example.com/app/C1234"},
      {"a local file is refused", game::Platform_GuoNei::oppo, "file:///etc/passwd", false, ""},
  };
  // Web pages open only on hosts a setting allows.
  game::OpenUrl::SetAllowedWebHosts({"example.com", "appgallery.example.com"});
  for (const Case& c : cases) {
    // The launcher appends to this list, so it is emptied before each case; a refused link must
    // leave it empty.
    opened.clear();
    ads()->platform_GuoNei = c.channel;
    EXPECT_EQ(game::DontDestory::OpenMarket_Link(c.link), c.ok) << c.what;
    EXPECT_EQ(opened, c.ok ? std::vector<std::string>{c.opened} : std::vector<std::string>{}) << c.what;
  }
  opened.clear();
  // With the channel set to vivo, both helpers still build the same market address from the bare
  // package name, so the Huawei one does not depend on the channel.
  ads()->platform_GuoNei = game::Platform_GuoNei::vivo;
  EXPECT_TRUE(game::DontDestory::OpenMarket_BkgName("com.dollhouse.game"));
  EXPECT_TRUE(game::DontDestory::OpenHuaweiMarket("com.dollhouse.game"));
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.dollhouse.game",
                                              "market://details?id=com.dollhouse.game"}));
  // The list of hosts is static and the fixture does not reset it, so it is emptied here to keep
  // it from reaching later tests.
  game::OpenUrl::SetAllowedWebHosts({});
}

TEST_F(RoomSwitch, TheLanguageIsReadOnceAndNamedAsTheTextsAreChosenBy) {
  struct Case {
    const char* locale;
    const char* name;
    bool zh;
  };
  const Case cases[] = {{"zh_CN", "ChineseSimplified", true},
                        {"zh_TW", "ChineseTraditional", true},
                        {"en_US", "English", false},
                        {"fr", "French", false},
                        {"xx", "Unknown", false}};
  for (const Case& c : cases) {
    // Forgets the language kept from the previous case; otherwise the new override would have no
    // effect.
    game::DontDestory::ResetProcessState();
    ASSERT_TRUE(engine::platform::current().setLanguageOverride(c.locale));
    EXPECT_EQ(game::DontDestory::MyLanguage(), c.name) << c.locale;
    EXPECT_EQ(game::DontDestory::Iszh(), c.zh) << c.locale;
    // Switches the platform to the opposite answer. After zh_CN it now says en, yet Iszh must stay
    // true, because the first reading is kept.
    ASSERT_TRUE(engine::platform::current().setLanguageOverride(c.zh ? "en" : "zh"));
    EXPECT_EQ(game::DontDestory::Iszh(), c.zh) << c.locale << ": kept after first use";
  }
}

TEST_F(RoomSwitch, TheHubKeepsDebugChatterOutOfTheLogFromItsStart) {
  // Destroys the current hub and steps a frame so that it is really gone. The next lookup then has
  // to build a new one, whose start turns debug logging off again.
  world().destroy(&dd()->gameObject());
  step();
  engine::log::setDebugEnabled(true);
  ASSERT_NE(dd(), nullptr);  // a new hub
  EXPECT_FALSE(engine::log::debugEnabled());
}

TEST_F(RoomSwitch, TheDumpShowsTheRoomTheStackAndTheCameraPositions) {
  buildHouse();
  step();
  // 2.5 has an exact float value, so the dumped number can be compared for equality.
  camObj->transform().setPosition({2.5f, 0, -10});
  switchTo(S::Space_Room);
  engine::Json d = engine::dumpWorld(world());
  EXPECT_EQ(d["activeRoom"], "Space_Room");
  EXPECT_EQ(d["returnStack"], engine::Json::array({"Apartment"}));
  EXPECT_EQ(d["cameraPositions"]["Apartment"], 2.5);
  // The house is seeded with 0, so 1 shows that a single forward switch counts as one visit.
  EXPECT_EQ(d["savedDocument"]["GetInRoom"], 1);
}

TEST_F(RoomSwitch, ALoadingScreenShowsExactlyOneOfItsPicturesEachTime) {
  buildHouse();
  engine::GameObject* screen = world().createObject("LoadScreen");
  // Kept inactive while it is put together. The picture is chosen on activation, so the list has
  // to be complete before the screen first wakes.
  screen->setActive(false);
  auto* load = screen->addComponent<game::Load>();
  std::vector<engine::GameObject*> pics;
  for (int i = 0; i < 3; ++i) {
    pics.push_back(world().createObject("Pic" + std::to_string(i), screen));
    load->objs.emplace_back(pics.back());
  }
  std::vector<int> seen(3, 0);
  // With equal odds, a given picture would be missed in all 60 rounds with a chance of (2/3)^60,
  // about 3 in 100 billion, so the last check does not fail by bad luck.
  for (int n = 0; n < 60; ++n) {
    screen->setActive(true);
    int on = 0;
    for (int i = 0; i < 3; ++i)
      if (pics[size_t(i)]->activeSelf()) {
        ++on;
        ++seen[size_t(i)];
      }
    EXPECT_EQ(on, 1);
    screen->setActive(false);
  }
  for (int i = 0; i < 3; ++i) EXPECT_GT(seen[size_t(i)], 0) << "picture " << i << " never chosen";
}

TEST_F(RoomSwitch, TheCoverFadesOutOverOneSecondAndGoesAway) {
  buildHouse();
  engine::GameObject* canvas = world().createObject("Canvas");
  canvas->addComponent<engine::Canvas>();
  engine::GameObject* cover = world().createObject("Cover", canvas);
  cover->addComponent<engine::UiImage>();
  auto* panel = cover->addComponent<game::LoadingPanel>();
  // Handles turn false once their object is destroyed, so they can still be tested after the cover
  // is removed, when the raw pointers may no longer be used.
  engine::Handle<engine::GameObject> coverH(cover);
  engine::Handle<engine::UiImage> img(cover->getComponent<engine::UiImage>());
  step(frames(0.5));
  ASSERT_TRUE(img);
  EXPECT_NEAR(img->color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(panel->value, 0.5f, 1e-5f);
  // Seven frames in all, 0.875 s, leave an alpha of 0.125, which is one step. The eighth frame
  // brings it to zero and removes the object.
  step(frames(0.5) - 1);
  ASSERT_TRUE(coverH);
  EXPECT_NEAR(img->color.a, kStep, 1e-5f);
  step();
  EXPECT_FALSE(coverH) << "removed once clear, 1 s after it started";
}

TEST_F(RoomSwitch, TheTitleScreenRemembersTheFirstRoomAcrossTheLoadingScene) {
  // Builds a one-object scene for "Loading" and returns null for other names, so the test needs no
  // scene file on disk.
  world().addSceneProvider([](const std::string& name) -> std::unique_ptr<engine::SceneBuilder> {
    if (name != "Loading") return nullptr;
    return engine::makeJsonSceneBuilder("scenes/Loading.json", R"({"objects": [{"name": "Loader"}]})");
  });
  // Stands for the scene being left. Its absence later proves that the old scene was unloaded and
  // not merely covered.
  world().createObject("Title");
  game::DontDestory* manager = dd();
  manager->AsyncLoad(S::Ocean_Room);
  step();
  EXPECT_EQ(world().activeScene().name(), "Loading");
  EXPECT_EQ(world().find("Title"), nullptr);
  // Compared with the pointer taken before the load, because the remembered room lives in that
  // object and a replacement would have lost it.
  ASSERT_EQ(game::DontDestory::TryInstance(), manager) << "the switcher survives the scene load";
  EXPECT_EQ(manager->nextSceneName, S::Ocean_Room);
}

}  // namespace
}  // namespace roomtest
