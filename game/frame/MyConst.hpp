#pragma once
// Constants shared across the game.

#include "game/frame/MyID.hpp"

namespace game {

struct MyConst {
  /// The drawing order a thing takes while it is dragged (characters, food, cups, toys,
  /// clothes).
  static constexpr int DragAddSorting = 500;
  /// This game's identifiers on the platform services.
  inline static const MyID MyGameId{};

  MyConst() = delete;
};

}  // namespace game
