/*
 * Tunes glibc's malloc with mallopt and hands its free pages back with malloc_trim; on other C
 * libraries nothing is changed. Each setting is made once under its own once_flag, and its outcome
 * sits in a function static that later calls copy out, whatever argument they bring. The
 * environment is read before mallopt, because a mallopt call would override what the user set
 * there.
 */
#include "engine/platform/allocator.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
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
    // Zero would tell glibc to choose its own limit from the core count, so 0 and negatives become
    // 1.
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

BigBlockThreshold keepBigBlocksApart(size_t bytes) {
  static std::once_flag once;
  static BigBlockThreshold outcome;
  std::call_once(once, [bytes] {
#if defined(__GLIBC__)
    const char* env = std::getenv("MALLOC_MMAP_THRESHOLD_");
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    // An empty variable counts as unset; GLIBC_TUNABLES is only searched for the name, not parsed.
    if ((env && *env) || (tunables && std::strstr(tunables, "mmap_threshold"))) {
      outcome.why = "the user set the mmap threshold: their choice is kept";
      return;
    }
    // glibc's ceiling for the threshold (32 MB on 64-bit); anything above it is refused.
    const size_t n = std::clamp(bytes, size_t(4096), size_t(32) << 20);
    // The clamp also keeps the cast to int in range: 1000 becomes 4096, 256 KB passes unchanged.
    if (mallopt(M_MMAP_THRESHOLD, int(n)) != 1) {
      outcome.why = "the allocator refused the threshold";
      return;
    }
    outcome.applied = true;
    outcome.bytes = n;
#else
    (void)bytes;
    outcome.why = "this system's allocator returns big blocks itself";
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
