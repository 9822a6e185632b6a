#pragma once
// The easel in the room that opens the drawing board: a tap on it (its MyCollButton) shows
// the board over the screen. Leaving the room puts the board away with it, so that coming
// back shows the room, not a board left open.

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class MyPainter;

class PaintEasel : public engine::Component {
 public:
  /// The board's root (with its MyPainter), hidden until the easel is tapped.
  engine::Handle<engine::GameObject> board;

  static void declareFields(engine::Fields& f);
  void start() override;
  void onDisable() override;
  /// Shows the board.
  void Open();
};

}  // namespace game
