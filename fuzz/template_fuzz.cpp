// A template file: any bytes make a template or fail with a message naming that file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_file.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);  // refusals are expected by the million
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::World world;
  std::string error;
  engine::GameObject* made =
      world.service<engine::TemplateLibrary>().loadFromText("fuzz/thing", "fuzz/thing.template.json", text, &error);
  if (!made && error.find("fuzz/thing.template.json") == std::string::npos) std::abort();
  if (made) world.instantiate(*made, nullptr);
  world.step(1.f / 60.f);
  return 0;
}
