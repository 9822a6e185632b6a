#include "engine/platform/allocator.hpp"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::platform {

HeapArenaCap capHeapArenas(int arenas) {
  static std::once_flag once;
  static HeapArenaCap outcome;
  std::call_once(once, [arenas] {
#if defined(__GLIBC__)
    if (const char* env = std::getenv("MALLOC_ARENA_MAX"); env && *env) {
      outcome.why = std::string("MALLOC_ARENA_MAX is set (") + env + "): the user's choice is kept";
      return;
    }
    const int n = std::max(1, arenas);
    if (mallopt(M_ARENA_MAX, n) != 1) {
      outcome.why = "the allocator refused the cap";
      return;
    }
    outcome.applied = true;
    outcome.arenas = n;
#else
    (void)arenas;
    outcome.why = "this system's allocator keeps its own per-thread caches";
#endif
  });
  return outcome;
}

bool releaseFreeHeap() {
#if defined(__GLIBC__)
  return malloc_trim(0) == 1;
#else
  return false;
#endif
}

}  // namespace engine::platform
