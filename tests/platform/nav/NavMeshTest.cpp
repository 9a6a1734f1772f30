// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "NavTestKit.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavSystem.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::NavMeshBuilder;
using engine::Vec2;

// Starting at 1 makes an empty or single-point path give 0, without computing size() - 1, which
// would wrap round for an empty one.
float PathLength(const std::vector<Vec2>& path) {
  float len = 0;
  for (std::size_t i = 1; i < path.size(); ++i) len += Vec2::Distance(path[i - 1], path[i]);
  return len;
}

TEST(NavMeshBuild, YardKeepsAgentsClearOfEdgesAndBlock) {
  std::string error;
  auto mesh = NavMeshBuilder::Build(Yard::Source(), {}, error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_TRUE(mesh->Contains({4, 6}));
  EXPECT_TRUE(mesh->Contains({10, 11}));    // the gap above the block
  EXPECT_FALSE(mesh->Contains({10, 6}));    // inside the block
  // The block's left side is at x = 8, so an agent of radius 0.4 can come no nearer than 7.6.
  EXPECT_FALSE(mesh->Contains({7.9f, 6}));  // too close to the block for an agent of 0.4
  EXPECT_FALSE(mesh->Contains({0.1f, 6}));  // too close to the outline
  EXPECT_FALSE(mesh->Contains({25, 6}));

  // The point lies nearer the block's right side at 12, so the answer is there plus the agent's
  // radius, 12.4.
  auto nearest = mesh->NearestPoint({11.5f, 6}, 5);
  ASSERT_TRUE(nearest);
  EXPECT_NEAR(nearest->x, 12.4f, 0.15f);
  EXPECT_NEAR(nearest->y, 6, 0.15f);
  // The nearest walkable point is about 10.4 away, beyond the search range of 5, so there is no
  // answer.
  EXPECT_FALSE(mesh->NearestPoint({30, 6}, 5));
}

TEST(NavMeshBuild, PathGoesRoundTheBlockTheShortWay) {
  std::string error;
  auto mesh = NavMeshBuilder::Build(Yard::Source(), {}, error);
  ASSERT_TRUE(mesh) << error;
  auto path = mesh->FindPath({4, 6}, {16, 6});
  // A straight line would have just two points; going round the block needs at least one bend.
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.front().x, 4, 1e-3f);
  EXPECT_NEAR(path.back().x, 16, 1e-3f);
  // Round a corner of the block: 2 × |(4,4)| + 4 = 15.3 for a point agent.
  float len = PathLength(path);
  // A real agent keeps off the corners, so its path must be longer than a point's, but by less
  // than one unit.
  EXPECT_GT(len, 15.3f);
  EXPECT_LT(len, 16.3f);
  for (Vec2 p : path) EXPECT_GT(Yard::Clearance(p), 0.25f) << p.x << ", " << p.y;

  // A goal inside the block: the path ends at the nearest walkable point.
  auto cut = mesh->FindPath({4, 6}, {11.5f, 6});
  ASSERT_FALSE(cut.empty());
  EXPECT_NEAR(cut.back().x, 12.4f, 0.15f);
}

TEST(NavMeshBuild, ConcaveOutlineAndAnyWinding) {
  engine::NavMeshSource l;  // an L, wound clockwise
  l.walkable.push_back({{0, 0}, {0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}});
  std::string error;
  auto mesh = NavMeshBuilder::Build(l, {}, error);
  ASSERT_TRUE(mesh) << error;
  EXPECT_TRUE(mesh->Contains({2, 8}));
  EXPECT_TRUE(mesh->Contains({8, 2}));
  // This point is in the notch of the L. Filling the outline as if it were convex would make it
  // walkable.
  EXPECT_FALSE(mesh->Contains({8, 8}));
  auto path = mesh->FindPath({8, 2}, {2, 8});
  // The straight line is about 8.5 long and crosses the notch at (5, 5), so a valid path has to be
  // clearly longer.
  EXPECT_GT(PathLength(path), Vec2::Distance({8, 2}, {2, 8}) + 0.5f)
      << "it rounds the inner corner";
}

// The source holds the walkable polygons first and then the obstacles; the message is the part of
// the error that must appear.
struct BadSource {
  const char* what;
  engine::NavMeshSource source;
  const char* message;
};

TEST(NavMeshBuild, UnusableSourcesSayWhy) {
  // The last square is 0.6 wide and an agent needs 0.4 on each side, so nothing is left to stand
  // on.
  const std::vector<BadSource> cases = {
      {"empty", {}, "no walkable polygon"},
      {"two points", {{{{0, 0}, {5, 0}}}, {}}, "walkable polygon 0 has fewer than 3 points"},
      {"bad obstacle", {{{{0, 0}, {5, 0}, {5, 5}}}, {{{1, 1}, {2, 2}}}}, "obstacle polygon 0"},
      {"too narrow", {{{{0, 0}, {0.6f, 0}, {0.6f, 0.6f}, {0, 0.6f}}}, {}}, "nothing walkable"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(NavMeshBuilder::Build(c.source, {}, error)) << c.what;
    // Only part of the message is matched, so the wording around it may change.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

class NavCache : public EngineFixture {};

TEST_F(NavCache, BuildsOncePerKeyAndRemembersFailures) {
  auto& nav = engine().Service<engine::NavSystem>();
  auto a = nav.GetOrBuild("Map/Yard", Yard::Source());
  ASSERT_TRUE(a);
  // The source passed here is empty and could not be built, so getting the same mesh back shows
  // that only the key was looked at.
  EXPECT_EQ(nav.GetOrBuild("Map/Yard", {}), a) << "a cached mesh ignores the source";
  EXPECT_NE(nav.GetOrBuild("Map/Yard2", Yard::Source()), a);

  EXPECT_FALSE(nav.GetOrBuild("Map/Broken", {}));
  EXPECT_TRUE(engine::Log::Contains("navigation mesh 'Map/Broken': no walkable polygon"));
  // Clearing the log makes sure that the check below sees only what the second call writes.
  engine::Log::Clear();
  EXPECT_FALSE(nav.GetOrBuild("Map/Broken", {}));
  EXPECT_FALSE(engine::Log::Contains("Map/Broken")) << "not built or reported again";
}

TEST_F(NavCache, ActiveMeshIsTheLatestStillSet) {
  auto& nav = engine().Service<engine::NavSystem>();
  auto a = nav.GetOrBuild("A", Yard::Source());
  auto b = nav.GetOrBuild("B", Yard::Source());
  // Only the addresses of these two matter, as distinct owner keys; their values are not used.
  int mapOwner = 0, roomOwner = 0;
  EXPECT_FALSE(nav.activeMesh());
  nav.SetActiveMesh(&mapOwner, a);
  nav.SetActiveMesh(&roomOwner, b);
  EXPECT_EQ(nav.activeMesh(), b);
  nav.ClearActiveMesh(&roomOwner);
  // Clearing the newer owner brings back the mesh that the older one still has set.
  EXPECT_EQ(nav.activeMesh(), a);
  nav.SetActiveMesh(&roomOwner, b);
  // Removing the older entry must leave the latest mesh active.
  nav.ClearActiveMesh(&mapOwner);
  EXPECT_EQ(nav.activeMesh(), b);
}

}  // namespace
}  // namespace dusk::test
