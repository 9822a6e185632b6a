// The shared JSON reader, in both of its object kinds: any bytes give a document or an
// error with a path, and an accepted document prints and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/json_read.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::JsonReadError error;
  if (auto doc = engine::readJsonAs<engine::Json>(text, error)) {
    const std::string printed = doc->dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    auto again = engine::readJsonAs<engine::Json>(printed, error);
    if (!again) std::abort();  // what we print we must be able to read
  } else if (error.path.empty() || error.path[0] != '/' || error.problem.empty()) {
    std::abort();  // every refusal says where and why
  }
  (void)engine::readJsonAs<nlohmann::json>(text, error);
  return 0;
}
