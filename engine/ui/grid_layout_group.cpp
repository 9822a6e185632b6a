/*
 * Arranges children in a grid of equal cells. computeLayout asks gridSize for the columns and
 * rows, aligns the whole block with startOffset, then turns a child's index into a cell and hands
 * it to placeChild with both sizes forced. preferredSize has no rectangle to fit into, so for
 * Flexible it assumes a nearly square grid, and its counts can differ from those of gridSize. A
 * setting that affects placement must also be mixed in by hashSettings, or changing it triggers no
 * new layout.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace engine {

void GridLayoutGroup::declareFields(Fields& f) {
  LayoutGroup::declareFields(f);
  f.field("cellSize", &GridLayoutGroup::cellSize)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("startCorner", &GridLayoutGroup::startCorner)
      .field("startAxis", &GridLayoutGroup::startAxis)
      .field("constraint", &GridLayoutGroup::constraint)
      .field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::hashSettings(uint64_t& h) const {
  mix(h, cellSize.x);
  mix(h, cellSize.y);
  mix(h, spacing.x);
  mix(h, spacing.y);
  // The enums sit four bits apart, so a change in one cannot look like a change in another.
  mix(h, uint64_t(startCorner) | uint64_t(startAxis) << 4 | uint64_t(constraint) << 8);
  mix(h, uint64_t(int64_t(constraintCount)));
}

namespace {
// Rounds up: 7 children over 3 columns give (7 + 2) / 3 = 3 rows.
int ceilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

// How many cells of `cell` with `gap` between them fit in `space` (at least one).
int cellsThatFit(float space, float cell, float gap) {
  float step = cell + gap;
  // A step of zero or less, or NaN, has no usable quotient. The huge count is cut to the number of
  // children by gridSize.
  if (!(step > 0)) return 1 << 20;
  // n cells have n - 1 gaps, so one gap is added to the space: 320 with cells of 100 and gaps of
  // 10 gives 330 / 110 = 3. The small extra keeps float rounding from losing a cell that fits
  // exactly.
  return std::max(1, int(std::floor((space + gap + 0.001f) / step)));
}
}  // namespace

void GridLayoutGroup::gridSize(int n, const Rect& rect, int& columns, int& rows) const {
  const int cc = std::max(1, constraintCount);
  int cellsX, cellsY;
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      cellsX = cc;
      cellsY = std::max(1, ceilDiv(n, cellsX));
      break;
    case GridConstraint::FixedRowCount:
      cellsY = cc;
      cellsX = std::max(1, ceilDiv(n, cellsY));
      break;
    case GridConstraint::Flexible:
    default:
      cellsX = cellsThatFit(rect.width - padding.horizontal(), cellSize.x, spacing.x);
      cellsY = cellsThatFit(rect.height - padding.vertical(), cellSize.y, spacing.y);
      break;
  }
  const int count = std::max(1, n);
  // The start axis is limited first, then the other to the lines that remain. Flexible with room
  // for 3 by 4 cells and 5 children, filled by rows, gives 3 columns and 2 rows.
  if (startAxis == GridAxis::Horizontal) {
    columns = std::clamp(cellsX, 1, count);
    rows = std::clamp(cellsY, 1, std::max(1, ceilDiv(n, columns)));
  } else {
    rows = std::clamp(cellsY, 1, count);
    columns = std::clamp(cellsX, 1, std::max(1, ceilDiv(n, rows)));
  }
}

Vec2 GridLayoutGroup::preferredSize() const {
  int n = int(layoutChildren().size());
  const int cc = std::max(1, constraintCount);
  int cols, rows;
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      cols = cc;
      rows = std::max(1, ceilDiv(n, cols));
      break;
    case GridConstraint::FixedRowCount:
      rows = cc;
      cols = std::max(1, ceilDiv(n, rows));
      break;
    case GridConstraint::Flexible:
    default:
      // 5 children give ceil(2.24) = 3 columns and so 2 rows; the max covers an empty group.
      cols = std::max(1, int(std::ceil(std::sqrt(float(n)))));
      rows = std::max(1, ceilDiv(n, cols));
      break;
  }
  return {padding.horizontal() + cols * cellSize.x + (cols - 1) * spacing.x,
          padding.vertical() + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::computeLayout(const std::vector<RectTransform*>& children, const Rect& rect) {
  const int n = int(children.size());
  if (n == 0) return;
  int cols, rows;
  gridSize(n, rect, cols, rows);
  const int perLine = startAxis == GridAxis::Horizontal ? cols : rows;
  const float needX = cols * cellSize.x + (cols - 1) * spacing.x;
  const float needY = rows * cellSize.y + (rows - 1) * spacing.y;
  const float x0 = startOffset(0, needX, rect), y0 = startOffset(1, needY, rect);
  // Odd corner values are the right-hand ones; values 2 and 3 are the lower ones.
  const bool fromRight = static_cast<int>(startCorner) % 2 == 1;
  const bool fromBottom = static_cast<int>(startCorner) / 2 == 1;
  for (int i = 0; i < n; ++i) {
    int cx, cy;
    if (startAxis == GridAxis::Horizontal) {
      cx = i % perLine;
      cy = i / perLine;
    } else {
      cy = i % perLine;
      cx = i / perLine;
    }
    // Mirrors the cell inside the block: with 3 columns the first child lands in column 2.
    if (fromRight) cx = cols - 1 - cx;
    if (fromBottom) cy = rows - 1 - cy;
    placeChild(*children[i], x0 + (cellSize.x + spacing.x) * cx, y0 + (cellSize.y + spacing.y) * cy, cellSize.x,
               cellSize.y, true, true);
  }
}

DH_REGISTER_COMPONENT(GridLayoutGroup);

}  // namespace engine
