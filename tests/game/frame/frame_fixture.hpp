#pragma once
// Shared set-up of the frame tests: a fresh world stepped at 60 frames a second, a private
// data folder (so the preferences store is real and empty), and a log capture.

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/data/preferences.hpp"
#include "engine/platform/platform.hpp"
#include "game/frame/PlayerPrefs.hpp"

namespace frametest {

/// Everything the log says while it lives.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::string text() const {
    std::string all;
    for (const std::string& line : sink_->last_formatted()) all += line;
    return all;
  }
  bool contains(const std::string& what) const { return text().find(what) != std::string::npos; }
  /// How many lines say `what`.
  int count(const std::string& what) const {
    int n = 0;
    for (const std::string& line : sink_->last_formatted()) n += line.find(what) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dh-frame-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(::mkdtemp(buf.data()), nullptr);
    root_ = buf.data();
    useDataFolder(root_ + "/data");
    world_ = std::make_unique<engine::World>();
    world_->setFixedDelta(1.f / 60.f);
  }

  void TearDown() override {
    // The world goes first: its managers save while they are torn down.
    world_.reset();
    game::PlayerPrefs::Close();
    engine::platform::current().setDataFolderOverride("");
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root_, ec);
  }

  engine::World& world() { return *world_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->step(0);
  }
  /// Ends this test's world and starts a new one, as a restart of the game would.
  void restartWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->setFixedDelta(1.f / 60.f);
  }

  void useDataFolder(const std::string& folder) {
    dataFolder_ = folder;
    engine::platform::current().setDataFolderOverride(folder);
  }
  const std::string& dataFolder() const { return dataFolder_; }
  const std::string& root() const { return root_; }

  // The store as another program would see it: its own connection, not the game's.
  struct Raw {
    engine::Preferences prefs;
    explicit Raw(const std::string& folder) {
      std::filesystem::create_directories(folder);
      EXPECT_TRUE(prefs.open(folder).ok());
    }
  };
  std::string stored(const std::string& key, const std::string& fallback = "<missing>") {
    Raw raw(dataFolder_);
    return raw.prefs.getString(key, fallback);
  }
  bool storedHas(const std::string& key) {
    Raw raw(dataFolder_);
    return raw.prefs.hasKey(key);
  }
  void seed(const std::string& key, const std::string& value) {
    Raw raw(dataFolder_);
    ASSERT_TRUE(raw.prefs.setString(key, value).ok());
  }

 private:
  std::string root_;
  std::string dataFolder_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace frametest
