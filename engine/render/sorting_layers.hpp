#pragma once
// Named sorting layers, drawn in the order of the list. "Default" is always there (it is
// added at the front when a list leaves it out). The list comes from the game's settings
// resource "Settings/SortingLayers" (a JSON list of names), read when the first render
// service starts, or from set().

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  /// Replaces the list (names in drawing order, back to front).
  static void set(std::vector<std::string> names);
  static const std::vector<std::string>& names();
  /// Position of a layer in the list; an unknown name is warned about once and sorts as
  /// "Default".
  static int value(std::string_view name);
  /// Reads "Settings/SortingLayers" from the resources if it exists; false (logged) when it
  /// exists but is not a list of names.
  static bool loadFromResources();
};

}  // namespace engine
