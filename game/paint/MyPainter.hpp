#pragma once
// The drawing board's manager, on the board's root: its board (Paint) and its brushes, and
// which brush is in hand. The board is shown by its easel in the room (PaintEasel) and put
// away by its close button (Hide); what was drawn stays on it while the game runs. While it is
// shown the room behind it does not scroll (a finger on the veil or on a brush would move it).

#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class Brush;
class Paint;

class MyPainter : public MonoSingleton<MyPainter> {
 public:
  /// The board; read through Paint(), which finds it among the children on first use.
  engine::Handle<game::Paint> _paint;
  /// Every brush; read through Brushes(), filled from the children when empty.
  std::vector<engine::Handle<Brush>> _brushes;

  static void declareFields(engine::Fields& f);

  game::Paint* Paint();
  const std::vector<engine::Handle<Brush>>& Brushes();

  /// Puts every brush down; then, with `canPaint`, picks `choosedBrush` up and draws in its
  /// size and colour; without, drawing is off.
  void ChooseBrush(Brush* choosedBrush, bool canPaint);

  /// Shows and hides the board (the easel and the close button call them).
  void Show();
  void Hide();

  void onEnable() override;
  void onDisable() override;

  /// The painter a brush belongs to: the one above it, else the singleton (a board's
  /// brushes never choose for another board).
  static MyPainter* Of(const engine::Component& part);

 private:
  /// The board switched the room's scrolling off (and gives it back when put away).
  bool heldRoom_ = false;
};

}  // namespace game
