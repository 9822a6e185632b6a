/*
 * Plain settings that an entry point fills in and hands to run by value, so run can adjust its own
 * copy.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  // Negative means no limit, except that a headless run without a script turns it into 300.
  int frames = -1;
  float fixedDt = 0;
  uint64_t seed = 0;
  std::string lang;
  std::string dataDir;
  std::string scene = "Start";
  std::string dump;
  std::string assets;
  std::string script;
  std::string record;
  std::string out = ".";
  std::string screenshot;
  std::string viewAnim;
  std::string saveClothesPos;
  std::string clothesPosDoc;
  int width = 1920;
  int height = 1080;
  bool software = false;
  bool agreePrivacy = false;
  std::vector<std::string> allowWebHosts;
  std::string memoryReport;
};

/// Runs the game; returns the process exit code.
int run(Options options);

}  // namespace app
