// A library loaded at run time with one thread-local slot (see leak_probe.cpp).
#include <cstdlib>

namespace {
thread_local void* held = nullptr;
}

// Keeps a heap block alive through this thread's slot only.
extern "C" void dh_probe_hold(std::size_t size) { held = std::malloc(size); }
// Where this thread's slot lives: the first use in a thread makes the C library allocate it.
extern "C" void* dh_probe_slot() { return &held; }
