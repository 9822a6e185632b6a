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
//
// intercept_tls_get_addr=0: the runtime otherwise records every block of thread-local storage
// that a loaded library gets from __tls_get_addr, to scan it at exit. This glibc allocates
// those blocks with plain malloc, so the runtime cannot know their size and guesses: when a
// block happens to start 16 bytes into a page, it reads a "header" in front of it that is
// really someone else's memory, and the exit-time scan then reads from a garbage address.
// The leak tracer dies of that ("Tracer caught signal 11" in ScanRangeForPointers), on some
// machines for some tests every time, depending only on where the heap put the block. The
// blocks are ordinary heap blocks reachable through the thread's own table, so the leak
// check still sees everything they point to without the interception.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0";
}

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
