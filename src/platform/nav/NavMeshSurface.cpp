// SPDX-License-Identifier: MIT
#include "platform/nav/NavMeshSurface.h"

#include <cstdio>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"

namespace engine {
namespace {

// Makes a map's polygons the active navigation mesh for as long as the surface is enabled.
// Enabling derives a cache key, reuses the mesh stored under it or builds one from the polygons
// moved to world space, and then registers it with this surface as owner. Disabling withdraws that
// registration and drops the surface's share, while the cache keeps its own.
std::size_t HashPolygons(const std::vector<Polygon2D>& polys, std::size_t h) {
  std::hash<float> hf;
  for (const auto& poly : polys) {
    h = h * 31 + poly.size();
    for (const auto& p : poly) h = (h * 31 + hf(p.x)) * 31 + hf(p.y);
  }
  return h;
}

}  // namespace

void NavMeshSurface::Fields(FieldVisitor& f) {
  f("key", key);
  f("walkable", walkable);
  f("obstacles", obstacles);
  f("agentRadius", agentRadius);
  f("cellSize", cellSize);
}

std::string NavMeshSurface::CacheKey() const {
  std::string base = key;
  // A given `key` stands in for the polygons, so surfaces sharing it, with equal placement and
  // settings, share one mesh even if their polygons differ.
  if (base.empty())
    base = "surface-" + std::to_string(HashPolygons(obstacles, HashPolygons(walkable, 17)));
  // The same map placed elsewhere is another mesh.
  Affine2 m = transform().LocalToWorld();
  char where[160];
  // Four significant digits: offsets of 12.341 and 12.342 both print as 12.34 and give the same
  // key.
  std::snprintf(where, sizeof where, "|%.4g,%.4g,%.4g,%.4g,%.4g,%.4g|r%.4g|c%.4g", m.a, m.b, m.c,
                m.d, m.tx, m.ty, agentRadius, cellSize);
  return base + where;
}

void NavMeshSurface::OnEnable() {
  auto& nav = Engine::Instance().Service<NavSystem>();
  std::string cacheKey = CacheKey();
  mesh_ = nav.Cached(cacheKey);
  // A failed build is cached as null and also lands here; GetOrBuild then returns that null
  // without building again.
  if (!mesh_) {
    Affine2 m = transform().LocalToWorld();
    NavMeshSource source;
    for (const auto& poly : walkable) {
      source.walkable.emplace_back();
      for (const auto& p : poly) source.walkable.back().push_back(m.Apply(p));
    }
    for (const auto& poly : obstacles) {
      source.obstacles.emplace_back();
      for (const auto& p : poly) source.obstacles.back().push_back(m.Apply(p));
    }
    NavMeshBuildSettings settings;
    settings.agentRadius = agentRadius;
    settings.cellSize = cellSize;
    mesh_ = nav.GetOrBuild(cacheKey, source, settings);
  }
  // With a null mesh this only withdraws the surface's earlier entry, so another owner's mesh
  // stays active.
  nav.SetActiveMesh(this, mesh_);
}

void NavMeshSurface::OnDisable() {
  if (auto* nav = Engine::Instance().FindService<NavSystem>()) nav->ClearActiveMesh(this);
  mesh_.reset();
}

}  // namespace engine
