// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "platform/nav/NavMeshSource.h"

namespace engine {

class NavMesh;

/// Builds a navigation mesh with Recast: the walkable polygons minus the obstacles are rastered,
/// shrunk by the agent radius, traced into convex polygons and handed to Detour.
class NavMeshBuilder {
 public:
  /// nullptr with `error` set when the source is unusable or nothing walkable is left.
  static std::shared_ptr<NavMesh> Build(const NavMeshSource& source,
                                        const NavMeshBuildSettings& settings, std::string& error);
};

}  // namespace engine
