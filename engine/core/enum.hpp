#pragma once
// Enumerations whose value names are data: scene files, saved documents and the state dump
// write them by name. DH_ENUM declares the enum and its name table in one line:
//
//   DH_ENUM(SceneNameType, Apartment = 0, Princess_Room = 1, Sports_Room = 2)
//
// Values without "= n" continue from the previous one, as in C++.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct EnumTableData {
  std::string typeName;
  std::vector<std::pair<std::string, int64_t>> entries;  // declaration order
  const std::string* nameOf(int64_t v) const;
  std::optional<int64_t> valueOf(std::string_view name) const;
};

/// Parses "A = 0, B, C = 5" into a table.
EnumTableData parseEnumTable(std::string_view typeName, std::string_view decl);

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* p) {
  { dhEnumTable(p) } -> std::same_as<const EnumTableData&>;
};

template <NamedEnum E>
const EnumTableData& enumTable() {
  return dhEnumTable(static_cast<E*>(nullptr));
}

/// The value's name, or its number as text when it has no name.
template <NamedEnum E>
std::string enumName(E v) {
  const std::string* n = enumTable<E>().nameOf(static_cast<int64_t>(v));
  return n ? *n : std::to_string(static_cast<int64_t>(v));
}

template <NamedEnum E>
std::optional<E> enumParse(std::string_view name) {
  auto v = enumTable<E>().valueOf(name);
  if (!v) return std::nullopt;
  return static_cast<E>(*v);
}

template <NamedEnum E>
std::vector<E> enumValues() {
  std::vector<E> out;
  for (const auto& [n, v] : enumTable<E>().entries) out.push_back(static_cast<E>(v));
  return out;
}

}  // namespace engine

#define DH_ENUM(Name, ...)                                                              \
  enum class Name : int { __VA_ARGS__ };                                                \
  inline const ::engine::EnumTableData& dhEnumTable(Name*) {                            \
    static const ::engine::EnumTableData table = ::engine::parseEnumTable(#Name, #__VA_ARGS__); \
    return table;                                                                       \
  }
