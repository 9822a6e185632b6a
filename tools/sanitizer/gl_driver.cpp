// Linked into every test executable, and into the game itself in sanitizer builds.
//
// Under LeakSanitizer: Mesa's software GL driver (used by the offscreen display) leaks small
// strings each time it is loaded, and is unloaded again when a display closes, so the leaks
// point into a module that is gone and cannot be told apart from ours. Keeping the driver
// loaded for the whole run names them, and these suppressions drop exactly those (nothing
// of ours lives in these libraries).
#include <initializer_list>

#if defined(__linux__)
#include <dlfcn.h>
#endif

// Defaults for the sanitizer runs; ASAN_OPTIONS set for one test overrides them.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libEGL.so\nleak:libGLX_mesa\nleak:libGL.so\n"
         "leak:libgbm\nleak:libglapi\nleak:libdrm\nleak:libX11\nleak:libdbus\nleak:libfontconfig\n";
}

namespace {

bool keepGlDriverLoaded() {
#if defined(__linux__)
  // By soname, so that the loader finds them wherever the system keeps them.
  for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0", "libgbm.so.1", "libglapi.so.0"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"})
    if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) break;
#endif
  return true;
}

const bool kGlDriverLoaded [[maybe_unused]] = keepGlDriverLoaded();

}  // namespace
