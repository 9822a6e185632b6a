#pragma once
// Shared set-up of the sound manager tests: the frame tests' world and data folder, the clock
// backend (a clip plays for exactly its length of world time), a frame step that is exact in
// binary, and a chosen language.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/clock_backend.hpp"
#include "engine/platform/platform.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/frame_fixture.hpp"

namespace audiotest {

/// 1/32 s: sums of it are exact, so "the frame in which a sound ends" is a whole number.
inline constexpr float kStep = 1.f / 32.f;

class AudioTest : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    engine::Audio::setDefaultConfig({});
    world().setFixedDelta(kStep);
    setLanguage("en");
  }
  void TearDown() override {
    FrameTest::TearDown();
    engine::platform::current().setLanguageOverride("");
    engine::Audio::setDefaultConfig({});
  }

  /// A new run of the game in that language (the game keeps its language for the run).
  void setLanguage(const char* code) {
    ASSERT_TRUE(engine::platform::current().setLanguageOverride(code));
    game::DontDestory::ResetProcessState();
  }

  game::AudioManager* manager() { return game::MonoSingleton<game::AudioManager>::Instances(); }
  engine::ClockBackend& clock() {
    auto* c = dynamic_cast<engine::ClockBackend*>(&world().service<engine::Audio>().backend());
    EXPECT_TRUE(c) << "the sound tests run on the clock backend";
    return *c;
  }
  /// Frames of kStep until `seconds` have passed: the frame in which a sound of that length,
  /// started now, reads as ended.
  static int framesFor(double seconds) { return static_cast<int>(std::ceil(seconds / kStep - 1e-9)); }
  /// Steps until `done` holds; returns the frames stepped, or -1 after `limit` frames.
  int stepUntil(const std::function<bool()>& done, int limit = 10000) {
    for (int n = 0; n <= limit; ++n) {
      if (done()) return n;
      step();
    }
    return -1;
  }

  /// The players of a list, as raw pointers (null for an empty handle).
  static std::vector<game::AudioSourceItem*> players(const std::vector<engine::Handle<game::AudioSourceItem>>& list) {
    std::vector<game::AudioSourceItem*> out;
    for (const auto& h : list) out.push_back(h.get());
    return out;
  }
  std::vector<game::AudioSourceItem*> idle() { return players(manager()->unusedSoundAudioSourceList); }
  std::vector<game::AudioSourceItem*> inUse() { return players(manager()->usedSoundAudioSourceList); }
};

}  // namespace audiotest
