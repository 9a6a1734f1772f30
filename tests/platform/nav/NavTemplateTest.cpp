// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/RegisterNavComponents.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

// A map template: its outline and one obstacle, in the map's own units; a walker with an agent.
constexpr const char* kMap = R"({"version": 1, "root": {"name": "Map", "children": [
  {"name": "Ground", "components": [{"type": "NavMeshSurface", "fields": {
    "key": "Map/Square",
    "walkable": [[[-10, -10], [10, -10], [10, 10], [-10, 10]]],
    "obstacles": [[[-5, -5], [-5, 5], [5, 5], [5, -5]]]}}]},
  {"name": "Walker", "transform": {"position": [-8, 0, 0]},
   "components": [{"type": "NavAgent", "fields": {"maxSpeed": 5, "stoppingDistance": 1.5}}]}]}})";

// Parses the shared map once per test and keeps the result, so a test can build several copies
// from one template.
class NavTemplates : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterNavComponents(engine().registry());
    std::string error;
    map = engine::Template::Parse(kMap, "Map/Square", error);
    // A fatal failure in SetUp keeps the test body from running, so the tests dereference the map
    // without a check.
    ASSERT_TRUE(map) << error;
  }
  std::shared_ptr<engine::Template> map;
};

TEST_F(NavTemplates, SurfaceBecomesTheActiveMeshAndAgentsReadTheirFields) {
  auto& nav = engine().Service<engine::NavSystem>();
  auto* first = engine::Instantiate(*map);
  auto* surface = first->FindPath("Ground")->GetComponent<engine::NavMeshSurface>();
  ASSERT_TRUE(surface->mesh());
  EXPECT_EQ(nav.activeMesh(), surface->mesh());
  // The origin lies in the obstacle, which spans -5 to 5; x = -7 lies in the free ring between it
  // and the outline at -10.
  EXPECT_FALSE(nav.activeMesh()->Contains({0, 0}));
  EXPECT_TRUE(nav.activeMesh()->Contains({-7, 0}));

  auto* agent = first->FindPath("Walker")->GetComponent<engine::NavAgent>();
  EXPECT_EQ(agent->maxSpeed, 5);
  EXPECT_EQ(agent->stoppingDistance, 1.5f);

  // A second copy in the same place shares the mesh; one placed elsewhere gets its own.
  auto* second = engine::Instantiate(*map);
  EXPECT_EQ(nav.activeMesh(), surface->mesh());
  auto* moved = engine::Instantiate(*map);
  moved->transform().SetPosition({100, 0, 0});
  // The copy was built in the first map's place, so it is switched off and on after the move to
  // come up again where it now stands.
  moved->SetActive(false);
  moved->SetActive(true);
  EXPECT_NE(nav.activeMesh(), surface->mesh());
  // The free point at -7 shifted by the map's 100 gives 93.
  EXPECT_TRUE(nav.activeMesh()->Contains({93, 0}));

  // With both later copies off, the first surface is the one still active, so its mesh has to come
  // back.
  moved->SetActive(false);
  second->SetActive(false);
  EXPECT_EQ(nav.activeMesh(), surface->mesh()) << "back to the first map's mesh";
  engine::Destroy(first);
  // The destroyed object is given a frame to go before the check; `surface` belongs to it and must
  // not be used from here on.
  StepFrames(1);
  EXPECT_FALSE(nav.activeMesh());
}

TEST_F(NavTemplates, ClonedSurfaceAndAgentKeepTheirFields) {
  auto* original = engine::Instantiate(*map);
  // This call clones a live object, not the template, so the fields have to survive a second way
  // of copying.
  auto* copy = engine::Instantiate(original);
  auto* surface = copy->FindPath("Ground")->GetComponent<engine::NavMeshSurface>();
  EXPECT_EQ(surface->key, "Map/Square");
  ASSERT_EQ(surface->obstacles.size(), 1u);
  // Index 2 is the third corner in the template's order, so the check covers the order of the
  // points as well as their values.
  EXPECT_EQ(surface->obstacles[0][2], engine::Vec2(5, 5));
  EXPECT_EQ(copy->FindPath("Walker")->GetComponent<engine::NavAgent>()->stoppingDistance, 1.5f);
}

}  // namespace
}  // namespace dusk::test
