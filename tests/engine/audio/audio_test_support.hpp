#pragma once
// Helpers shared by the audio tests: the fixture assets, a log catcher, an environment
// guard (the platform tests') and a component whose update runs a function.

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/data/resources.hpp"
#include "engine/platform/test_support.hpp"  // tests/engine/platform: EnvGuard

namespace engine::audio_test {

/// The folder the fixture clips live in (made by fixtures/make_fixtures.py).
inline std::string fixtureRoot() { return std::string(DH_TEST_SOURCE_DIR) + "/engine/audio/fixtures"; }

/// Points the resource index at the fixtures for one test and back at the real assets after.
class FixtureAssets {
 public:
  FixtureAssets() : previous_(Resources::instance().root()) { Resources::instance().setRoot(fixtureRoot()); }
  ~FixtureAssets() { Resources::instance().setRoot(previous_); }
  FixtureAssets(const FixtureAssets&) = delete;
  FixtureAssets& operator=(const FixtureAssets&) = delete;

  std::shared_ptr<AudioClip> clip(const std::string& path) {
    std::string err;
    auto c = Resources::instance().load<AudioClip>(path, &err);
    EXPECT_TRUE(c) << path << ": " << err;
    return c;
  }

 private:
  std::filesystem::path previous_;
};

/// Collects what is logged while it lives.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const { return sink_->last_formatted(); }
  /// Lines that contain `text`.
  size_t count(const std::string& text) const {
    size_t n = 0;
    for (const auto& l : lines())
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }
  std::string all() const {
    std::string s;
    for (const auto& l : lines()) s += l;
    return s;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

/// The platform tests' guard for environment variables.
using EnvGuard = engine::platform::test::EnvGuard;

/// Runs a function in its update: a behaviour written inline by a test.
class UpdateHook : public Component {
 public:
  std::function<void()> onUpdate;
  void update() override {
    if (onUpdate) onUpdate();
  }
};

}  // namespace engine::audio_test
