// Test-wide set-up: rasterized art is not written to the player's cache folder.
#include <gtest/gtest.h>

#include "engine/render/svg.hpp"

namespace {

struct AnimTestEnvironment : ::testing::Environment {
  void SetUp() override { engine::setSvgCacheFolder(""); }
};

[[maybe_unused]] const ::testing::Environment* const kEnv = ::testing::AddGlobalTestEnvironment(new AnimTestEnvironment);

}  // namespace
