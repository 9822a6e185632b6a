#pragma once
// The identifiers of the platform services. The game reads one of them: the store id that
// the rating prompt and the version check use.

#include <string>

namespace game {

/// Text identifiers of the game on the platform services.
struct MyID {
  /// The game's id in the app store; empty in this configuration.
  std::string platformID;
};

}  // namespace game
