#pragma once
// Generators for the hostile texts that used to crash or stall our readers. They are built
// by the tests, so no megabyte file sits in the repository.
#include <string>

namespace engine::test {

/// `depth` arrays inside each other around `core`: "[[[...core...]]]".
inline std::string nestedArrays(int depth, const std::string& core = "0") {
  std::string s;
  s.reserve(static_cast<size_t>(depth) * 2 + core.size());
  s.append(static_cast<size_t>(depth), '[');
  s += core;
  s.append(static_cast<size_t>(depth), ']');
  return s;
}

/// `depth` objects inside each other under `key`, with a sibling member after the deep one
/// (which made the member-ordered object copy the deep value as it grew).
inline std::string nestedObjectsWithSibling(int depth, const std::string& key = "a") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "{\"" + key + "\":";
  s += "0";
  for (int i = 0; i < depth; ++i) s += i + 1 == depth ? "}" : ",\"next\":1}";
  return s;
}

}  // namespace engine::test
