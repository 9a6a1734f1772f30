// SPDX-License-Identifier: MIT
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavMeshSource.h"

namespace engine {

/// A built navigation mesh with its query object. The game's (x, y) is Detour's (x, z) on a flat
/// floor at height 0. Shared (std::shared_ptr) by the cache, the active-mesh list and the agents
/// walking on it; single-threaded like the rest of the frame.
class NavMesh {
 public:
  /// Takes ownership of `mesh`.
  NavMesh(dtNavMesh* mesh, const NavMeshBuildSettings& settings, Rect bounds);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// The walkable point nearest to `p` no farther than `searchRadius`, or nothing.
  std::optional<Vec2> NearestPoint(Vec2 p, float searchRadius) const;
  /// Whether `p` lies on the walkable area.
  bool Contains(Vec2 p) const;
  /// Corners of the shortest path from `from` to `to`, both ends included; `to` is replaced by
  /// the nearest reachable point when it is off the mesh or cut off. Empty when `from` is not
  /// within a unit of the mesh.
  std::vector<Vec2> FindPath(Vec2 from, Vec2 to) const;

  /// The polygon nearest to `p` within `searchRadius` and the nearest point on it (0: none).
  dtPolyRef NearestPoly(Vec2 p, float searchRadius, Vec2* point) const;
  dtNavMeshQuery* query() const { return query_; }
  const dtQueryFilter* filter() const { return &filter_; }

  int polygonCount() const;
  const NavMeshBuildSettings& settings() const { return settings_; }
  /// The walkable polygons' bounding box.
  Rect bounds() const { return bounds_; }

 private:
  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
  dtQueryFilter filter_;
  NavMeshBuildSettings settings_;
  Rect bounds_;
};

}  // namespace engine
