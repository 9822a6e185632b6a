// Checks the sanitizer build's own leak checking, with the options of gl_driver.cpp
// (check_leak_probe.sh reads the report):
// - a block nobody points to is reported;
// - a block kept only by a thread-local slot of a library loaded at run time is not;
// - the exit-time check survives a thread whose thread-local block for such a library starts
//   16 bytes into a page. With the runtime's interception of __tls_get_addr on, that block's
//   size is guessed from a "header" in front of it, which here is another heap block's
//   bookkeeping, and the leak tracer dies reading a garbage address ("Tracer caught signal
//   11"). Where the heap puts that block is luck, so the probe arranges it.
#include <dlfcn.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using SlotFn = void* (*)();

// Never destroyed: threads still wait on them as the process exits.
std::mutex& m = *new std::mutex;
std::condition_variable& cv = *new std::condition_variable;
int finished = 0;
bool placed = false;

// In a fresh thread: allocate blocks of the slot's size class until the next one falls
// `ahead` blocks before a page's 16th byte, then let the C library allocate the slot. This
// needs freed blocks to be reused at once (the test switches the quarantine off).
void tryToPlace(SlotFn slot, int ahead) {
  std::vector<void*> fill;
  for (int i = 0; i < 4096; ++i) {
    void* p = std::malloc(8);
    fill.push_back(p);
    if ((reinterpret_cast<std::uintptr_t>(p) & 4095) == static_cast<std::uintptr_t>(4096 - 16 - 32 * ahead)) break;
  }
  bool hit = (reinterpret_cast<std::uintptr_t>(slot()) & 4095) == 16;
  for (void* p : fill) std::free(p);
  std::unique_lock lock(m);
  placed = placed || hit;
  ++finished;
  cv.notify_all();
  // Stay alive: the exit-time check scans live threads' thread-local blocks.
  cv.wait(lock, [] { return false; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  void* lib = dlopen(argv[1], RTLD_NOW);
  if (!lib) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 2;
  }
  auto hold = reinterpret_cast<void (*)(std::size_t)>(dlsym(lib, "dh_probe_hold"));
  auto slot = reinterpret_cast<SlotFn>(dlsym(lib, "dh_probe_slot"));
  if (!hold || !slot) return 2;
  hold(4321);
  void* volatile lost = std::malloc(1234);
  lost = nullptr;

  // One thread at a time, each trying the next distance, until one block sits where it should.
  constexpr int kTries = 32;
  int tries = 0;
  {
    std::unique_lock lock(m);
    while (!placed && tries < kTries) {
      std::thread(tryToPlace, slot, tries % 8).detach();
      ++tries;
      cv.wait(lock, [&] { return finished == tries; });
    }
  }
  if (placed)
    std::printf("a thread-local block starts 16 bytes into a page (try %d)\n", tries);
  else
    std::printf("could not place a thread-local block 16 bytes into a page in %d tries\n", tries);
  std::fflush(stdout);
  return 0;
}
