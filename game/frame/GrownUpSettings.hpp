#pragma once
// What a grown-up sets in the grown-up corner, kept apart from the child's progress: the
// music and sound volumes and a language chosen over the system's. Stored as one small JSON
// object under the preferences key "settings"; resetting the child's progress leaves it.
//
// A stored text that does not read (or a value out of range) falls back to the defaults for
// what it cannot give, with a warning naming it: full volumes and the system's language.

#include <string>
#include <string_view>

namespace game {

struct GrownUpSettings {
  static constexpr std::string_view kKey = "settings";

  float musicVolume = 1;
  float soundVolume = 1;
  /// "zh", "en", or empty for the system's language.
  std::string language;

  bool operator==(const GrownUpSettings&) const = default;

  /// The stored settings, or the defaults.
  static GrownUpSettings Load();
  /// Stores them; false (logged) when the store could not take them.
  bool Save() const;

  /// Reads a stored text; what does not read keeps its default (and is logged).
  static GrownUpSettings Parse(std::string_view text);
  std::string ToText() const;
};

}  // namespace game
