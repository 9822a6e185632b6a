#pragma once
// Where the game keeps files of its own (the clothes-position document of the editor tool).

#include <string>

namespace game {

class MyPath {
 public:
  /// The persistent data folder followed by "/", created when missing. Empty (and logged)
  /// when the device gives no usable folder, so that no caller writes to the file system's
  /// root by accident.
  static std::string _MyPath();

  MyPath() = delete;
};

}  // namespace game
