// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/nav/NavMeshSource.h"

namespace engine {

/// A grid of cells over the plane; a cell belongs to a polygon when its centre does (even-odd
/// rule, so concave polygons and either winding work).
struct CellGrid {
  float originX = 0, originY = 0;  // lower-left corner, units
  float cellSize = 1;
  int width = 0, height = 0;
  std::vector<std::uint8_t> cells;  // width * height, row by row from the bottom

  CellGrid(float x, float y, float size, int w, int h)
      : originX(x),
        originY(y),
        cellSize(size),
        width(w),
        height(h),
        cells(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}
  std::uint8_t at(int x, int y) const {
    return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
  }
  /// Sets every cell whose centre lies inside `polygon` to 1.
  void Fill(const Polygon2D& polygon);
};

}  // namespace engine
