// Test-wide setup: headless video even when run by hand, and an SVG cache in a temporary
// folder so that no test writes into the user's data folder, and the fixtures as assets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/data/resources.hpp"
#include "engine/render/svg.hpp"
#include "render_test_support.hpp"

namespace {

class RenderEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    dir_ = std::make_unique<engine::test::TempDir>();
    engine::setSvgCacheFolder(dir_->sub("svg-cache"));
    engine::Resources::instance().setRoot(engine::test::fixturesDir());
  }
  void TearDown() override { dir_.reset(); }

 private:
  std::unique_ptr<engine::test::TempDir> dir_;
};

const auto* const kEnv [[maybe_unused]] = testing::AddGlobalTestEnvironment(new RenderEnvironment);

}  // namespace
