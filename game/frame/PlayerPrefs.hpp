#pragma once
// The game's door to the preferences store (strings by key, kept in the persistent data
// folder). The store is opened on first use in the platform's data folder and opened again
// when that folder changes (a test, or --data-dir), so callers never hold it themselves.
//
// Nothing here throws or crashes: when the store cannot be opened or written the reason is
// logged, reads answer "unavailable" or the fallback, and writes return false. The game keeps
// playing with what it holds in memory and tries again on the next call.

#include <string>
#include <string_view>

namespace game {

class PlayerPrefs {
 public:
  /// What a read found.
  enum class ReadState {
    Found,       ///< the key has a value
    Missing,     ///< the store is readable and has no such key
    Unavailable  ///< the store could not be opened or read: the key may well exist
  };
  struct ReadResult {
    ReadState state = ReadState::Unavailable;
    std::string value;  ///< the stored text when Found, else empty
  };

  /// Reads `key`, telling a missing key apart from a store that cannot be read.
  static ReadResult Read(std::string_view key);
  /// The value of `key`, or `fallback` when it is missing or cannot be read.
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  /// True when the store is readable and `key` has a value.
  static bool HasKey(std::string_view key);
  /// Stores `value` under `key` in one atomic write; false (logged) when it could not.
  static bool SetString(std::string_view key, std::string_view value);
  /// Removes `key`; false (logged) when the store could not be changed.
  static bool DeleteKey(std::string_view key);

  /// True when the store of the current data folder is open (opening it if need be).
  static bool IsAvailable();
  /// Closes the store; the next call opens it again. Tests call this before removing a
  /// data folder.
  static void Close();

  PlayerPrefs() = delete;
};

}  // namespace game
