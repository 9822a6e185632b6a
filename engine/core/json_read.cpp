/*
 * Puts read failures into one-line messages and wraps the templated reader, so a caller gets
 * either a document or a finished error text.
 */
#include "engine/core/json_read.hpp"

namespace engine {

std::string JsonReadError::describe(std::string_view label) const {
  return std::string(label) + ": " + path + ": " + problem;
}

namespace json_detail {

std::string stripExceptionPrefix(std::string what) {
  // "[json.exception.parse_error.101] parse error at line 2, column 3: ..." -> "parse error at ..."
  if (!what.empty() && what[0] == '[') {
    const size_t end = what.find("] ");
    if (end != std::string::npos) what.erase(0, end + 2);
  }
  return what;
}

}  // namespace json_detail

std::optional<Json> readJson(std::string_view text, std::string_view label, std::string& error, int maxDepth) {
  JsonReadError why;
  std::optional<Json> doc = readJsonAs<Json>(text, why, maxDepth);
  // Written only on failure: after a successful read, error still holds whatever the caller had in
  // it.
  if (!doc) error = why.describe(label);
  return doc;
}

}  // namespace engine
