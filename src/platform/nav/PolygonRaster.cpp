// SPDX-License-Identifier: MIT
#include "platform/nav/PolygonRaster.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Marks the cells whose centres lie inside a polygon, one row at a time: it collects where the
// edges cross the row's centre line, sorts the crossings and fills between each pair. Cells are
// only ever set, so filling several polygons into one grid gives their union.
void CellGrid::Fill(const Polygon2D& polygon) {
  const std::size_t n = polygon.size();
  if (n < 3) return;
  float minY = polygon[0].y, maxY = polygon[0].y;
  for (const auto& p : polygon) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // May take in a row too many at either end; such a row has no crossings and stays untouched.
  int row0 = std::max(0, static_cast<int>(std::floor((minY - originY) / cellSize - 0.5f)));
  int row1 = std::min(height - 1, static_cast<int>(std::ceil((maxY - originY) / cellSize - 0.5f)));
  std::vector<float> crossings;
  for (int row = row0; row <= row1; ++row) {
    float y = originY + (static_cast<float>(row) + 0.5f) * cellSize;
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      Vec2 a = polygon[i], b = polygon[(i + 1) % n];
      // Counting one end of an edge but not the other makes a corner lying exactly on the line
      // count once where the outline passes through, and skips level edges, so crossings pair up.
      if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
        crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Cells whose centre x lies in [x0, x1).
      int c0 = std::max(0, static_cast<int>(std::ceil((crossings[k] - originX) / cellSize - 0.5f)));
      // With origin 0 and cell size 1, crossings at 1.2 and 3.5 fill cells 1 and 2; the centre at
      // 3.5 is left to a polygon starting there.
      int c1 =
          std::min(width - 1,
                   static_cast<int>(std::ceil((crossings[k + 1] - originX) / cellSize - 0.5f)) - 1);
      auto base = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
      for (int c = c0; c <= c1; ++c) cells[base + static_cast<std::size_t>(c)] = 1;
    }
  }
}

}  // namespace engine
