// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/nav/NavMeshSource.h"

namespace engine {

class NavMesh;

/// A map's walkable area as data. While enabled it is the active navigation mesh (the one
/// enabled last wins; disabling it brings back the one before). The mesh is built once per
/// `key` and placement and kept in the NavSystem's cache.
class NavMeshSurface : public Component {
 public:
  /// Cache key, e.g. the map template's name; empty: one is made from the polygons.
  std::string key;
  /// Walkable polygons and obstacles in the object's local units.
  std::vector<Polygon2D> walkable;
  std::vector<Polygon2D> obstacles;
  /// See NavMeshBuildSettings (defaults 0.4 and 0.1).
  float agentRadius = 0.4f;
  float cellSize = 0.1f;

  /// The mesh in use (nullptr while disabled or when it could not be built).
  const std::shared_ptr<NavMesh>& mesh() const { return mesh_; }

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string CacheKey() const;
  std::shared_ptr<NavMesh> mesh_;
};

}  // namespace engine
