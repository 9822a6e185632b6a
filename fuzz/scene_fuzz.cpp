// A scene file: any bytes load as a scene or fail with one message naming the file.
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
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::World world;
  world.addSceneProvider([&](const std::string& name) -> std::unique_ptr<engine::SceneBuilder> {
    return name == "Fuzz" ? engine::makeJsonSceneBuilder("Fuzz.json", text) : nullptr;
  });
  const std::string error = world.loadScene("Fuzz");
  if (!error.empty() && error.find("Fuzz.json") == std::string::npos) std::abort();
  world.step(1.f / 60.f);
  return 0;
}
