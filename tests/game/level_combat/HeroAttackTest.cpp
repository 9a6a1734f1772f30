// SPDX-License-Identifier: MIT
// The hero's melee attacker: the plain blow and the sweep.
#include <gtest/gtest.h>

#include "HeroFightFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/TweenAnimation.h"

namespace dusk::test {
namespace {

using game::RoleControl;

// Calls the hero's attacker directly and steps time to see when it is armed, whom it hits and when
// it disarms. A plain blow is armed after a delay and stays armed until it lands on one target,
// while a sweep is armed at once, hits each zombie on its fan once and disarms when the swing
// ends. The hero is held first in each test, so that only the test's own calls start an attack.
TEST_F(HeroFight, ABlowWithNobodyInReachStaysArmedAndHitsTheFirstZombieToComeOnce) {
  Enter(10001);
  HoldHero();
  game::HeroAttackCtr* hand = hero->HandPoint.get();
  const engine::Vec2 at = Hand();
  RoleControl* far = Zombie(5002, {at.x + 4, at.y});
  // The interval of 0.8 puts the arming at 0.2 seconds, so 0.15 is still too early.
  hand->SetAttackGongJiLi(30, 0.8f, false);
  StepSeconds(0.15);
  EXPECT_FALSE(hand->IsAttack) << "a blow arms a quarter of the interval later";
  StepSeconds(1.5);
  EXPECT_TRUE(hand->IsAttack) << "nobody in reach: still armed long after the swing";
  EXPECT_FLOAT_EQ(far->HP, far->MaxHp);

  RoleControl* nearer = Zombie(5002, {at.x + 0.6f, at.y - 0.3f});
  RoleControl* near = Zombie(5002, {at.x + 1.2f, at.y - 0.3f});
  StepSeconds(1);
  EXPECT_FLOAT_EQ(nearer->HP, nearer->MaxHp - 30) << "the nearest one takes the blow";
  EXPECT_FLOAT_EQ(near->HP, near->MaxHp) << "one blow, one zombie";
  EXPECT_FALSE(hand->IsAttack);
  EXPECT_EQ(hand->TargetTrasn, nearer->gameObject());
}

TEST_F(HeroFight, ABlowIsNotSpentOnAZombieThatHasJustFallen) {
  Enter(10003);
  HoldHero();
  const engine::Vec2 at = Hand();
  RoleControl* fallen = Zombie(5002, {at.x + 0.4f, at.y - 0.3f});
  RoleControl* next = Zombie(5002, {at.x + 1.2f, at.y - 0.3f});
  // A quarter of an interval of zero is no delay, so the blow is armed by the next frame.
  hero->HandPoint->SetAttackGongJiLi(30, 0, false);
  StepFrames(1);
  ASSERT_TRUE(hero->HandPoint->IsAttack);
  fallen->EnemyHit(nullptr, 1e6f);  // its body collider goes in its own next step
  StepFrames(1);
  // The fallen zombie is still the nearer one, at 0.4 against 1.2, yet the blow goes to the next.
  EXPECT_FLOAT_EQ(next->HP, next->MaxHp - 30);
}

// Hero 10002's sweep: three zombies in its fan, each hit once however long they stay on the line.
TEST_F(HeroFight, ASweepAcrossThreeZombiesHitsEachOfThemOnce) {
  Enter(10002);
  HoldHero();
  game::HeroAttackCtr* hand = hero->HandPoint.get();
  const engine::Vec2 at = Hand();
  // The swing turns from 70 degrees above the hand's +x axis to 70 below it: the three stand on
  // that fan (their bodies are a unit tall, from their feet up).
  RoleControl* up = Zombie(5002, {at.x + 0.5f, at.y + 0.5f});
  RoleControl* ahead = Zombie(5002, {at.x + 1.1f, at.y - 0.5f});
  RoleControl* down = Zombie(5002, {at.x + 0.45f, at.y - 1.45f});
  RoleControl* behind = Zombie(5002, {at.x - 1.1f, at.y - 0.5f});
  hand->SetAttackGongJiLi(25, 0.8f, true);
  EXPECT_TRUE(hand->IsAttack) << "a sweep is armed at once";
  ASSERT_NE(hand->collider2D, nullptr);
  EXPECT_TRUE(hand->collider2D->enabled());
  // Half of the 0.8 second swing; the further 0.5 seconds lead past its end.
  StepSeconds(0.4);
  EXPECT_TRUE(hand->IsAttack);
  StepSeconds(0.5);
  EXPECT_FALSE(hand->IsAttack) << "disarmed when the swing is over";
  EXPECT_FALSE(hand->collider2D->enabled());
  for (RoleControl* z : {up, ahead, down}) EXPECT_FLOAT_EQ(z->HP, z->MaxHp - 25);
  EXPECT_FLOAT_EQ(behind->HP, behind->MaxHp);
  // The list holds those already hit, which keeps a zombie that stays on the line from being hit
  // twice. It is emptied by the next sweep.
  EXPECT_EQ(hand->AttackList.size(), 3u);

  hand->SetAttackGongJiLi(25, 0.8f, true);
  EXPECT_TRUE(hand->AttackList.empty()) << "each sweep starts afresh";
  StepSeconds(1);
  for (RoleControl* z : {up, ahead, down}) EXPECT_FLOAT_EQ(z->HP, z->MaxHp - 50);
}

TEST_F(HeroFight, ASweepKeepsTheLengthOfItsFirstInterval) {
  Enter(10002);
  HoldHero();
  game::HeroAttackCtr* hand = hero->HandPoint.get();
  hand->SetAttackGongJiLi(10, 0.8f, true);
  ASSERT_NE(hand->anim, nullptr);
  EXPECT_FLOAT_EQ(hand->anim->duration, 0.8f);
  StepSeconds(1);
  hand->SetAttackGongJiLi(10, 0.3f, true);
  // The second call asks for 0.3, but the animation made by the first call keeps its 0.8. The
  // swing is therefore still running after 0.6 seconds and over after 0.9.
  EXPECT_FLOAT_EQ(hand->anim->duration, 0.8f);
  StepSeconds(0.6);
  EXPECT_TRUE(hand->IsAttack) << "still sweeping after 0.6 s";
  StepSeconds(0.3);
  EXPECT_FALSE(hand->IsAttack);
}

TEST_F(HeroFight, ACancelledAttackStopsItsTestButAPendingBlowStillArms) {
  Enter(10001);
  HoldHero();
  game::HeroAttackCtr* hand = hero->HandPoint.get();
  // An interval of 2 arms the blow after 0.5 seconds, so the reset below comes before the arming
  // and the 0.6 second wait reaches past it.
  hand->SetAttackGongJiLi(10, 2, false);
  hand->ResetAnim();
  EXPECT_FALSE(hand->IsAttack);
  StepSeconds(0.6);
  EXPECT_TRUE(hand->IsAttack) << "the arming call was not cancelled";
  hand->ResetAnim();
  EXPECT_FALSE(hand->IsAttack);
}

}  // namespace
}  // namespace dusk::test
