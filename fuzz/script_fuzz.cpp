// An input script: any bytes read as a script or fail naming the file; a script that reads
// is written out and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = engine::InputScript::parse(text, "fuzz.json", error);
  if (!script) {
    if (error.rfind("fuzz.json: ", 0) != 0) std::abort();
    return 0;
  }
  std::string again;
  if (!engine::InputScript::parse(script->toJson().dump(), "again.json", again)) std::abort();
  return 0;
}
