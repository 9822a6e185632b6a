#pragma once
// Children in a grid of equal cells (`cellSize`, `spacing` apart), inside the padding.
//
// Grid size for n children:
//   FixedColumnCount  `constraintCount` columns, as many rows as needed
//   FixedRowCount     `constraintCount` rows, as many columns as needed
//   Flexible          as many columns (and rows) as fit in the rectangle
// Filling starts at `startCorner` and runs along `startAxis` first (Horizontal: fill a row,
// then the next). The block of used cells is placed by `childAlignment`. Every child is
// sized to the cell. A constraint count below 1 counts as 1.

#include "engine/core/enum.hpp"
#include "engine/ui/layout_group.hpp"

namespace engine {

DH_ENUM(GridCorner, UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3)
DH_ENUM(GridAxis, Horizontal = 0, Vertical = 1)
DH_ENUM(GridConstraint, Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2)

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  static void declareFields(Fields& f);

  /// Columns and rows the first `count` cells take in a rectangle of this size.
  void gridSize(int count, const Rect& rect, int& columns, int& rows) const;
  Vec2 preferredSize() const override;

 protected:
  void computeLayout(const std::vector<RectTransform*>& children, const Rect& rect) override;
  void hashSettings(uint64_t& h) const override;
};

}  // namespace engine
