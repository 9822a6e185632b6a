#pragma once
// The start-up tests run on the room tests' fixture (1/8 s frames, clock audio backend, a
// private data folder, a platform that records the pages it is asked to open) and add the
// scene files, pointer input through the main camera, and small probes of what sounds.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/frame/room_fixture.hpp"
#include "support/frames.hpp"

namespace startuptest {

using game::SceneNameType;
using roomtest::frames;
using roomtest::kStep;

class StartupTest : public roomtest::RoomTest {
 protected:
  /// Scenes come from assets/scenes; pointer presses are routed through the main camera.
  void useSceneFiles() {
    engine::addJsonSceneProvider(world());
    engine::Input& input = world().service<engine::Input>();
    input.setRayProvider([](engine::Vec2 screen) -> std::optional<engine::Ray> {
      engine::Camera* cam = engine::Camera::main();
      if (!cam) return std::nullopt;
      return cam->screenPointToRay(screen);
    });
  }

  /// The house as the start screen leaves it: the main scene from its file with the
  /// Apartment shown, at 1/60 s frames, stepped until its loading overlay is down.
  /// Call it as ASSERT_NO_FATAL_FAILURE(openHouseAtApartment()).
  void openHouseAtApartment() {
    world().setFixedDelta(testsupport::kFrame);
    useSceneFiles();
    dd()->nextSceneName = SceneNameType::Apartment;
    ASSERT_EQ(world().loadScene("Main"), "");
    step(testsupport::framesFor(3.0) + 2);
  }

  /// Where a world point is on the screen, through the main camera.
  static engine::Vec2 screenOf(engine::Vec3 worldPoint) {
    engine::Camera* cam = engine::Camera::main();
    EXPECT_NE(cam, nullptr);
    if (!cam) return {};
    engine::Vec3 s = cam->worldToScreenPoint(worldPoint);
    return {s.x, s.y};
  }

  /// A finger taps the screen point: down in one frame, up in the next.
  void tap(engine::Vec2 screen) {
    engine::Input& input = world().service<engine::Input>();
    input.press(1, screen);
    step();
    input.release(1, screen);
    step();
  }

  /// Sources playing the clip of that name now.
  int playing(const std::string& clipName) {
    int n = 0;
    world().forEachObject([&](engine::GameObject& go) {
      for (engine::AudioSource* s : go.getComponents<engine::AudioSource>())
        if (s->clip() && s->clip()->name() == clipName && s->isPlaying()) ++n;
    });
    return n;
  }

  /// Steps until `done` holds, at most `limit` frames; returns the frames stepped, or -1.
  template <class Pred>
  int stepUntil(Pred done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      step();
      if (done()) return i;
    }
    return -1;
  }
};

}  // namespace startuptest
