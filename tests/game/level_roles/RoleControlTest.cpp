// SPDX-License-Identifier: MIT
// Survivors in a level: joining, hits and hunger, following, gathering, target choice, death
// and the rise as a zombie.
#include <gtest/gtest.h>

#include "LevelRolesFixture.h"
#include "level/player/WeaponAttack.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace dusk::test {
namespace {

using game::RoleControl;
using game::RoleState;

// Sight is a circle collider on a child object, and its radius changes with the role's standing: 1
// while waiting, 5 in the band, 12 once risen as a zombie.
float VisionRadius(const RoleControl* role) {
  return role->vfGo->GetComponent<engine::CircleCollider2D>()->radius;
}

class WithSquad : public LevelRoles {
 protected:
  // The fixture's SetUp saves these ids before it enters the level, so the squad is made along
  // with the level and not by the test.
  std::vector<int> SquadIds() const override { return {1008, 1019, 1024}; }
};

TEST_F(WithSquad, IsMadeAtLevelStartAndFollowsTheHero) {
  ASSERT_EQ(hero->friendList.size(), 3u);
  // The count includes the hero: three members and the hero make 4.
  EXPECT_EQ(hero->CurrentPeopleNumber, 4);
  for (auto& member : hero->friendList) {
    EXPECT_TRUE(member->isEnable) << member->RoleJueSeID << " joined on meeting the hero";
    EXPECT_LT(engine::Vec2::Distance(member->transform().position(), HeroAt()), 2.f);
  }
  // The hero walks off; the band follows.
  hero->WalkTo({HeroAt().x + 12, HeroAt().y});
  // At 4 units a second the hero needs 3 seconds for the 12 units; the rest is for the band to
  // close up.
  StepSeconds(6);
  for (auto& member : hero->friendList)
    EXPECT_LT(engine::Vec2::Distance(member->transform().position(), HeroAt()), 3.5f)
        << member->RoleJueSeID;
}

class WithBandOfSix : public LevelRoles {
 protected:
  std::vector<int> SquadIds() const override { return {1000, 1001, 1002, 1004, 1006, 1008}; }

  /// The least distance between two of the band, or between one of them and the hero.
  float Closest() {
    std::vector<engine::Vec2> at{HeroAt()};
    for (auto& member : hero->friendList) at.push_back(member->transform().position());
    float least = 1e9f;
    for (std::size_t i = 0; i < at.size(); ++i)
      for (std::size_t j = i + 1; j < at.size(); ++j)
        least = std::min(least, engine::Vec2::Distance(at[i], at[j]));
    return least;
  }
};

// A band member's body is 0.5 wide (0.34 deep): standing 0.75 apart leaves half a body between
// two; walking, no two bodies overlap.
constexpr float kApart = 0.75f;
constexpr float kBody = 0.45f;  // bodies this close touch (the physics keeps them from overlapping)
TEST_F(WithBandOfSix, StandsInALooseRingAndWalksBehindTheHeroWithoutPilingUp) {
  ASSERT_EQ(hero->friendList.size(), 6u);
  // A quiet road: nothing comes out of the map's boxes and points to fight.
  for (const char* quiet : {"SpawnBoxes", "RefreshPoints"})
    hero->CurrentScene->FindPath(quiet)->SetActive(false);
  StepSeconds(3);  // they came onto the hero with the map: each walks to its place
  EXPECT_GE(Closest(), kApart);
  for (auto& member : hero->friendList)
    EXPECT_LT(engine::Vec2::Distance(member->transform().position(), HeroAt()), 2.7f);
  hero->WalkTo({HeroAt().x + 12, HeroAt().y});
  float walking = 1e9f;
  for (int frame = 0; frame < 150; ++frame) {
    StepFrames(1);
    if (frame > 60) walking = std::min(walking, Closest());
  }
  EXPECT_GE(walking, 0.34f) << "walking, no body overlaps another";
  for (auto& member : hero->friendList)
    EXPECT_LT(member->transform().position().x, HeroAt().x) << "behind the hero";
  // The hero has stopped. Members that caught up stand where they stopped (within 3 units of
  // the hero a member stays put), the others take the free places: no two bodies overlap.
  StepSeconds(4);
  EXPECT_GE(Closest(), kBody);
}

TEST_F(LevelRoles, AWaitingSurvivorJoinsOnMeetingTheHeroAndWidensItsSight) {
  RoleControl* waiting = Survivor(1000, OnRoad(6), false);
  EXPECT_FALSE(waiting->isEnable);
  EXPECT_FLOAT_EQ(VisionRadius(waiting), 1);
  ASSERT_TRUE(waiting->Help && waiting->Help->activeSelf());

  Put(waiting->gameObject(), HeroAt());
  StepFrames(3);
  EXPECT_TRUE(waiting->isEnable);
  EXPECT_FLOAT_EQ(VisionRadius(waiting), 5);
  EXPECT_FALSE(waiting->Help->activeSelf());
  EXPECT_EQ(waiting->GetTargetPos(), hero->gameObject());
  EXPECT_EQ(hero->friendList.size(), 1u);
  EXPECT_EQ(hero->CurrentPeopleNumber, 2);
}

// A role outside the band reacts to nothing but the hero in sight, so its sight circle touches
// only the hero's layer; a band member's touches every layer.
TEST_F(LevelRoles, SightOutsideTheBandTouchesOnlyTheHerosLayer) {
  auto mask = [](RoleControl* r) {
    return r->vfGo->GetComponent<engine::CircleCollider2D>()->contactMask.value;
  };
  const unsigned player = engine::LayerMask::GetMask({game::CommonText::Player});
  RoleControl* waiting = Survivor(1000, OnRoad(6), false);
  RoleControl* zombie = Zombie(5002, {-8, 2});
  EXPECT_EQ(mask(waiting), player);
  EXPECT_EQ(mask(zombie), player);
  Put(waiting->gameObject(), HeroAt());
  StepFrames(3);
  ASSERT_TRUE(waiting->isEnable);
  EXPECT_EQ(mask(waiting), ~0u);
}

TEST_F(LevelRoles, HitsHungerAndTheOneSecondHitWindow) {
  RoleControl* a = Survivor(1008, Start());  // 180 HP
  StepFrames(2);
  // Hunger takes HP without a reaction.
  a->NpcHit(30, true);
  // HP runs 180 - 30 = 150 here, then 140 and 130 after the two bites below.
  EXPECT_FLOAT_EQ(a->HP, 150);
  EXPECT_NE(a->roleState, RoleState::Hit);
  EXPECT_FALSE(a->PlayerIsHit);

  // Two bites half a second apart: both hurt, only the first stops the role and plays "hit".
  a->NpcHit(10, false);
  EXPECT_EQ(a->roleState, RoleState::Hit);
  EXPECT_EQ(Clip(a), "hit");
  // The reaction holds the role in place by taking its speed away.
  EXPECT_FLOAT_EQ(a->agent->maxSpeed, 0);
  // Long enough for the "hit" clip to end, yet still inside the one-second window that the first
  // bite opened.
  StepSeconds(0.5);
  ASSERT_NE(a->roleState, RoleState::Hit) << "the reaction is over after its clip";
  a->NpcHit(10, false);
  EXPECT_FLOAT_EQ(a->HP, 130);
  EXPECT_NE(a->roleState, RoleState::Hit);
  // Now 1.1 seconds after the first bite but only 0.6 after the second. The flag being clear shows
  // that the second bite did not start the window again.
  StepSeconds(0.6);
  EXPECT_FALSE(a->PlayerIsHit);

  // Damage equal to what is left kills.
  a->NpcHit(a->HP, true);
  // The blow takes HP from 130 to exactly 0, so zero already counts as dead.
  EXPECT_EQ(a->roleState, RoleState::Die);
  a->NpcHit(10, false);
  EXPECT_LE(a->HP, 0);
  EXPECT_EQ(a->roleState, RoleState::Die) << "a dead role takes no more hits";
}

TEST_F(LevelRoles, ABandMemberFarFromTheHeroWalksBackOnTheNextTickButNotWhenNear) {
  RoleControl* far = Survivor(1000, {HeroAt().x + 4.5f, HeroAt().y});
  RoleControl* near = Survivor(1001, {HeroAt().x + 2.5f, HeroAt().y});
  StepSeconds(1.5);  // both arrive or stand; then the hero stays put
  for (RoleControl* r : {far, near}) {
    // Stops both and sets their timers 0.1 short of the one-second tick. The 0.15 seconds below
    // then cross that tick once, and a speed above 0 can only have come from it.
    r->agent->maxSpeed = 0;
    r->XunLuTimeLerp = 0.9f;
  }
  // Both may have walked during the wait, so they are put back on either side of the 3-unit limit:
  // 4.5 and 2.5.
  Put(far->gameObject(), {HeroAt().x + 4.5f, HeroAt().y});
  Put(near->gameObject(), {HeroAt().x + 2.5f, HeroAt().y});
  StepSeconds(0.15);
  EXPECT_GT(far->agent->maxSpeed, 0) << "more than 3 units away: back to the hero";
  EXPECT_FLOAT_EQ(near->agent->maxSpeed, 0) << "within 3 units it stays";
}

TEST_F(LevelRoles, TheNearestSeenZombieIsTheTargetAndTheLaterOfTwoEqualOnes) {
  RoleControl* a = Survivor(1000, Start());
  const engine::Vec2 me = a->transform().position();
  // No frame passes: the survivor's own sight has not met them.
  RoleControl* left = Zombie(5002, {me.x - 2, me.y});
  RoleControl* right = Zombie(5002, {me.x + 2, me.y});
  RoleControl* far = Zombie(5002, {me.x + 4, me.y});
  // Sightings are reported by hand, which fixes their order; the tie below depends on it.
  a->EnemyVisualLookPlayer(left->gameObject(), true);
  EXPECT_EQ(a->GetTargetPos(), left->gameObject());
  a->EnemyVisualLookPlayer(right->gameObject(), true);
  EXPECT_EQ(a->GetTargetPos(), right->gameObject()) << "equally near: the later one";
  Put(left->gameObject(), {me.x - 1, me.y});
  // Moving a zombie does not by itself change the choice; the next sighting does. The distances
  // are then 1, 2 and 4, so the left one wins although the newest is the far one.
  a->EnemyVisualLookPlayer(far->gameObject(), true);
  EXPECT_EQ(a->GetTargetPos(), left->gameObject());
}

TEST_F(LevelRoles, Role1021NeverListsOrStrikesButZombiesStillBiteHer) {
  RoleControl* bag = Survivor(1021, Start());
  EXPECT_EQ(bag->curWeaponData, nullptr);
  const engine::Vec2 me = bag->transform().position();
  RoleControl* zombie = Zombie(5002, {me.x + 3, me.y});
  // At 3 units the zombie is inside her sight circle of 5. Being seen is how it learns of her,
  // while her own list stays empty.
  StepFrames(3);
  EXPECT_TRUE(bag->roleLookedGoList.empty());
  ASSERT_FALSE(zombie->roleLookedGoList.empty()) << "she told the zombie that she sees it";
  EXPECT_EQ(zombie->GetTargetPos(), bag->gameObject());
  const float full = bag->HP;
  // Time for the zombie to walk the 3 units and bite.
  StepSeconds(4);
  EXPECT_LT(bag->HP, full);
  EXPECT_FLOAT_EQ(zombie->HP, zombie->MaxHp) << "she never strikes";
}

TEST_F(LevelRoles, GatheringStopsMeleeButAGunnerKeepsFiring) {
  RoleControl* melee = Survivor(1008, Start());
  RoleControl* gunner = Survivor(1024, {Start().x, Start().y + 0.5f});
  hero->CheckAttackType(false);  // the band fights at range: the soldier takes up his gun
  ASSERT_FALSE(gunner->CurrentIsJinZhan);
  // The call on the hero switched the whole band to range, so this member is set back to melee on
  // its own. Swapping the two calls would leave it at range.
  melee->CheckAttackType(true);
  hero->ChangeRoleJiHe(true);
  const engine::Vec2 me = melee->transform().position();
  RoleControl* zombie = Zombie(5002, {me.x + 1.2f, me.y});
  // Pinned 1.2 units from the melee fighter, so that a missing swing is due to the gather order
  // and not to distance.
  zombie->agent->maxSpeed = 0;
  const int bullets = hero->CurrentDanYaoNumber;
  StepSeconds(3);
  EXPECT_NE(melee->roleState, RoleState::Attack);
  EXPECT_FALSE(melee->JinZhanWeapon->isAttack) << "no swing while gathering";
  // Ammunition is counted on the hero, not on the gunner who fires it.
  EXPECT_LT(hero->CurrentDanYaoNumber, bullets) << "the gunner fires at what is in reach";
  EXPECT_EQ(melee->GetTargetPos(), hero->gameObject());
}

// A gunner in ranged mode and a band member under the gather order follow the hero once a second;
// beside it they stand, not walk on the spot, and walk again when the hero moves off.
TEST_F(LevelRoles, AGunnerAndAGathererStandOnceTheyHaveReachedTheHero) {
  RoleControl* gunner = Survivor(1024, {Start().x, Start().y + 0.5f});
  RoleControl* gatherer = Survivor(1008, {Start().x, Start().y - 0.5f});
  hero->CheckAttackType(false);
  // Gives the order to this one member, so the two roles follow for different reasons: one through
  // the order, the other through its ranged mode.
  gatherer->ChangeJiHeValue(true);
  ASSERT_FALSE(gunner->CurrentIsJinZhan);
  StepSeconds(4);
  for (RoleControl* r : {gunner, gatherer}) {
    EXPECT_FALSE(r->agent->isMoving()) << r->RoleJueSeID;
    EXPECT_EQ(r->roleState, RoleState::Idle) << r->RoleJueSeID;
    EXPECT_EQ(Clip(r), "stand") << r->RoleJueSeID;
  }
  hero->WalkTo({HeroAt().x + 8, HeroAt().y});
  // Each role must be moving, in the Run state and showing "walk" within one and the same frame.
  // Looking at every frame catches this even if the role has stopped again by the end.
  bool walked[2] = {false, false};
  for (int frame = 0; frame < 90; ++frame) {
    StepFrames(1);
    for (int i = 0; i < 2; ++i) {
      RoleControl* r = i == 0 ? gunner : gatherer;
      if (r->agent->isMoving() && r->roleState == RoleState::Run && Clip(r) == "walk")
        walked[i] = true;
    }
  }
  EXPECT_TRUE(walked[0]) << "the gunner walks after the hero";
  EXPECT_TRUE(walked[1]) << "the gatherer walks after the hero";
}

TEST_F(LevelRoles, AFallenSurvivorRisesWhereItFellAsACommonZombie) {
  RoleControl* a = Survivor(1000, Start());
  StepSeconds(1.5);
  const engine::Vec2 fell = a->transform().position();
  // At 6 units it is beyond the survivor's sight of 5, so the pair is linked only by the call
  // below.
  RoleControl* zombie = Zombie(5002, {fell.x + 6, fell.y});
  zombie->EnemyVisualLookPlayer(a->gameObject(), true);
  ASSERT_EQ(zombie->GetTargetPos(), a->gameObject());
  const std::size_t band = hero->friendList.size();

  // Far more than its HP, so one hit kills. What follows is checked before any frame passes: the
  // band and the zombies let go of it within the call itself.
  a->NpcHit(10000, false);
  EXPECT_EQ(a->roleState, RoleState::Die);
  EXPECT_EQ(hero->friendList.size(), band - 1) << "the band drops the dead";
  EXPECT_TRUE(zombie->roleLookedGoList.empty()) << "zombies drop the dead";
  EXPECT_EQ(zombie->GetTargetPos(), nullptr);
  EXPECT_EQ(Clip(a), "die");
  EXPECT_FALSE(a->capsuleCollider->enabled());

  // These waits bracket the two changes, counted from death: "die" gives way to "js_die_2" between
  // 2.4 and 2.6 seconds, and the tag turns from Npc to Enemy between 4.1 and 4.5.
  StepSeconds(2.4);
  EXPECT_EQ(Clip(a), "die");
  StepSeconds(0.2);
  EXPECT_EQ(Clip(a), "js_die_2");
  EXPECT_TRUE(a->gameObject()->CompareTag(game::CommonText::Npc));
  StepSeconds(1.5);
  EXPECT_TRUE(a->gameObject()->CompareTag(game::CommonText::Npc)) << "still getting up";
  StepSeconds(0.4);
  EXPECT_TRUE(a->gameObject()->CompareTag(game::CommonText::Enemy));
  // The same object and component carry on under a new id, so pointers to the survivor stay good
  // and now refer to a zombie.
  EXPECT_EQ(a->RoleJueSeID, 5001);
  EXPECT_EQ(a->roleState, RoleState::Idle);
  EXPECT_FLOAT_EQ(a->HP, a->MaxHp);
  EXPECT_FALSE(a->vfGo->activeSelf()) << "a zombie learns of targets by being seen";
  EXPECT_FALSE(a->YingZi->FindPath("Quality")->activeSelf());
  EXPECT_FLOAT_EQ(VisionRadius(a), 12);
  EXPECT_LT(engine::Vec2::Distance(a->transform().position(), fell), 0.3f);
}

TEST_F(LevelRoles, HealingNeverPassesTheMaximum) {
  RoleControl* a = Survivor(1000, Start());
  a->NpcHit(50, true);
  a->AddHP(20);
  // AddHP(20) gives back 22 here, not 20, so HP goes 110, 60, 82. The next call would pass the
  // maximum and is cut off there.
  EXPECT_FLOAT_EQ(a->HP, 110 - 50 + 22);
  a->AddHP(100);
  EXPECT_FLOAT_EQ(a->HP, a->MaxHp);
}

}  // namespace
}  // namespace dusk::test
