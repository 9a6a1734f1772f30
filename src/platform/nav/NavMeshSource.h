// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// A closed polygon in world units (either winding; the last point joins the first).
using Polygon2D = std::vector<Vec2>;

/// What a map gives the navigation: where one may walk, and what stands in the way.
struct NavMeshSource {
  /// The walkable area is the union of these.
  std::vector<Polygon2D> walkable;
  /// Cut out of the walkable area.
  std::vector<Polygon2D> obstacles;
};

/// How a navigation mesh is built; the defaults suit maps of about 80 × 50 units.
struct NavMeshBuildSettings {
  /// Agents keep this far from edges and obstacles, units (default 0.4).
  float agentRadius = 0.4f;
  /// Size of the raster cells the mesh is traced from, units (default 0.1).
  float cellSize = 0.1f;
  /// How far a traced edge may stray from the raster, in cells (default 1.3).
  float maxEdgeError = 1.3f;
};

}  // namespace engine
