#pragma once
// Two tests on collections that may be missing. A missing collection is a null pointer or an
// empty std::optional; a present one is anything with empty().

#include <iterator>
#include <optional>

namespace game {

class Extensions {
 public:
  /// True when there is no collection at all.
  template <class C>
  static bool isNullOrDefault(const C* source) {
    return source == nullptr;
  }
  template <class C>
  static bool isNullOrDefault(const std::optional<C>& source) {
    return !source.has_value();
  }

  /// True when the collection is missing or has no elements.
  template <class C>
  static bool isNullOrEmpty(const C* source) {
    return source == nullptr || std::empty(*source);
  }
  template <class C>
  static bool isNullOrEmpty(const std::optional<C>& source) {
    return !source.has_value() || std::empty(*source);
  }

  Extensions() = delete;
};

}  // namespace game
