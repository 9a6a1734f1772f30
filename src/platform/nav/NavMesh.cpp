// SPDX-License-Identifier: MIT
#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Answers nearest-point and shortest-path questions on a Detour mesh, passing the game's y as
// Detour's z. The other lookups build on NearestPoly, where a polygon reference of 0 means that
// nothing was found. FindPath snaps both ends to the mesh, asks Detour for the chain of polygons
// between them and then pulls that chain tight into corner points.
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;

}  // namespace

NavMesh::NavMesh(dtNavMesh* mesh, const NavMeshBuildSettings& settings, Rect bounds)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), settings_(settings), bounds_(bounds) {
  if (dtStatusFailed(query_->init(mesh_, kMaxQueryNodes)))
    Log::Error("navigation: the path query could not be set up");
}

NavMesh::~NavMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMesh::polygonCount() const {
  const dtNavMesh* m = mesh_;
  const dtMeshTile* tile = m->getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

dtPolyRef NavMesh::NearestPoly(Vec2 p, float searchRadius, Vec2* point) const {
  // Written as a negated comparison so that a NaN radius is refused along with zero and negative
  // ones.
  if (!(searchRadius > 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return 0;
  const float center[3] = {p.x, 0, p.y};
  // Grow the box until the nearest polygon found lies within it: only then can no polygon
  // outside the box be nearer.
  for (float extent = std::min(1.f, searchRadius);; extent = std::min(extent * 4, searchRadius)) {
    const float half[3] = {extent, 1, extent};
    dtPolyRef ref = 0;
    float nearest[3];
    query_->findNearestPoly(center, half, &filter_, &ref, nearest);
    if (ref) {
      float d = std::hypot(nearest[0] - p.x, nearest[2] - p.y);
      // With a radius of 10 the half-sizes tried are 1, 4 and 10. A hit 1.3 away in the corner of
      // the first box is not final, since another polygon could lie 1.1 away just outside it.
      if (d <= extent || extent >= searchRadius) {
        // The last box is square, so its corners reach about 1.41 times the radius.
        if (d > searchRadius) return 0;
        if (point) *point = {nearest[0], nearest[2]};
        return ref;
      }
    }
    if (extent >= searchRadius) return 0;
  }
}

std::optional<Vec2> NavMesh::NearestPoint(Vec2 p, float searchRadius) const {
  Vec2 q;
  if (!NearestPoly(p, searchRadius, &q)) return std::nullopt;
  return q;
}

bool NavMesh::Contains(Vec2 p) const {
  Vec2 q;
  // The small search box only finds a candidate; the point counts as inside when snapping moves it
  // by less than a thousandth of a unit.
  return NearestPoly(p, 0.05f, &q) && Vec2::Distance(p, q) < 1e-3f;
}

std::vector<Vec2> NavMesh::FindPath(Vec2 from, Vec2 to) const {
  std::vector<Vec2> out;
  Vec2 start, end;
  dtPolyRef startRef = NearestPoly(from, 1, &start);
  // Large enough to cover the whole mesh from wherever `to` lies, so a far destination still snaps
  // to it.
  float reach = std::max(bounds_.width, bounds_.height) * 2 + Vec2::Distance(to, bounds_.Center());
  dtPolyRef endRef = NearestPoly(to, reach, &end);
  if (!startRef || !endRef) return out;
  float s[3] = {start.x, 0, start.y}, e[3] = {end.x, 0, end.y};
  dtPolyRef path[kMaxPathPolys];
  int n = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, s, e, &filter_, path, &n, kMaxPathPolys)) ||
      n == 0)
    return out;
  // When the goal is cut off, or the polygon limit is reached, Detour returns a partial path. The
  // end point is then pulled onto the last polygon reached, because the corners must end inside
  // the chain.
  if (path[n - 1] != endRef) query_->closestPointOnPoly(path[n - 1], e, e, nullptr);
  std::vector<float> corners(3 * kMaxPathPolys);
  int count = 0;
  query_->findStraightPath(s, e, path, n, corners.data(), nullptr, nullptr, &count, kMaxPathPolys);
  for (int i = 0; i < count; ++i) out.push_back({corners[3 * i], corners[3 * i + 2]});
  return out;
}

}  // namespace engine
