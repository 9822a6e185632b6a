#pragma once
// How the process's heap is kept, where the system's allocator lets us choose.
//
// On the Linux desktop (glibc) every thread that meets a busy heap gets a heap of its own,
// up to eight per core, and each keeps its freed pages. The background picture makers of a
// first start are many such threads, and their scratch stayed resident long after the
// pictures were made: 30-50 MB of a first start's peak went to those heaps. Android's allocator
// (scudo, jemalloc before it) keeps small per-thread caches and returns freed pages on its
// own, so there both calls below do nothing.

#include <cstddef>
#include <string>

namespace engine::platform {

/// What capHeapArenas did.
struct HeapArenaCap {
  bool applied = false;  ///< the cap is in force (set by this process)
  int arenas = 0;        ///< the cap in force when applied, else 0
  std::string why;       ///< why not, when not applied
};

/// The number of heaps the game's threads share on glibc; enough for the loading thread and
/// the display to rarely wait on the picture makers.
inline constexpr int kDefaultHeapArenas = 2;

/// Caps the number of glibc heaps at `arenas` (at least 1). Call it first thing, before any
/// thread starts: a heap made before stays. The first call decides for the whole process;
/// later calls change nothing and return its outcome. A MALLOC_ARENA_MAX the user set wins
/// (not applied, with the reason). Not applied on other allocators.
HeapArenaCap capHeapArenas(int arenas = kDefaultHeapArenas);

/// What keepBigBlocksApart did.
struct BigBlockThreshold {
  bool applied = false;  ///< set by this process
  size_t bytes = 0;      ///< the threshold in force when applied, else 0
  std::string why;       ///< why not, when not applied
};

/// Blocks from this size up get pages of their own: a picture's pixels.
inline constexpr size_t kDefaultBigBlock = size_t(256) << 10;

/// Gives every block of `bytes` and more pages of its own (glibc's mmap threshold), returned
/// to the system the moment it is freed. glibc otherwise raises that threshold each time such
/// a block is freed, after which the pixels of every picture a first start makes come from
/// the heaps, where a small block left between them keeps their pages resident. The first
/// call decides; a threshold the user set (MALLOC_MMAP_THRESHOLD_ or GLIBC_TUNABLES) wins.
BigBlockThreshold keepBigBlocksApart(size_t bytes = kDefaultBigBlock);

/// Hands freed heap pages back to the system (glibc's malloc_trim); for after a burst of
/// work whose scratch is gone. Returns true when some memory was returned; false on other
/// allocators, which return freed pages themselves.
bool releaseFreeHeap();

}  // namespace engine::platform
