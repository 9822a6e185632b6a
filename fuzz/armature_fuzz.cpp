// A skeleton file: any bytes read as an armature or throw the loader's error naming it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/anim/armature_data.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflect.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);  // refusals are expected by the million
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    auto armature = engine::parseArmature(text, "fuzz.anim.json");
    if (!armature) std::abort();
  } catch (const engine::LoadError& e) {
    if (std::string(e.what()).find("fuzz.anim.json") == std::string::npos) std::abort();
  }
  return 0;
}
