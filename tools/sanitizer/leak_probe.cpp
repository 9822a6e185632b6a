// Checks the sanitizer build's own leak checking, with the options of gl_driver.cpp: a block
// nobody points to must be reported, and a block kept only by a thread-local slot of a
// library loaded at run time must not be. The test around it reads the report.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  void* lib = dlopen(argv[1], RTLD_NOW);
  if (!lib) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 2;
  }
  auto hold = reinterpret_cast<void (*)(std::size_t)>(dlsym(lib, "dh_probe_hold"));
  if (!hold) return 2;
  hold(4321);
  void* volatile lost = std::malloc(1234);
  lost = nullptr;
  std::puts("probe ran");
  return 0;
}
