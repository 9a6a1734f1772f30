// SPDX-License-Identifier: MIT
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

// Measures and places children in a grid of equal cells. CalcAlongAxis reports the room the grid
// wants on one axis, and SetLayout works out the columns and rows again from the actual rectangle
// and positions each child. With the flexible constraint the row count depends on the current
// width, so the width must be settled before the vertical axis is measured.
void GridLayoutGroup::CalcAlongAxis(int axis, float& min, float& preferred, float& flexible) const {
  int count = static_cast<int>(rectChildren().size());
  // A count below 1 is treated as 1, which also keeps the divisions below from dividing by zero.
  int n = std::max(1, constraintCount);
  // A negative value means no opinion, so the grid itself asks for no share of spare room.
  flexible = -1;
  if (axis == 0) {
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = n;
    } else if (constraint == Constraint::FixedRowCount) {
      // The small subtraction stops rounding error from adding a column to an exact division: 6
      // children in 3 rows give 2, and 7 give 3.
      minColumns = preferredColumns =
          static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
    } else {
      minColumns = 1;
      // Aims for a roughly square grid: 10 children have a root of about 3.16 and so prefer 4
      // columns.
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings a spacing but the last needs none: 3 columns of 100 with spacing 10 take
    // 330 - 10 = 320, plus padding.
    min = padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x;
    preferred = padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x;
    return;
  }
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = n;
  } else {
    float width = rectSize().x;
    // One spacing is added to the width because the last cell has no gap after it: 320 wide
    // without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
    int cellCountX = std::max(
        1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
  }
  min = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  preferred = min;
}

void GridLayoutGroup::SetLayout() {
  auto children = rectChildren();
  int count = static_cast<int>(children.size());
  // The clamps below use count as their upper bound, which must not be less than 1.
  if (count == 0) return;
  Vec2 size = rectSize();
  int n = std::max(1, constraintCount);
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = n;
    // Rounds up in integers: 7 children in 3 columns need 2 full rows and 1 more.
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = n;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    // Cells that take up no room fit without limit; this also avoids a division by zero or by a
    // negative step.
    cellCountX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (size.x - padding.horizontal() + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (size.y - padding.vertical() + spacing.y + 0.001f) /
                                       (cellSize.y + spacing.y))));
  }
  // The corner's value splits into right (remainder) and lower (quotient): LowerRight, 3, gives 1
  // and 1.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Only cells in use count towards the block's size, so 2 children in a row with room for 5 are
    // aligned as a block of 2.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1,
                         static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1,
                         static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
  }
  Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int px, py;
    if (startAxis == Axis::Horizontal) {
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors the index within the used cells: in 3 columns, index 0 becomes 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0,
                      start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1,
                      start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

void GridLayoutGroup::Fields(FieldVisitor& f) {
  LayoutGroup::Fields(f);
  f("cellSize", cellSize);
  f("spacing", spacing);
  f("startCorner", startCorner);
  f("startAxis", startAxis);
  f("constraint", constraint);
  f("constraintCount", constraintCount);
}

}  // namespace engine
