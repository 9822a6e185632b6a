#pragma once
// A small house built in code for the room tests: a main camera with its "LoadingMask"
// blocker, one room object per SceneNameType (each with "Left" and "Right" children, the
// themed rooms also with a "GroundLine"), the loading overlay "Loading", and the registry.
// The clock steps by 1/8 s, so 1.5 s, 2.5 s and 3 s are whole frames; sound runs on the
// clock backend; the platform records the pages it is asked to open instead of opening them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/platform/desktop_platform.hpp"
#include "engine/render/camera.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/Loading.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/GetHighPraise.hpp"
#include "game/services/MyAlert.hpp"
#include "support/quiet_alert.hpp"
#include "game/services/MyFlurry.hpp"

namespace roomtest {

using game::SceneNameType;

/// 1/8 s: every time the switch uses is a whole number of frames.
inline constexpr float kStep = 0.125f;

/// Frames for `seconds` of game time.
inline int frames(double seconds) { return int(seconds / kStep + 0.5); }

/// Room x bounds in the test house: Left at -10, Right at +10 (y -3).
inline constexpr float kLeftX = -10.f, kRightX = 10.f, kBottomY = -3.f;

class RoomTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    engine::platform::DesktopPlatform::Options o;
    o.dmiProductNamePath = "/nonexistent";
    o.launcher = [this](const std::vector<std::string>& argv) {
      opened.push_back(argv.empty() ? std::string() : argv.back());
      return engine::platform::OpenUrlResult{};
    };
    previousPlatform_ = engine::platform::setCurrent(std::make_unique<engine::platform::DesktopPlatform>(o));
    ASSERT_TRUE(engine::platform::current().setLanguageOverride("en"));
    FrameTest::SetUp();
    engine::Audio::setDefaultConfig({});
    world().setFixedDelta(kStep);
    game::DontDestory::ResetProcessState();
    game::MyFlurry::ClearRecords();
    game::GetHighPraise::ResetOffers();
    // Room visits offer the rating prompt; these tests play on without it in the way.
    previousAlert_ = engine::platform::services().alert;
    engine::platform::services().alert = quietAlert_;
    game::MyAlert::ResetPlugin();
  }

  void TearDown() override {
    FrameTest::TearDown();
    game::DontDestory::ResetProcessState();
    game::MyFlurry::ClearRecords();
    game::GetHighPraise::ResetOffers();
    engine::platform::services().alert = previousAlert_;
    game::MyAlert::ResetPlugin();
    game::MyGlobal::InitGroundLine = nullptr;
    engine::Audio::setDefaultConfig({});
    engine::log::setDebugEnabled(true);
    engine::platform::setCurrent(std::move(previousPlatform_));
  }

  /// Builds the house with `active` shown and runs its first frame. With `startDocument`
  /// the stored document is seeded first (GetInRoom and firstInGame as given).
  void buildHouse(SceneNameType active = SceneNameType::Apartment, int getInRoom = 0, bool firstInGame = false) {
    {
      game::MyDataInfo d = game::MyDataInfo::NewDocument();
      d.dateVersion = 2;
      d.GetInRoom = getInRoom;
      d.firstInGame = firstInGame;
      seed("data", d.ToJson());
    }
    camObj = world().createObject("Main Camera");
    cam = camObj->addComponent<engine::Camera>();
    cam->isMain = true;
    mask = world().createObject("LoadingMask", camObj);
    mask->addComponent<engine::BoxCollider2D>();
    mask->setActive(false);

    engine::GameObject* globalObj = world().createObject("MyGlobal");
    globalObj->setActive(false);
    global = globalObj->addComponent<game::MyGlobal>();
    global->ActiveScene_Enum = active;
    for (SceneNameType t : engine::enumValues<SceneNameType>()) {
      engine::GameObject* room = world().createObject(std::string(engine::enumName(t)));
      room->setActive(false);  // a room wakes only when shown
      if (t == SceneNameType::Loading) {
        loading = room->addComponent<game::Loading>();
      } else {
        world().createObject("Left", room)->transform().setPosition({kLeftX, 0, 0});
        world().createObject("Right", room)->transform().setPosition({kRightX, kBottomY, 0});
        if (t != SceneNameType::Apartment) world().createObject("GroundLine", room);
      }
      room->setActive(t == active);
      rooms[size_t(t)] = room;
      global->sceneObj.emplace_back(room);
    }
    globalObj->setActive(true);
    step();
  }

  /// A new world on this fixture's clock (for table cases that each need a fresh house).
  void freshWorld() {
    restartWorld();
    world().setFixedDelta(kStep);
  }

  engine::GameObject* room(SceneNameType t) { return rooms[size_t(t)]; }
  game::DontDestory* dd() { return game::MonoSingleton<game::DontDestory>::Instances(); }
  game::SaveReadInfo* save() { return game::MonoSingleton<game::SaveReadInfo>::Instances(); }
  game::MyEvent* hub() { return game::MonoSingleton<game::MyEvent>::Instances(); }
  game::AudioManager* audio() { return game::MonoSingleton<game::AudioManager>::Instances(); }

  /// The name of the music clip on the music player, or "" when none.
  std::string musicClip() {
    engine::AudioSource* s = audio()->musicAudioSource.get();
    return s && s->clip() ? s->clip()->name() : std::string();
  }
  /// The rooms shown now, the overlay included.
  std::vector<SceneNameType> shownRooms() {
    std::vector<SceneNameType> out;
    for (SceneNameType t : engine::enumValues<SceneNameType>())
      if (room(t)->activeSelf()) out.push_back(t);
    return out;
  }
  /// A whole switch: asks for it and steps until the overlay is gone.
  void switchTo(SceneNameType next, bool in = true) {
    dd()->LoadSceneFakeAsync(next, in);
    step(frames(3.0) + 1);
  }

  std::vector<std::string> opened;
  engine::GameObject* camObj = nullptr;
  engine::Camera* cam = nullptr;
  engine::GameObject* mask = nullptr;
  game::MyGlobal* global = nullptr;
  game::Loading* loading = nullptr;
  engine::GameObject* rooms[11] = {};

 private:
  std::unique_ptr<engine::platform::Platform> previousPlatform_;
  std::shared_ptr<testsupport::QuietAlert> quietAlert_ = std::make_shared<testsupport::QuietAlert>();
  std::shared_ptr<engine::platform::AlertService> previousAlert_;
};

}  // namespace roomtest
