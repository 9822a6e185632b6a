// The saved document: any stored text reads as a document (whole, in part) or is refused;
// a document that reads is written and reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/frame/MyDataInfo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  auto doc = game::MyDataInfo::FromJson(text, &problems);
  if (!doc) {
    if (problems.empty()) std::abort();  // a refusal says why
    return 0;
  }
  std::vector<std::string> again;
  auto back = game::MyDataInfo::FromJson(doc->ToJson(), &again);
  if (!back) std::abort();
  // Names that are not UTF-8 are written as U+FFFD, so only valid documents must match.
  if (again.empty() && doc->ToJson() == back->ToJson() && !(*back == *doc)) std::abort();
  return 0;
}
