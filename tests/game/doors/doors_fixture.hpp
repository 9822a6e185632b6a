#pragma once
// The door tests run in the small house of the room tests (a room object per room, the
// loading overlay, the registry, a private data folder, sound on the clock backend), stepped
// at 60 frames a second, with taps through the real input: world buttons get the engine's
// pointer routing through the main camera, touchables the touch frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "game/navigation/DoorType.hpp"
#include "game/startup/startup_fixture.hpp"

namespace doorstest {

using game::SceneNameType;

/// One frame at 60 frames a second.
inline constexpr float kFrame = 1.f / 60.f;

/// Frames for `seconds` of game time.
inline int framesFor(double seconds) { return int(seconds * 60 + 0.5); }

class DoorsTest : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    world().setFixedDelta(kFrame);
  }

  /// The house with `active` shown, the camera looking at the room from z = -10, taps
  /// routed through it, and a touch frame. Runs until the first room's music has started,
  /// so the frames that follow hear only what the test does.
  void house(SceneNameType active = SceneNameType::Apartment) {
    buildHouse(active);
    camObj->transform().setPosition({0, 0, -10});
    cam->orthographicSize = 5.4f;
    useSceneFiles();
    game::MonoSingleton<game::TouchFrame>::Instances();
    wait(0.75);
  }

  void wait(double seconds) { step(framesFor(seconds)); }
  /// Runs a switch asked for just now to its end (the overlay goes at 3 s).
  void finishSwitch() { step(framesFor(3.0) + 1); }
  /// A whole switch at this clock (hides the room tests' one, which counts their frames).
  void switchTo(SceneNameType next, bool in = true) {
    dd()->LoadSceneFakeAsync(next, in);
    finishSwitch();
  }

  /// A finger taps the world point (down in one frame, up in the next).
  void tapAt(engine::Vec3 worldPoint) { tap(screenOf(worldPoint)); }
  void tapOn(engine::GameObject* go) { tapAt(go->transform().position()); }

  /// Every voice started so far, by anyone. The backend numbers voices without reuse, so a
  /// probe voice started and stopped at once reads the count; `voicesSince` then counts the
  /// voices started in between (sounds stopped at once by a room switch included).
  uint64_t voiceMark() {
    engine::AudioBackend& b = world().service<engine::Audio>().backend();
    std::string err;
    const engine::VoiceId v = b.play(audio()->myAudioClip.at(game::SoundType::click1).asset, {}, err);
    EXPECT_NE(v, 0u) << err;
    b.stop(v);
    return v;
  }
  int voicesSince(uint64_t mark) { return int(voiceMark() - mark) - 1; }

  /// The return stack as it is now.
  std::vector<SceneNameType> stack() { return dd()->sceneNameLayer; }
  /// A switch is running: the touch blocker is up.
  bool switching() {
    const engine::Collider* blocker = game::MonoSingleton<game::MyGlobal>::Instances()->LoadingMask.get();
    EXPECT_NE(blocker, nullptr);
    return blocker && blocker->gameObject().activeSelf();
  }

  /// A door object at `pos` in `room`, with a 3D box (what both the touch frame's ray and
  /// the pointer routing hit) and its DoorType; woken only once `room` is shown.
  engine::GameObject* doorObject(SceneNameType room, const std::string& name, engine::Vec3 pos, SceneNameType next,
                                 bool isOpen = false, bool defaultIsOpen = false) {
    engine::GameObject* go = world().createObject(name, this->room(room));
    go->transform().setLocalPosition(pos);
    go->addComponent<engine::BoxCollider>()->setSize({2, 3, 1});
    game::DoorType* t = go->addComponent<game::DoorType>();
    t->nextSceneNameType = next;
    t->isDoorOpen = isOpen;
    t->defaultIsOpen = defaultIsOpen;
    return go;
  }
  /// The two pictures of a picture door: "Opened" hidden, "Closed" shown, as drawn.
  static void addPictures(engine::GameObject* door, engine::Handle<engine::GameObject>& opened,
                          engine::Handle<engine::GameObject>& closed) {
    engine::World& w = door->world();
    engine::GameObject* o = w.createObject("Opened", door);
    o->setActive(false);
    opened = engine::Handle<engine::GameObject>(o);
    closed = engine::Handle<engine::GameObject>(w.createObject("Closed", door));
  }
};

}  // namespace doorstest
