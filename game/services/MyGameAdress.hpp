#pragma once
// The maker's other games, by a short label: the table the big map's games and the
// promotion buttons open. It is a data file a publisher fills ("services/MyGameAdress.json"
// in the assets); the shipped file lists the map's games as coming soon, with no store id,
// so nothing is opened until a publisher names real ones.
//
//   { "games": { "Kitchen": { "ios": "", "android": "" }, ... } }
//
// An entry whose Android package id is not a valid package id is kept as coming soon (and
// the file's problem is logged once); a file that does not read leaves the table empty.

#include <map>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace game {

/// One game's store addresses.
struct MySystem {
  std::string ios;      ///< its App Store link
  std::string android;  ///< its Android package id; empty while it is coming soon
  /// Whether the game can be opened in a store now.
  bool available() const { return !android.empty(); }
};

class MyGameAdress {
 public:
  /// The table, read from the assets on first access.
  static const std::map<std::string, MySystem>& MyAdress();
  /// Reads a table from a text (the file's contents); problems go to `error`, the entries
  /// that read are kept.
  static std::map<std::string, MySystem> Parse(const std::string& text, std::string& error);
  /// Replaces the table (tests, or a publisher's build step); the next MyAdress() returns it.
  static void SetTable(std::map<std::string, MySystem> table);
  /// Forgets the table, so the next access reads the file again.
  static void Reset();
};

/// A button that opens one of the maker's games from the table, behind the parental gate.
class MoreApp_Btn : public engine::Component {
 public:
  /// The label of the game in MyGameAdress.
  std::string itemName;
  /// Set in the scene: while the game is coming soon (or not in the table) the button is not
  /// shown at all, so that a child finds nothing on screen that does nothing when tapped.
  bool hideWhileComingSoon = false;

  static void declareFields(engine::Fields& f);
  void start() override;
  /// The tap: a game coming soon (or unknown) opens nothing; otherwise the gate, then its
  /// store page. Returns whether the gate was asked.
  bool OnClick();
};

}  // namespace game
