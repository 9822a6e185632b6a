#pragma once
#include <cstdint>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  int frames = -1;
  float fixedDt = 0;
  uint64_t seed = 0;
  bool seedSet = false;
  std::string lang;
  std::string dataDir;
  std::string scene = "Showcase";
  std::string dump;
  std::string assets;
};

/// Runs the game; returns the process exit code.
int run(Options options);

}  // namespace app
