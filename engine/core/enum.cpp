/*
 * Turns the text of an enum's value list into a table of names and numbers and answers lookups in
 * both directions. Both lookups scan the entries in declaration order, so when two names share a
 * number the first one is returned.
 */
#include "engine/core/enum.hpp"

#include <cassert>
#include <charconv>

namespace engine {

const std::string* EnumTableData::nameOf(int64_t v) const {
  for (const auto& [n, val] : entries)
    if (val == v) return &n;
  return nullptr;
}

std::optional<int64_t> EnumTableData::valueOf(std::string_view name) const {
  for (const auto& [n, val] : entries)
    if (n == name) return val;
  return std::nullopt;
}

namespace {
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

// Counts as C++ does: "A = 0, B, C = 5, D" gives 0, 1, 5 and 6.
EnumTableData parseEnumTable(std::string_view typeName, std::string_view decl) {
  EnumTableData t;
  t.typeName = std::string(typeName);
  int64_t next = 0;
  while (!decl.empty()) {
    size_t comma = decl.find(',');
    std::string_view item = trim(decl.substr(0, comma));
    // The last item needs its own case: npos + 1 wraps to 0, so substr would return the whole text
    // again and the loop would not end.
    decl = comma == std::string_view::npos ? std::string_view{} : decl.substr(comma + 1);
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string_view name = trim(item.substr(0, eq));
    if (eq != std::string_view::npos) {
      std::string_view num = trim(item.substr(eq + 1));
      int64_t v = 0;
      auto res = std::from_chars(num.data(), num.data() + num.size(), v);
      assert(res.ec == std::errc{} && "DH_ENUM: values must be plain integer literals");
      (void)res;
      next = v;
    }
    t.entries.emplace_back(std::string(name), next);
    ++next;
  }
  return t;
}

}  // namespace engine
