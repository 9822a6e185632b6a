// Test-wide setup: headless video even when run by hand, and an SVG cache in a temporary
// folder so that no test writes into the user's data folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/render/svg.hpp"

namespace {

class UiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    dir_ = std::filesystem::temp_directory_path() / ("dh-ui-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::setSvgCacheFolder((dir_ / "svg-cache").string());
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

const auto* const kEnv [[maybe_unused]] = testing::AddGlobalTestEnvironment(new UiEnvironment);

}  // namespace
