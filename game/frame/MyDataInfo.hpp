#pragma once
// The saved progress: one document, stored as JSON text under the preferences key "data".
//
// The text is one compact JSON object whose members are the fields below, in declaration
// order: booleans as true/false, integers as numbers, a missing string as null,
// `unlockSuites` keyed by the room's name ("Princess_Room"), `finishenArea` keyed by picture
// name, `wentInScene` as the rooms' numbers. Maps are written in key order (rooms by number,
// pictures by name); every document the game writes lists its rooms in that order anyway.
//
// Reading starts from the constructor's values and applies the members present, in any
// order; unknown members are ignored and a missing (or null) member keeps the constructor's
// value. A member of the wrong type, or a room or list entry that cannot be read, is left
// out and reported, and the rest of the document is kept.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class MyDataInfo {
 public:
  /// While true, room switches skip the interstitial request; cleared when the Apartment is
  /// first shown.
  bool firstInGame = false;
  /// Kept in the document; nothing changes it.
  int OpenGameTimes = 0;
  /// Room entries made from the Apartment (plus one once the rating prompt was offered).
  int GetInRoom = 0;
  /// Per room, the suites (finished pictures) unlocked there, in the order finished.
  std::map<SceneNameType, std::vector<std::string>> unlockSuites;
  /// Per picture in progress, the names of the areas already filled.
  std::map<std::string, std::vector<std::string>> finishenArea;
  /// The paint book's first-use hints are still due.
  bool hitScale = true;
  /// Rooms already visited, in order of first visit.
  std::vector<SceneNameType> wentInScene;
  /// Times the paint book was opened from a suite in a room.
  int InPaintSceneTimes = 0;
  /// Layout version: 0 (four rooms), 1 (eight rooms), 2 (store version and privacy flag).
  int dateVersion = 0;
  /// Cleared by the migration to version 2.
  bool isOpenedPrivacy = false;
  /// The latest version of the game known from the store; none until the migration.
  std::optional<std::string> storeVersion_ios;

  /// The document of a first run: hitScale true and an empty suite list for each of the
  /// four original rooms (Princess, Sports, Ins, Ocean); everything else as constructed.
  static MyDataInfo NewDocument();

  /// The stored form: one compact JSON object, members in declaration order.
  std::string ToJson() const;
  /// The same as a JSON value (for the state dump).
  engine::Json ToJsonValue() const;

  /// Reads a stored text. Null when the text is not a JSON object at all. Members that were
  /// present but could not be read are left out of the result and described in `problems`.
  static std::optional<MyDataInfo> FromJson(std::string_view text, std::vector<std::string>* problems = nullptr);

  bool operator==(const MyDataInfo&) const = default;
};

}  // namespace game
