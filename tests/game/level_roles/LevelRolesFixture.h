// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "game/level_player/LevelPlayerFixture.h"
#include "level/player/HeroAttackCtr.h"
#include "level/roles/RoleControl.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"

namespace dusk::test {

/// Stage 3 with hero 10001 standing at its start at the end of the avenue; the tests put
/// survivors and zombies on that road, just ahead of the hero and away from the spawn boxes.
class LevelRoles : public LevelPlayer {
 protected:
  void SetUp() override {
    LevelPlayer::SetUp();
    for (int id : SquadIds()) {
      game::UserRoleData member;
      member.ID = id;
      game::UserMgr::ChuShiHuaRoleIdList(member);
    }
    EnterLevel(game::StartGameMoShi::ChuangGuan, 3);
    StepSeconds(3.1);  // the map (and its walkable area) is shown after the loading panel
    start_ = {HeroAt().x + 2.5f, HeroAt().y};
    // The hero keeps out of these fights: it sees no zombie (so none learns of it) and strikes
    // none.
    if (hero->VisualFieldGo()) hero->VisualFieldGo()->SetActive(false);
    if (hero->HandPoint) hero->HandPoint->SetEnabled(false);
  }

  /// The saved squad the level starts with (none by default).
  virtual std::vector<int> SquadIds() const { return {}; }

  /// A survivor from its template at `at`; joined to the band by meeting the hero first.
  game::RoleControl* Survivor(int id, engine::Vec2 at, bool join = true) {
    engine::GameObject* go = Make(std::to_string(id));
    auto* role = go->GetComponent<game::RoleControl>();
    role->SetRoleTagAndLayer(game::CommonText::Npc, id);
    if (join) {
      Put(go, HeroAt());
      StepFrames(3);
      EXPECT_TRUE(role->isEnable) << id << " did not join";
    }
    Put(go, at);
    return role;
  }

  /// A zombie from template `look` (default: its id) at `at`.
  game::RoleControl* Zombie(int id, engine::Vec2 at, const std::string& look = "") {
    engine::GameObject* go = Make(look.empty() ? std::to_string(id) : look);
    Put(go, at);
    auto* role = go->GetComponent<game::RoleControl>();
    role->SetRoleTagAndLayer(game::CommonText::Enemy, id);
    return role;
  }

  /// The clip playing on a role's body (track 0).
  static std::string Clip(const game::RoleControl* role) {
    return role->bodyAnim ? role->bodyAnim->AnimationName() : "";
  }

  engine::Vec2 Start() const { return start_; }
  /// The point `x` units from the town's left edge on the hero's road.
  engine::Vec2 OnRoad(float x) const { return {start_.x - 4 + x, start_.y}; }

 private:
  engine::Vec2 start_;
};

}  // namespace dusk::test
