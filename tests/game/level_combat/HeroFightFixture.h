// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "frame/CommonText.h"
#include "game/level_player/LevelPlayerFixture.h"
#include "level/player/HeroAttackCtr.h"
#include "level/roles/RoleControl.h"
#include "platform/anim/SkeletonAnimation.h"

namespace dusk::test {

/// Stage 3 with the hero of the test's choice standing at its start on the road along the bottom
/// of the town, the map shown; zombies and survivors are put on that road, away from the spawn
/// boxes.
class HeroFight : public LevelPlayer {
 protected:
  void Enter(int heroId) {
    game::UserMgr::ChuShiHuaUser(heroId);
    EnterLevel(game::StartGameMoShi::ChuangGuan, 3);
    StepSeconds(3.1);
    ASSERT_EQ(hero->HeroID, heroId);
    ASSERT_NE(hero->HandPoint, nullptr);
  }

  /// A zombie from its template at `at`, standing still unless `walks`.
  game::RoleControl* Zombie(int id, engine::Vec2 at, bool walks = false) {
    engine::GameObject* go = Make(id == 5001 ? "5001-0" : std::to_string(id));
    Put(go, at);
    auto* role = go->GetComponent<game::RoleControl>();
    role->SetRoleTagAndLayer(game::CommonText::Enemy, id);
    if (!walks) role->agent->SetEnabled(false);
    return role;
  }

  /// A survivor that has met the hero and joined the band, put at `at`.
  game::RoleControl* Member(int id, engine::Vec2 at) {
    engine::GameObject* go = Make(std::to_string(id));
    auto* role = go->GetComponent<game::RoleControl>();
    role->SetRoleTagAndLayer(game::CommonText::Npc, id);
    Put(go, HeroAt());
    StepFrames(3);
    EXPECT_TRUE(role->isEnable) << id << " did not join";
    Put(go, at);
    return role;
  }

  /// The hero stands where it is and starts no attack of its own.
  void HoldHero() {
    hero->attackTimer = 1e9f;
    if (hero->VisualFieldGo()) hero->VisualFieldGo()->SetActive(false);
  }

  engine::Vec2 Hand() const { return hero->HandPoint->transform().position(); }

  std::string HeroClip() const { return hero->BodyAnim() ? hero->BodyAnim()->AnimationName() : ""; }
};

}  // namespace dusk::test
