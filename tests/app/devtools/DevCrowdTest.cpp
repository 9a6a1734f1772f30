// SPDX-License-Identifier: MIT
// dev.crowd: night falls and the crowd stands on walkable ground round the hero, out of its sight.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/DevCrowd.h"
#include "frame/CommonText.h"
#include "game/level_player/LevelPlayerFixture.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"

namespace dusk::test {
namespace {

// Fills a started level with a crowd through DevCrowd and measures where each newcomer stands
// against the hero and the nav mesh. Enemies tagged before the fill are remembered first, so the
// checks and the count cover only what the fill added.
class DevCrowdLevel : public LevelPlayer {};

TEST_F(DevCrowdLevel, NightFallsAndTheCrowdWaitsOnWalkableGroundOutOfTheHerosSight) {
  EnterLevel(game::StartGameMoShi::WuJing);
  StepSeconds(3.1);
  const auto before = engine::GameObject::FindGameObjectsWithTag(game::CommonText::Enemy);
  ASSERT_TRUE(DevCrowd::FillWhenReady(40));
  StepFrames(2);
  EXPECT_EQ(hud->DayState, game::DayAndNightState::Night);

  const auto& mesh = engine().Service<engine::NavSystem>().activeMesh();
  ASSERT_TRUE(mesh);
  int zombies = 0;
  for (engine::GameObject* go :
       engine::GameObject::FindGameObjectsWithTag(game::CommonText::Enemy)) {
    auto* role = game::RoleControl::Of(go);
    // Objects without a role are passed over too, so the 40 counted at the end are new roles
    // alone.
    if (!role || std::find(before.begin(), before.end(), go) != before.end()) continue;
    ++zombies;
    const engine::Vec2 at = go->transform().position();
    const float d = engine::Vec2::Distance(at, HeroAt());
    EXPECT_GE(d, DevCrowd::kNear - 0.5f);
    EXPECT_LE(d, DevCrowd::kFar + 0.5f);
    // A spot on walkable ground is its own nearest mesh point, so the gap must be close to zero.
    auto walkable = mesh->NearestPoint(at, 1);
    ASSERT_TRUE(walkable);
    EXPECT_LT(engine::Vec2::Distance(*walkable, at), 0.1f);
    EXPECT_TRUE(role->roleLookedGoList.empty()) << "nobody has seen it yet";
  }
  EXPECT_EQ(zombies, 40);
}

}  // namespace
}  // namespace dusk::test
