#include "engine/platform/allocator.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::platform {
namespace {

// glibc's own heaps, not a sanitizer's allocator standing in for them (which refuses the cap).
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibc = true;
#else
constexpr bool kGlibc = false;
#endif

// The cap is decided once per process, so each case runs in a child process of its own.

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// The heaps glibc holds now, read from malloc_info's report ("<heap nr=...>" per heap).
int glibcHeaps() {
  char* text = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&text, &size);
  if (!f) return -1;
  malloc_info(0, f);
  std::fclose(f);
  int n = 0;
  for (const char* p = text; (p = std::strstr(p, "<heap nr=")) != nullptr; ++p) ++n;
  std::free(text);
  return n;
}

// Eight threads that all allocate at once, as the picture makers of a first start do.
void busyThreads() {
  constexpr int kThreads = 8;
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&start] {
      start.arrive_and_wait();
      std::vector<void*> blocks;
      for (int i = 0; i < 200; ++i) blocks.push_back(std::malloc(size_t(1000 + 37 * i)));
      start.arrive_and_wait();  // every thread holds its blocks at the same moment
      for (void* b : blocks) std::free(b);
    });
  for (auto& t : threads) t.join();
}

TEST(HeapArenaCapDeathTest, BusyThreadsShareTheCappedHeaps) {
  ::unsetenv("MALLOC_ARENA_MAX");
  EXPECT_EXIT(
      {
        HeapArenaCap cap = capHeapArenas(2);
        busyThreads();
        const int heaps = glibcHeaps();
        std::fprintf(stderr, "applied=%d heaps=%d\n", int(cap.applied), heaps);
        std::exit(cap.applied && cap.arenas == 2 && heaps >= 1 && heaps <= 2 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "applied=1 heaps=[12]\n");
}

TEST(HeapArenaCapDeathTest, WithoutTheCapEachBusyThreadGetsAHeap) {
  // The control: the figure above is the cap's doing, not how this machine happens to run.
  EXPECT_EXIT(
      {
        busyThreads();
        const int heaps = glibcHeaps();
        std::fprintf(stderr, "heaps=%d\n", heaps);
        std::exit(heaps > 2 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "heaps=");
}
#endif

TEST(HeapArenaCapDeathTest, TheFirstCallDecidesForTheProcess) {
  ::unsetenv("MALLOC_ARENA_MAX");
  EXPECT_EXIT(
      {
        const HeapArenaCap first = capHeapArenas(3);
        const HeapArenaCap again = capHeapArenas(6);
        bool ok = first.applied == again.applied && first.arenas == again.arenas && first.why == again.why;
        if (kGlibc) ok = ok && first.applied && first.arenas == 3 && first.why.empty();
        else ok = ok && !first.applied && !first.why.empty();
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(HeapArenaCapDeathTest, AtLeastOneHeap) {
  ::unsetenv("MALLOC_ARENA_MAX");
  EXPECT_EXIT(
      {
        const HeapArenaCap cap = capHeapArenas(0);
        std::exit(kGlibc ? (cap.applied && cap.arenas == 1 ? 0 : 1) : (cap.applied ? 1 : 0));
      },
      ::testing::ExitedWithCode(0), "");
}

#if defined(__GLIBC__)
TEST(HeapArenaCapDeathTest, TheUsersSettingWins) {
  EXPECT_EXIT(
      {
        ::setenv("MALLOC_ARENA_MAX", "5", 1);
        const HeapArenaCap cap = capHeapArenas(2);
        std::fprintf(stderr, "%s\n", cap.why.c_str());
        std::exit(!cap.applied && cap.arenas == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "MALLOC_ARENA_MAX is set \\(5\\)");
}
#endif

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Whether a big block (the pixels of a large picture), allocated after another was freed, got
// pages of its own: glibc counts those blocks apart (hblks). Big enough that no free stretch
// the test process has lying in its heap could hold it.
void* volatile gBlock;  // so that the compiler keeps each malloc and free
int freshBigBlocksAfterAFree() {
  constexpr size_t kBig = size_t(20) << 20;
  malloc_trim(0);
  gBlock = std::malloc(kBig);
  std::free(gBlock);  // glibc raises its threshold past this one's size
  gBlock = std::malloc(kBig);
  std::memset(gBlock, 1, kBig);
  const int apart = int(mallinfo2().hblks);
  std::free(gBlock);
  return apart;
}

TEST(BigBlocksDeathTest, PixelsAfterAFreedPictureStillGetPagesOfTheirOwn) {
  ::unsetenv("MALLOC_MMAP_THRESHOLD_");
  ::unsetenv("GLIBC_TUNABLES");
  EXPECT_EXIT(
      {
        const BigBlockThreshold t = keepBigBlocksApart();
        const int apart = freshBigBlocksAfterAFree();
        std::fprintf(stderr, "applied=%d bytes=%zu apart=%d\n", int(t.applied), t.bytes, apart);
        std::exit(t.applied && t.bytes == kDefaultBigBlock && apart >= 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "applied=1");
}

TEST(BigBlocksDeathTest, WithoutItTheSecondBlockComesFromTheHeap) {
  // The control: glibc's own habit, which the case above is there to change.
  ::unsetenv("MALLOC_MMAP_THRESHOLD_");
  ::unsetenv("GLIBC_TUNABLES");
  EXPECT_EXIT(
      {
        const int apart = freshBigBlocksAfterAFree();
        std::fprintf(stderr, "apart=%d\n", apart);
        std::exit(apart == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "apart=0");
}

TEST(BigBlocksDeathTest, TheUsersThresholdWinsAndTheFirstCallDecides) {
  EXPECT_EXIT(
      {
        ::setenv("MALLOC_MMAP_THRESHOLD_", "65536", 1);
        const BigBlockThreshold t = keepBigBlocksApart();
        const BigBlockThreshold again = keepBigBlocksApart(size_t(1) << 20);
        std::fprintf(stderr, "%s\n", t.why.c_str());
        std::exit(!t.applied && t.bytes == 0 && !again.applied && again.why == t.why ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "the user set the mmap threshold");
}
#endif

TEST(ReleaseFreeHeap, ReturnsWhatAWorkerFreed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator stands in for glibc's";
#elif defined(__GLIBC__)
  // A worker's scratch, freed below a block still in use: glibc keeps those pages until
  // asked (a free at the top of a heap would have gone back by itself).
  void* pin = nullptr;
  std::thread([&pin] {
    std::vector<void*> blocks;
    for (int i = 0; i < 4000; ++i) blocks.push_back(std::malloc(4000));
    pin = std::malloc(64);
    for (void* b : blocks) std::free(b);
  }).join();
  EXPECT_TRUE(releaseFreeHeap());
  std::free(pin);
#else
  EXPECT_FALSE(releaseFreeHeap());
#endif
}

}  // namespace
}  // namespace engine::platform
