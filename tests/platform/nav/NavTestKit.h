// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshSource.h"

namespace dusk::test {

/// A 20 × 12 yard with a 4 × 8 block in the middle: the way from the left half to the right half
/// goes round the block, through the 2-unit gaps above or below it.
struct Yard {
  static constexpr float kWidth = 20, kHeight = 12;
  static constexpr engine::Rect kBlock{8, 2, 4, 8};

  static engine::NavMeshSource Source() {
    engine::NavMeshSource s;
    s.walkable.push_back({{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}});
    // Clockwise on purpose: windings may differ.
    s.obstacles.push_back({{kBlock.x, kBlock.y},
                           {kBlock.x, kBlock.y + kBlock.height},
                           {kBlock.x + kBlock.width, kBlock.y + kBlock.height},
                           {kBlock.x + kBlock.width, kBlock.y}});
    return s;
  }

  /// Distance from `p` to the nearest edge of the walkable area (negative when outside it).
  static float Clearance(engine::Vec2 p) {
    float toOutline = std::min({p.x, kWidth - p.x, p.y, kHeight - p.y});
    float dx = std::max({kBlock.x - p.x, 0.f, p.x - (kBlock.x + kBlock.width)});
    float dy = std::max({kBlock.y - p.y, 0.f, p.y - (kBlock.y + kBlock.height)});
    float toBlock = kBlock.Contains(p) ? -1.f : std::hypot(dx, dy);
    return std::min(toOutline, toBlock);
  }
};

}  // namespace dusk::test
