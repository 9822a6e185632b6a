// A library loaded at run time whose thread-local slot keeps a heap block alive: the leak
// check must count what such a slot points to as reachable (see leak_probe.cpp).
#include <cstdlib>

namespace {
thread_local void* held = nullptr;
}

extern "C" void dh_probe_hold(std::size_t size) { held = std::malloc(size); }
