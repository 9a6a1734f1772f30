// SPDX-License-Identifier: MIT
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/nav/NavMesh.h"
#include "platform/nav/PolygonRaster.h"

namespace engine {
namespace {

// Turns walkable and obstacle polygons into a Detour mesh. After checking the input it rasters one
// flat floor over the padded bounding box, switches off the cells agents may not use, shrinks the
// rest by the agent radius and traces it into regions, contours and convex polygons. Each stage
// reads the one before it, so their order is fixed. A failure sets `error` and returns nullptr,
// and the owning pointers release whatever Recast had allocated by then.
constexpr float kCellHeight = 0.1f;
// Checked before the grids are allocated; with cells of 0.1 it allows about 400 by 400 units.
constexpr float kMaxCells = 16e6f;
// Detour's own upper limit; dtCreateNavMeshData refuses polygons with more corners.
constexpr int kMaxVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12;  // units; longer edges are split

// These deleters let unique_ptr hand each Recast object back to the matching Recast function, on
// early returns too.
struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Keeps Recast's own error lines for the message.
class BuildContext : public rcContext {
 public:
  // Logging must be on for doLog to be called; the timers are not needed.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, static_cast<std::size_t>(len));
  }
};

// Stops at the first bad polygon and names its index in `error`. Non-finite points have to be
// caught here, before they reach the bounds and the conversion to cell numbers.
bool CheckPolygons(const std::vector<Polygon2D>& polys, const char* what, std::string& error) {
  for (std::size_t i = 0; i < polys.size(); ++i) {
    if (polys[i].size() < 3) {
      error = std::string(what) + " polygon " + std::to_string(i) + " has fewer than 3 points";
      return false;
    }
    for (const auto& p : polys[i])
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        error = std::string(what) + " polygon " + std::to_string(i) +
                " has a point that is not a number";
        return false;
      }
  }
  return true;
}

}  // namespace

std::shared_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshSource& source,
                                               const NavMeshBuildSettings& settings,
                                               std::string& error) {
  if (source.walkable.empty()) {
    error = "no walkable polygon";
    return nullptr;
  }
  if (!CheckPolygons(source.walkable, "walkable", error) ||
      !CheckPolygons(source.obstacles, "obstacle", error))
    return nullptr;
  const float cs = settings.cellSize;
  // The negated comparisons make NaN settings fail as well.
  if (!(cs >= 0.01f) || !(settings.agentRadius >= 0) || !(settings.maxEdgeError > 0)) {
    error = "bad build settings (cell size at least 0.01, agent radius not negative)";
    return nullptr;
  }

  // Starting from the opposite extremes lets the first point set all four sides. Obstacles are
  // left out because they only remove area and cannot enlarge the grid.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const auto& poly : source.walkable)
    for (const auto& p : poly) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  Rect bounds{minX, minY, maxX - minX, maxY - minY};
  // A margin of empty cells, so the outline itself is an edge the agents keep clear of.
  const float pad = 2 * cs;
  // The height range of -1 to 1 keeps the floor at height 0 inside the field.
  const float bmin[3] = {minX - pad, -1, minY - pad};
  const float bmax[3] = {maxX + pad, 1, maxY + pad};
  // Computed in float, before any conversion to int, so a huge map is reported instead of
  // overflowing the cell counts.
  if ((bmax[0] - bmin[0]) / cs * (bmax[2] - bmin[2]) / cs > kMaxCells) {
    error = "the map is too large for a cell size of " + std::to_string(cs);
    return nullptr;
  }

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = cs;
  cfg.ch = kCellHeight;
  cfg.walkableSlopeAngle = 45;
  // Height and climb are counted in steps of kCellHeight, so 2 stands for 0.2 units.
  cfg.walkableHeight = 2;
  cfg.walkableClimb = 1;
  // Rounded up to whole cells so the clearance is not cut short: 0.45 at a cell size of 0.1 gives
  // 5. The small subtraction keeps a quotient such as 4.00001, which is only rounding noise, at 4
  // instead of 5.
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs - 1e-4f));
  // Recast wants this in cells: 12 units at a cell size of 0.25 is 48.
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cs);
  cfg.maxSimplificationError = settings.maxEdgeError;
  // Areas are in cells, so their size in units follows the cell size. At 0.1, isolated regions
  // below 0.64 square units are dropped, and those below 4 are merged into a neighbour where
  // possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = cs * 6;  // (0 crashes this Recast; a flat floor adds no samples)
  cfg.detailSampleMaxError = kCellHeight;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  BuildContext ctx;
  // Names the failed step and adds any error lines Recast logged up to then.
  auto fail = [&](const char* step) {
    error = std::string(step) + " failed" + (ctx.errors.empty() ? "" : ": " + ctx.errors);
    return nullptr;
  };

  // The whole box as floor; cells outside the walkable area are switched off below.
  std::unique_ptr<rcHeightfield, FreeHeightfield> hf(rcAllocHeightfield());
  if (!hf ||
      !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the height field");
  const float floor[12] = {bmin[0], 0, bmin[2], bmax[0], 0, bmin[2],
                           bmax[0], 0, bmax[2], bmin[0], 0, bmax[2]};
  const int tris[6] = {0, 2, 1, 0, 3, 2};
  const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  if (!rcRasterizeTriangles(&ctx, floor, 4, tris, areas, 2, *hf, cfg.walkableClimb))
    return fail("rastering the floor");
  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return fail("the compact height field");
  // The compact field holds its own data, so this memory can go before the two cell grids are
  // allocated.
  hf.reset();

  // Both grids share the height field's origin, cell size and dimensions, so the same x and y
  // address the same cell in all three.
  CellGrid walk(bmin[0], bmin[2], cs, cfg.width, cfg.height);
  CellGrid block(bmin[0], bmin[2], cs, cfg.width, cfg.height);
  for (const auto& poly : source.walkable) walk.Fill(poly);
  for (const auto& poly : source.obstacles) block.Fill(poly);
  for (int y = 0; y < cfg.height; ++y)
    for (int x = 0; x < cfg.width; ++x) {
      const rcCompactCell& cell = chf->cells[x + y * cfg.width];
      // An obstacle wins wherever it overlaps a walkable polygon, whatever the order of the lists.
      unsigned char area = walk.at(x, y) && !block.at(x, y) ? RC_WALKABLE_AREA : RC_NULL_AREA;
      // A column's spans lie next to each other in the compact field, starting at `index`; an
      // empty column has a count of 0 and is skipped.
      const unsigned first = cell.index, last = first + cell.count;
      for (unsigned i = first; i < last; ++i) chf->areas[i] = area;
    }

  // Has to follow the marking above, so that the clearance is taken from outlines and obstacles
  // alike, and precede the regions, which are grown from what is left. A radius of 0 skips it.
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
    return fail("keeping clear of edges");
  // rcBuildRegions grows its regions from these distances, so they must exist first.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("the distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("the regions");
  std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("the contours");
  // Recast does not treat an empty result as an error, so it gets its own message. A corridor 0.6
  // wide ends here with a radius of 0.4, as both sides together take 0.8.
  if (cset->nconts == 0) {
    error = "nothing walkable is left once agents keep " + std::to_string(settings.agentRadius) +
            " units from edges and obstacles";
    return nullptr;
  }
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return fail("the polygons");
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh))
    return fail("the detail mesh");
  // Detour's default filter passes only polygons with at least one flag bit set; with 0 a polygon
  // would exist but never be found or crossed.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes these in units, so the cell counts are multiplied back.
  params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
  // The vertices are stored as whole cell steps from the poly mesh's own minimum corner, so bounds
  // and cell sizes must come from the same build.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "Detour refused the mesh (" + std::to_string(pmesh->npolys) + " polygons)";
    return nullptr;
  }
  dtNavMesh* nav = dtAllocNavMesh();
  // The flag hands `data` to the mesh, which frees it when it is destroyed.
  if (!nav || dtStatusFailed(nav->init(data, size, DT_TILE_FREE_DATA))) {
    // After a failed init the data still belongs to this function, so both are released here.
    dtFree(data);
    dtFreeNavMesh(nav);
    error = "Detour could not load the mesh";
    return nullptr;
  }
  // The NavMesh now owns `nav`. `bounds` is the box of the walkable polygons, without the padding
  // or the shrinking.
  return std::make_shared<NavMesh>(nav, settings, bounds);
}

}  // namespace engine
