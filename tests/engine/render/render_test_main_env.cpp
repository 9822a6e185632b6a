// Test-wide setup: headless video even when run by hand, and an SVG cache in a temporary
// folder so that no test writes into the user's data folder, and the fixtures as assets.
#include <gtest/gtest.h>
#include <stdlib.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/data/resources.hpp"
#include "engine/render/svg.hpp"
#include "render_test_support.hpp"

// Under LeakSanitizer: Mesa's software GL driver leaks small strings each time it is loaded,
// and is unloaded again when a display closes, so the leaks point into a module that is gone
// and cannot be told apart. Keeping the driver loaded for the whole run names them, and these
// suppressions drop exactly those (nothing of ours lives in these libraries).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libEGL.so\nleak:libGLX_mesa\nleak:libGL.so\n"
         "leak:libgbm\nleak:libglapi\n";
}

namespace {

void keepGlDriverLoaded() {
#if defined(__linux__)
  // By soname, so that the loader finds them wherever the system keeps them.
  for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0", "libgbm.so.1", "libglapi.so.0"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"})
    if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) break;
#endif
}

class RenderEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    keepGlDriverLoaded();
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
