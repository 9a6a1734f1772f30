// SPDX-License-Identifier: MIT
// Zombies: table values by day and night, the chase and the delayed bite, hits, death, the kill
// count, experience and the blood mark.
#include <gtest/gtest.h>

#include "LevelRolesFixture.h"
#include "data/rows/RoleData.h"
#include "data/rows/ZombieData.h"
#include "level/roles/RoleManage.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace dusk::test {
namespace {

using game::DayAndNightState;
using game::RoleControl;
using game::RoleState;

// Puts zombies and survivors into a running level, then hits them, shows them a target or switches
// day and night, and checks the values, states, clips and objects that follow. EnemyHit brings
// damage and death, EnemyVisualLookPlayer stands in for sight. Time has to be stepped after
// either, because the bite, the recovery from a hit and the removal of the body come later than
// the call that leads to them. The kill count and the endless multipliers are kept on the hero,
// the blood marks in RoleManage's pool.
TEST_F(LevelRoles, AZombieTakesItsDayValuesAndNightChangesEveryLivingOneButNotItsHp) {
  RoleControl* a = Zombie(5001, {8, 2}, "5001-2");
  RoleControl* b = Zombie(5005, {10, 2});
  EXPECT_FLOAT_EQ(a->MaxHp, 60);
  EXPECT_FLOAT_EQ(a->GongJiLi, 5);
  EXPECT_FLOAT_EQ(a->AttackSpeed, 1 / 0.8f);
  EXPECT_FLOAT_EQ(a->MaxMoveSpeed, 2);
  // Wounded before nightfall so that a refill would show: 60 - 20 leaves 40, and it must still be
  // 40 at night.
  a->EnemyHit(nullptr, 20);

  game::ActionCallBack::DayAndNightAction(DayAndNightState::Night);
  EXPECT_FLOAT_EQ(a->GongJiLi, 8);
  EXPECT_FLOAT_EQ(a->AttackSpeed, 1);
  EXPECT_FLOAT_EQ(a->MaxMoveSpeed, 3);
  EXPECT_FLOAT_EQ(b->GongJiLi, 18);
  EXPECT_FLOAT_EQ(b->MaxMoveSpeed, 2.4f);
  EXPECT_FLOAT_EQ(a->HP, 40);
  EXPECT_FLOAT_EQ(b->HP, 200);

  // A survivor in the band is no zombie: its values stay.
  RoleControl* s = Survivor(1000, {4, 2});
  // Read after night has fallen, so the switch back to day is the change that must pass the
  // survivor by while the zombie's bite drops from 8 to 5.
  const float att = s->GongJiLi;
  game::ActionCallBack::DayAndNightAction(DayAndNightState::Day);
  EXPECT_FLOAT_EQ(s->GongJiLi, att);
  EXPECT_FLOAT_EQ(a->GongJiLi, 5);
}

TEST_F(LevelRoles, TheEndlessMultipliersRaiseHpAndBites) {
  // The multipliers are in place before the zombie is made. Its 90 HP become 90 * 1.5 = 135 and
  // its bite of 8 becomes 8 * 1.2 = 9.6.
  hero->ZombieAHPUp = 1.5f;
  hero->ZombieAttackUp = 1.2f;
  RoleControl* z = Zombie(5002, {8, 2});
  EXPECT_FLOAT_EQ(z->MaxHp, 135);
  EXPECT_FLOAT_EQ(z->GongJiLi, 9.6f);
}

TEST_F(LevelRoles, ASeenZombieChasesAndBitesAfterItsDelay) {
  RoleControl* s = Survivor(1008, {4, 2});
  // A top speed of 0 holds the survivor where it is, so the zombie has to cover the whole
  // distance.
  s->agent->maxSpeed = 0;
  RoleControl* z = Zombie(5002, {10, 2});  // beyond the survivor's sight
  EXPECT_EQ(z->roleState, RoleState::Idle);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(z->agent->maxSpeed, 0) << "nobody has seen it: it waits";
  // Sight is reported by hand because the zombie stands outside the survivor's circle. The target
  // is set within the call, while the change to Run is checked two frames later.
  z->EnemyVisualLookPlayer(s->gameObject(), true);
  EXPECT_EQ(z->GetTargetPos(), s->gameObject());
  StepFrames(2);
  EXPECT_EQ(z->roleState, RoleState::Run);
  EXPECT_EQ(Clip(z), "walk");
  const float full = s->HP;
  // Stepping single frames stops the loop on the frame the attack is first seen, which the bite's
  // delay is then measured from. The limit of 300 keeps a zombie that never arrives from hanging
  // the test.
  for (int i = 0; i < 300 && z->roleState != RoleState::Attack; ++i) StepFrames(1);
  ASSERT_EQ(z->roleState, RoleState::Attack);
  EXPECT_EQ(Clip(z), "attack");
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(s->HP, full) << "the bite lands 0.45 s after it starts";
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(s->HP, full - 8);
}

TEST_F(LevelRoles, DeathCancelsAPendingBite) {
  RoleControl* s = Survivor(1008, {4, 2});
  s->agent->maxSpeed = 0;
  RoleControl* z = Zombie(5002, {4.8f, 2});
  z->EnemyVisualLookPlayer(s->gameObject(), true);
  for (int i = 0; i < 120 && z->roleState != RoleState::Attack; ++i) StepFrames(1);
  ASSERT_EQ(z->roleState, RoleState::Attack);
  const float full = s->HP;
  // More than its 90 HP, so it dies with the bite still pending. The second stepped afterwards
  // runs well past the 0.45 s at which the bite would have landed.
  z->EnemyHit(nullptr, 1000);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(s->HP, full);
}

TEST_F(LevelRoles, OnlyTheCommonZombieReelsFromHits) {
  RoleControl* common = Zombie(5001, {8, 2}, "5001-0");
  RoleControl* strong = Zombie(5005, {10, 2});
  for (RoleControl* z : {common, strong}) {
    // An idle zombie's agent already has speed 0, so both are given 2 first. Only then does a 0
    // show that the hit stopped the common one, and a 2 that the strong one walks on.
    z->agent->maxSpeed = 2;
    z->EnemyHit(nullptr, 5);
  }
  EXPECT_EQ(common->roleState, RoleState::Hit);
  EXPECT_EQ(Clip(common), "js_hit");
  EXPECT_FLOAT_EQ(common->agent->maxSpeed, 0);
  EXPECT_NE(strong->roleState, RoleState::Hit);
  EXPECT_FLOAT_EQ(strong->agent->maxSpeed, 2);
  EXPECT_TRUE(common->hpGo->gameObject()->activeSelf());
  StepSeconds(0.4);
  EXPECT_EQ(common->roleState, RoleState::Idle);
}

TEST_F(LevelRoles, AKillCountsLeavesABloodMarkAndTheBodyGoesAfterItsFall) {
  RoleControl* z = Zombie(5002, {8, 2});
  // The body is destroyed during the test, so it is watched through a Ref, which turns false then.
  // The position is copied for the same reason: z must not be used after that.
  engine::Ref<engine::GameObject> body = z->gameObject();
  const engine::Vec2 at = z->transform().position();
  const int kills = hero->KillZombieNumber;
  z->EnemyHit(nullptr, 1000);
  EXPECT_EQ(hero->KillZombieNumber, kills + 1);
  EXPECT_EQ(z->roleState, RoleState::Die);
  // Struck again before time moves on, while the body still exists.
  z->EnemyHit(nullptr, 1000);
  EXPECT_EQ(hero->KillZombieNumber, kills + 1) << "a dead zombie is not killed twice";
  EXPECT_EQ(Clip(z), "die");
  StepSeconds(0.3);
  auto& marks = game::RoleManage::Inst->PoolGameObj["Role/Xue"];
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_LT(engine::Vec2::Distance(marks[0]->transform().position(), at), 0.01f);
  EXPECT_FLOAT_EQ(marks[0]->transform().localScale().x, 0.8f);
  EXPECT_EQ(marks[0]->parent(), hero->CurrentScene.get());
  EXPECT_TRUE(body);
  StepSeconds(0.8);
  EXPECT_FALSE(body) << "destroyed when its fall is over";
}

TEST_F(LevelRoles, AZombieWithoutADyingClipLeavesItsMarkBeforeItsBodyGoes) {
  RoleControl* z = Zombie(5002, {8, 2});
  std::string error;
  // The skeleton has walk and stand but no die clip, so there is no fall to wait for: the body is
  // gone at 0.3 s, when the one in the test above was still lying there.
  auto noFall = engine::SkeletonData::Parse(
      R"({"version": 1, "skeleton": true, "parts": [{"name": "body"}],
          "animations": {"walk": {"duration": 0.5}, "stand": {"duration": 1}}})",
      "Test/ZombieWithoutFall", error);
  ASSERT_TRUE(noFall) << error;
  z->bodyAnim->SetSkeletonData(noFall);
  engine::Ref<engine::GameObject> body = z->gameObject();
  const engine::Vec2 at = z->transform().position();
  z->EnemyHit(nullptr, 1000);
  StepSeconds(0.3);
  EXPECT_FALSE(body) << "gone with the mark";
  auto& marks = game::RoleManage::Inst->PoolGameObj["Role/Xue"];
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_TRUE(marks[0]->activeSelf());
  EXPECT_LT(engine::Vec2::Distance(marks[0]->transform().position(), at), 0.01f);
}

TEST_F(LevelRoles, AKillPaysTheSurvivorThatStruckItTruncated) {
  RoleControl* s = Survivor(1000, {4, 2});
  RoleControl* z = Zombie(5002, {8, 2});
  // The row is changed in a copy, so the one the zombie pointed at keeps its value for others.
  game::ZombieData worth = *z->DataZombieInfo;
  worth.DieAddExpend = 2.9f;
  z->DataZombieInfo = &worth;
  // Naming the survivor as the striker is what earns it the pay. 2.9 is cut to 2, where rounding
  // would give 3.
  z->EnemyHit(s, 1000);
  EXPECT_FLOAT_EQ(s->CurrentExpend, 2);

  // At its cap the survivor takes nothing itself.
  s->Level = s->DataInfo->LvUp;
  RoleControl* z2 = Zombie(5002, {9, 2});
  z2->EnemyHit(s, 1000);
  EXPECT_FLOAT_EQ(s->CurrentExpend, 2);
}

}  // namespace
}  // namespace dusk::test
