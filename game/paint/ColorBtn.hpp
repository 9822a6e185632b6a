#pragma once
// The palette of the paint-by-number screen: one button per colour number of the open
// picture, in a grid whose two columns stand either side of the picture. When the painting
// starts, the palette reads the picture's colours from the palette table, colours its
// buttons, hides those it does not need and sets the grid's row count; 0.1 s later it
// switches the grid off so that buttons hidden as their colours are finished leave their
// neighbours where they are.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GridLayoutGroup;
}

namespace game {

class ColorBtnItem;

class ColorBtn : public engine::Component {
 public:
  /// The palette's grid (on the same object).
  engine::Handle<engine::GridLayoutGroup> grid;
  /// The buttons in colour order: button k - 1 is colour k.
  std::vector<engine::Handle<ColorBtnItem>> colorBtns;

  static void declareFields(engine::Fields& f);

  void start() override;
  /// Colours and lays out the palette for the open picture.
  void SetBtnColor();
  /// The number of colours of the open picture (0 before SetBtnColor or without a line).
  int colorCount() const { return count_; }
  /// Button k (1-based), or null.
  ColorBtnItem* Button(int k) const;

 private:
  int count_ = 0;
};

}  // namespace game
