// SPDX-License-Identifier: MIT
// The hero's fight: sight and target, each hero's manner of attack, the gun and the band's
// ammunition, hits and the stun, death and revive, the attack type switch and the healing skill.
#include <gtest/gtest.h>

#include <string>

#include "HeroFightFixture.h"
#include "level/roles/UIGameEnd.h"
#include "level/player/WeaponAttack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"

namespace dusk::test {
namespace {

using game::RoleControl;
using game::RoleState;

TEST_F(HeroFight, TheHeroWalksToTheNearestZombieInSightAndPicksTheNextWhenItLeaves) {
  Enter(10001);
  const engine::Vec2 at = HeroAt();
  RoleControl* far = Zombie(5002, {at.x + 6, at.y});
  RoleControl* near = Zombie(5002, {at.x + 4, at.y - 0.4f});
  StepFrames(3);
  ASSERT_EQ(hero->roleLookedGoList.size(), 2u);
  EXPECT_EQ(hero->TargetPos, near->gameObject());
  EXPECT_FALSE(near->roleLookedGoList.empty()) << "the zombie is told that the hero sees it";

  Put(near->gameObject(), {at.x + 40, at.y});  // out of sight
  StepFrames(3);
  EXPECT_EQ(hero->roleLookedGoList.size(), 1u);
  EXPECT_TRUE(near->roleLookedGoList.empty());
  EXPECT_EQ(hero->TargetPos, far->gameObject());
}

// Each hero strikes the zombie in reach in its own manner.
struct Manner {
  int hero;
  bool sweep;         // the melee attacker sweeps (10002) or strikes plain blows
  bool weaponSwings;  // the held weapon swings (10005) instead of the melee attacker
  bool attackEffect;  // the attack effect flashes
};

class EachHero : public HeroFight, public ::testing::WithParamInterface<Manner> {};

// Runs once for each Manner row. After two frames it looks at how the attack begins, then at the
// end of the flash, and last at whether the zombie lost HP.
TEST_P(EachHero, FightsAZombieInReachInItsOwnManner) {
  const Manner m = GetParam();
  Enter(m.hero);
  const engine::Vec2 at = HeroAt();
  RoleControl* zombie = Zombie(5002, {at.x + 1, at.y});
  // A bite would stun the hero, and a stun cancels the blow in hand, so the zombie's timer is set
  // far beyond the test's length.
  zombie->attackTimer = 1e9f;  // it does not bite back
  StepFrames(2);
  EXPECT_EQ(hero->roleState, RoleState::Attack);
  EXPECT_EQ(HeroClip(), "attack");
  // The timer's sign is folded to 1 or 0 to compare it with the row. Four heroes already have
  // their interval running two frames into the attack, while 10005 still shows 0 because its swing
  // has not ended.
  EXPECT_FLOAT_EQ(hero->attackTimer > 0 ? 1.f : 0.f, m.weaponSwings ? 0.f : 1.f)
      << "the gun hero's interval counts from the end of its swing";
  EXPECT_EQ(hero->HandPoint->IsPlayAttackAnim, m.sweep);
  // Only rows that expect the flash are checked; for 10004 and 10005 the test says nothing about
  // this effect.
  if (m.attackEffect) {
    EXPECT_TRUE(hero->NightEffect->activeSelf());
  }
  // The lookup gives null when there is no such child, which is the expected result for the four
  // heroes whose held weapon does not swing.
  auto* weapon = hero->Body()->FindPath("HandPoint/HumanWeaponPoint/289");
  EXPECT_EQ(weapon != nullptr, m.weaponSwings);
  StepSeconds(0.55);
  if (m.attackEffect) {
    EXPECT_FALSE(hero->NightEffect->activeSelf()) << "the flash is over";
  }
  // With the steps above this makes a little over two seconds, in which the first blow or swing
  // must land. Only some loss of HP is required, since the amount is not part of the row.
  StepSeconds(1.5);
  EXPECT_LT(zombie->HP, zombie->MaxHp) << m.hero;
}

// The last argument names each instance by its hero id, so a failure reads as 10002 and not as
// index 1. GoogleTest needs these names to be unique, so a second row for the same hero would need
// another naming.
INSTANTIATE_TEST_SUITE_P(Heroes, EachHero,
                         ::testing::Values(Manner{10001, false, false, true},
                                           Manner{10002, true, false, true},
                                           Manner{10003, false, false, true},
                                           Manner{10004, false, false, false},
                                           Manner{10005, false, true, false}),
                         [](const auto& info) { return std::to_string(info.param.hero); });

// The order in which the reach test returns colliders is not fixed here. The zombies stand on
// opposite sides, so whichever comes first, the facing has to agree with it.
TEST_F(HeroFight, WithSeveralZombiesInReachTheHeroAimsAtTheFirstTheReachTestReturns) {
  Enter(10003);
  const engine::Vec2 at = HeroAt();
  Zombie(5002, {at.x - 1.2f, at.y});
  Zombie(5002, {at.x + 0.5f, at.y});
  StepFrames(2);
  // Must be an ASSERT: front() on an empty list is undefined.
  ASSERT_FALSE(hero->colliders.empty());
  const float aimX = hero->colliders.front()->transform().position().x;
  // A yaw of 180 turns the figure to the right, so the figure faces left when it is not turned.
  const bool facesRight = hero->Body()->transform().localEulerAngles().y == 180;
  EXPECT_EQ(facesRight, aimX > at.x);
}

TEST_F(HeroFight, TheGunHeroShootsTheBandsAmmunitionWhileWalkingAndStopsAtZero) {
  Enter(10005);
  // In ranged mode the interval and the damage come from the skill fields of the hero's data row,
  // and the range becomes 10. The zombie placed 5 units away is therefore within shot but well
  // outside the melee range of 1.5.
  hero->CheckAttackType(false);
  EXPECT_FLOAT_EQ(hero->palyerAttackRange, 10);
  EXPECT_FLOAT_EQ(hero->playerAttackSpeed, hero->MyHeroDataInfo->JiNengCD);
  EXPECT_FLOAT_EQ(hero->GongJiLi, hero->MyHeroDataInfo->JiNengXiaoGuo);
  const engine::Vec2 at = HeroAt();
  RoleControl* zombie = Zombie(5005, {at.x + 5, at.y});
  zombie->attackTimer = 1e9f;
  // The argument is a signed change and not a new total: with 20 rounds held it is 3 - 20 = -17,
  // which leaves 3. The test thus starts from three rounds whatever the level hands out.
  hero->BulletReDuce(3 - hero->CurrentDanYaoNumber);
  // Has to be long enough for three shots at the skill's interval; a longer interval in the data
  // would need more time here.
  StepSeconds(3);
  EXPECT_EQ(hero->CurrentDanYaoNumber, 0);
  EXPECT_EQ(hud->GetCurrentDanYaoNumber(), 0);
  EXPECT_FLOAT_EQ(zombie->HP, zombie->MaxHp - 3 * hero->GongJiLi) << "three shots, three hits";
  EXPECT_NE(hero->roleState, RoleState::Attack) << "a shot leaves the gun hero standing";
  StepSeconds(2);
  EXPECT_FLOAT_EQ(zombie->HP, zombie->MaxHp - 3 * hero->GongJiLi) << "no ammunition, no shot";

  hero->AddDaoJuShow(12, engine::Vec3{at.x, at.y, 0});  // ammunition: it fires at once
  StepFrames(2);
  // One shot goes off within the two frames, so 9 left from an empty start means that the item
  // gave ten rounds.
  EXPECT_EQ(hero->CurrentDanYaoNumber, 9);
}

TEST_F(HeroFight, TheAttackTypeSwitchChangesOnlyTheGunHeroAndPassesOnToTheBand) {
  Enter(10005);
  // Read before the first switch, because the ranged mode overwrites it; switching back must bring
  // this very value back.
  const float interval = hero->playerAttackSpeed;
  RoleControl* soldier = Member(1024, HeroAt());
  hero->CheckAttackType(false);
  EXPECT_FALSE(soldier->CurrentIsJinZhan);
  EXPECT_FALSE(hero->Body()->FindPath("HandPoint/HumanWeaponPoint")->activeSelf());
  hero->CheckAttackType(true);
  EXPECT_TRUE(soldier->CurrentIsJinZhan);
  EXPECT_FLOAT_EQ(hero->palyerAttackRange, 1.5f);
  EXPECT_FLOAT_EQ(hero->playerAttackSpeed, interval) << "the interval of the level start";

  // Without a gun in the ranged holder the gun hero stays a melee fighter.
  engine::GameObject* holder = hero->Body()->FindPath("HandPoint/HumanYuanChengWeaponPoint");
  // Taking the gun out leaves the holder empty. The switch to ranged must then keep 1.5 and the
  // old interval instead of taking 10 and the skill's values.
  holder->GetChild(0)->SetParent(nullptr);
  hero->CheckAttackType(false);
  EXPECT_FLOAT_EQ(hero->palyerAttackRange, 1.5f);
  EXPECT_FLOAT_EQ(hero->playerAttackSpeed, interval);
}

TEST_F(HeroFight, TheBunnyAimsHerSweepAndStraightensHerCarrotWhileWalking) {
  Enter(10002);
  const engine::Vec2 at = HeroAt();
  // The zombie stands 1 across and 0.8 up, about 39 degrees above the level line from the hero's
  // position. Straight beside the hero, the holder might need no turn and the check would prove
  // nothing.
  RoleControl* zombie = Zombie(5002, {at.x + 1, at.y + 0.8f});
  zombie->attackTimer = 1e9f;
  StepFrames(2);
  engine::GameObject* holder = hero->Body()->FindPath("HandPoint/HumanWeaponPoint");
  EXPECT_NE(holder->transform().localEulerAngles(), (engine::Vec3{0, 0, 0})) << "turned to aim";
  // With the zombie out of sight there is nothing left to fight, so the walk ordered below can
  // bring the hero to Run, the state in which the holder has to be straight again.
  Put(zombie->gameObject(), {at.x + 40, at.y});
  StepSeconds(0.6);  // the swing is over
  hero->WalkTo({at.x - 5, at.y});
  StepFrames(3);
  ASSERT_EQ(hero->roleState, RoleState::Run);
  EXPECT_EQ(holder->transform().localEulerAngles(), (engine::Vec3{0, 0, 0}));
}

TEST_F(HeroFight, OtherHeroesKeepTheirMeleeWhateverTheSwitch) {
  Enter(10001);
  const float range = hero->palyerAttackRange;
  const float interval = hero->playerAttackSpeed;
  hero->CheckAttackType(false);
  // The flag itself does change; only the range and the interval stay as they were.
  EXPECT_FALSE(hero->GetCurrentIsJinZhan());
  EXPECT_FLOAT_EQ(hero->palyerAttackRange, range);
  EXPECT_FLOAT_EQ(hero->playerAttackSpeed, interval);
}

TEST_F(HeroFight, AHitStunsForOneSecondAndHitsInThatSecondOrFromHungerOnlyTakeHp) {
  Enter(10001);
  HoldHero();
  const float full = hero->CurrentHp;
  // The second argument marks damage from hunger: HP goes down, but neither the flag nor the state
  // of a stun is set.
  hero->PlayerHit(10, true);
  EXPECT_FLOAT_EQ(hero->CurrentHp, full - 10);
  EXPECT_FALSE(hero->PlayerIsHit) << "hunger never stuns";
  EXPECT_NE(hero->roleState, RoleState::Hit);

  // With nobody in reach the armed blow stays pending, which gives the stun below something to
  // cancel.
  hero->HandPoint->SetAttackGongJiLi(10, 0, false);
  StepFrames(1);
  ASSERT_TRUE(hero->HandPoint->IsAttack) << "armed, nobody in reach";
  hero->PlayerHit(10, false);
  EXPECT_TRUE(hero->PlayerIsHit);
  EXPECT_EQ(hero->roleState, RoleState::Hit);
  EXPECT_EQ(HeroClip(), "hit");
  EXPECT_FALSE(hero->HandPoint->IsAttack) << "the stun cancels the blow in hand";
  StepSeconds(0.5);
  // The track entry is kept and not the clip's name, because a replayed stun would also be called
  // "hit".
  const auto clip = hero->BodyAnim()->GetCurrent(0);
  hero->PlayerHit(10, false);
  // Three hits of 10 have counted by now: hunger, the stunning one and the one inside the stun.
  EXPECT_FLOAT_EQ(hero->CurrentHp, full - 30);
  EXPECT_EQ(hero->BodyAnim()->GetCurrent(0), clip) << "no second stun within the second";
  // This is 1.05 s after the stunning hit but only 0.55 s after the later one. If the later hit
  // had restarted the second, the hero would still be stunned.
  StepSeconds(0.55);
  EXPECT_FALSE(hero->PlayerIsHit) << "one second after the first hit";
  EXPECT_EQ(hero->roleState, RoleState::Idle);
}

class HeroDeath : public HeroFight, public ::testing::WithParamInterface<int> {};

TEST_P(HeroDeath, IsReportedOnceFreezesTheLevelAndAReviveRestoresTheHero) {
  Enter(GetParam());
  HoldHero();
  const float full = hero->MaxHP;
  // The damage exceeds full HP by 50, and HP must stop at 0 and not go below it.
  hero->PlayerHit(full + 50, false);
  EXPECT_FLOAT_EQ(hero->CurrentHp, 0);
  EXPECT_EQ(hero->roleState, RoleState::Die);
  // The clip is looked up by name, and hero 10004's is spelt "dle", so the spelling has to stay in
  // step with its animation data.
  EXPECT_EQ(HeroClip(), GetParam() == 10004 ? "dle" : "die");
  hero->PlayerHit(10, false);
  EXPECT_EQ(HeroClip(), GetParam() == 10004 ? "dle" : "die") << "death is reported once";
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the fall is over: the level stands still";
  auto* shown = dynamic_cast<game::UIGameEnd*>(stack().Top());
  ASSERT_NE(shown, nullptr) << "the level end's defeat screen is shown";
  EXPECT_EQ(stack().Count(), 1u);
  EXPECT_FALSE(shown->GameState);
  EXPECT_TRUE(shown->GameFailGo->activeSelf());
  PressKey(engine::KeyCode::P);  // the pause key resumes only a pause
  StepFrames(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);

  // The test takes the screen off and starts time again itself, so the checks below show what
  // FuHuo alone restores: full HP, the Idle state and the standing clip.
  stack().Pop();
  engine::Time::SetTimeScale(1);
  hero->FuHuo();
  EXPECT_FLOAT_EQ(hero->CurrentHp, full);
  EXPECT_EQ(hero->roleState, RoleState::Idle);
  EXPECT_EQ(HeroClip(), "stand");
  StepFrames(2);
  hero->PlayerHit(10, false);
  EXPECT_EQ(hero->roleState, RoleState::Hit) << "alive again";
}

// These two heroes cover both names of the death clip.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroDeath, ::testing::Values(10001, 10004));

TEST_F(HeroFight, AFallingHeroIsNotHealedAndABiteDuringTheFallDoesNotStandItUp) {
  Enter(10004);
  HoldHero();
  RoleControl* member = Member(1000, HeroAt());
  hero->PlayerHit(hero->MaxHP, false);
  ASSERT_EQ(hero->roleState, RoleState::Die);
  hero->AddDaoJuShow(10, engine::Vec3{0, 0, 0});  // a healing item from a band member's talent
  // The counter runs upwards, so a huge value makes the heal due in the next frame. Neither it nor
  // the item may lift the fallen hero above 0.
  hero->JiNengCD = 1e6f;                          // and the healing skill due
  StepFrames(1);
  EXPECT_FLOAT_EQ(hero->CurrentHp, 0);
  // A hit normally sets the Hit state, and the end of a stun leads to Idle. On a falling hero that
  // would break off the fall, which the defeat screen waits for.
  hero->PlayerHit(1, false);
  EXPECT_EQ(hero->roleState, RoleState::Die);
  EXPECT_EQ(HeroClip(), "dle");
  StepSeconds(1.5);
  EXPECT_NE(dynamic_cast<game::UIGameEnd*>(stack().Top()), nullptr) << "the level still ends";
  EXPECT_FLOAT_EQ(member->HP, member->MaxHp) << "the band was healed";
}

TEST_F(HeroFight, TheHealerHealsTheBandEveryPeriodWithTheEffectOfDayOrNight) {
  Enter(10004);
  HoldHero();
  RoleControl* member = Member(1000, HeroAt());
  const float period = hero->MyHeroDataInfo->JiNengCD;
  const float percent = hero->MyHeroDataInfo->JiNengXiaoGuo;
  // Both losses carry the hunger flag, so nobody is stunned. They must be larger than one heal, or
  // the cap at full HP would spoil the exact sums below.
  hero->PlayerHit(100, true);
  member->NpcHit(50, true);
  const float heroHp = hero->CurrentHp;
  const float memberHp = member->HP;
  // The hero's JiNengCD is the running counter, while the field of the same name in its data row
  // is the period. From 0, the first check falls 0.2 s before the period ends and the second 0.1 s
  // after it.
  hero->JiNengCD = 0;
  StepSeconds(period - 0.2);
  EXPECT_FLOAT_EQ(hero->CurrentHp, heroHp);
  StepSeconds(0.3);
  // The heal is a share of each one's own maximum: at 5 percent, a maximum of 400 gives 20 HP.
  EXPECT_FLOAT_EQ(hero->CurrentHp, heroHp + hero->MaxHP * percent / 100);
  EXPECT_FLOAT_EQ(member->HP, memberHp + member->MaxHp * percent / 100);
  EXPECT_TRUE(hero->DayEffect->activeSelf());
  EXPECT_FALSE(hero->NightEffect->activeSelf());
  StepSeconds(1.1);
  EXPECT_FALSE(hero->DayEffect->activeSelf());

  hud->DayState = game::DayAndNightState::Night;
  // Called directly, so the night effect can be checked without waiting for another period.
  hero->JiNengXiao();
  EXPECT_TRUE(hero->NightEffect->activeSelf());
}

TEST_F(HeroFight, TheLampHeroLightsItsLampAtNight) {
  Enter(10001);
  // DayEffect serves each hero differently: for 10001 it is the lamp lit at night, for 10003 the
  // running effect and for 10004 the heal by day.
  EXPECT_FALSE(hero->DayEffect->activeSelf());
  hud->TimeCtr = 0;  // night falls
  StepFrames(1);
  ASSERT_EQ(hud->DayState, game::DayAndNightState::Night);
  EXPECT_TRUE(hero->DayEffect->activeSelf());
}

TEST_F(HeroFight, TheKnightsRunningEffectShowsOnlyWhileItRuns) {
  Enter(10003);
  EXPECT_FALSE(hero->DayEffect->activeSelf());
  hero->WalkTo({HeroAt().x + 6, HeroAt().y});
  StepFrames(3);
  EXPECT_EQ(hero->roleState, RoleState::Run);
  EXPECT_TRUE(hero->DayEffect->activeSelf());
  // The walk of 6 units has to be over within these three seconds, or the hero would still be in
  // Run.
  StepSeconds(3);
  EXPECT_EQ(hero->roleState, RoleState::Idle);
  EXPECT_FALSE(hero->DayEffect->activeSelf());
}

}  // namespace
}  // namespace dusk::test
