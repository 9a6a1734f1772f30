// SPDX-License-Identifier: MIT
#include <ostream>
#include <string>
#include <vector>

#include "LevelPlayerFixture.h"
#include "data/LocalMgr.h"
#include "frame/ActionCallBack.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"

namespace dusk::test {
namespace {

using game::RoleControl;
using game::RoleState;
using game::StartGameMoShi;

// Runs a band of the hero and a few members through meals, hunger, joining, death and gathering in
// a loaded level, and compares the hero's own counts with those on the HUD. The tests enter the
// level first, because that is what makes the hero and the HUD they read. Members join through
// AddMember with round hit points, so a lost tenth is easy to see. The people count includes the
// hero, so it stays one above the size of friendList.
constexpr float kHeroMaxHp = 420;  // hero 10001 at level 0

/// Lets the food timer run out in the next frame.
void RunFoodOut(game::PlayerCtr& hero) {
  // The timer stops half a frame short of the limit, so one frame of 1/60 s carries it across.
  hero.TimeReDuceFood = game::PlayerCtr::kFoodSeconds - 0.5f / 60.f;
}

// Four people want four portions. Missing portions fall on the members first and on the hero last:
// with 2 in store A and B go hungry, with 0 all three members and the hero do.
struct FoodCase {
  const char* name;
  int food;
  int eaten;          // food gone, also from the HUD
  int hungryMembers;  // the first ones in joining order
  bool heroStarves;
  // CTest and failure messages show the case by its name.
  friend void PrintTo(const FoodCase& c, std::ostream* os) { *os << c.name; }
};

class FoodTick : public LevelPlayer, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(FoodTick, EatsOnePerPersonAndStarvesTheFirstInJoiningOrder) {
  const FoodCase c = GetParam();
  EnterLevel(StartGameMoShi::ChuangGuan);
  // Different maximums show that hunger takes a tenth of each member's own: 200 falls to 180, 300
  // to 270 and 400 to 360.
  std::vector<RoleControl*> band = {AddMember("A", 200), AddMember("B", 300), AddMember("C", 400)};
  ASSERT_EQ(hero->CurrentPeopleNumber, 4);
  hero->CurrentFoodNumber = c.food;
  // Only the hero's store was set by hand, so the HUD is judged by how far it falls from this
  // reading, not by the store's value.
  const int hudFood = hud->GetCurrentFoodNumber();

  RunFoodOut(*hero);
  StepFrames(1);

  EXPECT_EQ(hero->CurrentFoodNumber, c.food - c.eaten);
  EXPECT_EQ(hud->GetCurrentFoodNumber(), hudFood - c.eaten);
  for (int i = 0; i < 3; ++i) {
    const float max = band[i]->MaxHp;
    EXPECT_FLOAT_EQ(band[i]->HP, i < c.hungryMembers ? max * 0.9f : max) << "member " << i;
  }
  // The hero loses his tenth, 420 to 378, only in the case where nobody eats.
  EXPECT_FLOAT_EQ(hero->CurrentHp, c.heroStarves ? kHeroMaxHp * 0.9f : kHeroMaxHp);
  // Starving is no hit: no stun and no "hit" animation.
  EXPECT_EQ(hero->roleState, RoleState::Idle);
  EXPECT_FALSE(hero->PlayerIsHit);
  EXPECT_EQ(hero->BodyAnim()->AnimationName(), "stand");
}

INSTANTIATE_TEST_SUITE_P(Amounts, FoodTick,
                         ::testing::Values(FoodCase{"more", 10, 4, 0, false},
                                           FoodCase{"exact", 4, 4, 0, false},
                                           FoodCase{"partial", 2, 2, 2, false},
                                           FoodCase{"none", 0, 0, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPlayer, ExactlyEnoughFoodEmptiesTheStoreAndTheNextTickStarvesEveryone) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  RoleControl* a = AddMember("A", 100);
  RoleControl* b = AddMember("B", 100);
  // Three portions for three people: the first tick leaves 0 and nobody hungry.
  hero->CurrentFoodNumber = 3;

  RunFoodOut(*hero);
  StepFrames(1);
  EXPECT_EQ(hero->CurrentFoodNumber, 0);
  EXPECT_FLOAT_EQ(a->HP, 100);
  EXPECT_FLOAT_EQ(b->HP, 100);

  // The second tick finds 0 for three people, so both members fall from 100 to 90 and the hero
  // from 420 to 378.
  RunFoodOut(*hero);
  StepFrames(1);
  EXPECT_EQ(hero->CurrentFoodNumber, 0);
  EXPECT_FLOAT_EQ(a->HP, 90);
  EXPECT_FLOAT_EQ(b->HP, 90);
  EXPECT_FLOAT_EQ(hero->CurrentHp, kHeroMaxHp * 0.9f);
}

TEST_F(LevelPlayer, TheBandEatsEveryTwelveSecondsOfGameTime) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  AddMember("A", 100);
  // EnterLevel's two frames add about 0.03 s at most, so the timer is still under twelve here and
  // over it after the next 0.2 s. Two people then eat 2 of 100.
  StepSeconds(11.9);
  EXPECT_EQ(hero->CurrentFoodNumber, 100);
  StepSeconds(0.2);
  EXPECT_EQ(hero->CurrentFoodNumber, 98);
  EXPECT_EQ(hud->GetCurrentFoodNumber(), 98);

  // Paused, nobody eats.
  engine::Time::SetTimeScale(0);
  // Longer than a whole food period, so a timer that ignored the time scale would show a second
  // meal.
  StepSeconds(13);
  EXPECT_EQ(hero->CurrentFoodNumber, 98);
}

// The squad as the lobby reads it from the store: ids without a role row (a zombie's 5001, 1999,
// -1) stay behind, and of a thousand entries the five slots' worth come along.
TEST_F(LevelPlayer, TheSquadBringsOnlyRolesAndAtMostFive) {
  game::RoleList stored;
  // The stray ids stand at the front on purpose: if a skipped entry used up a slot, the first five
  // entries would bring only 1000 and one 1001.
  for (int id : {5001, 1000, 1999, -1}) stored.CurrentRoleList.push_back({id, "", 0, 0, true, 1});
  for (int i = 0; i < 1000; ++i) stored.CurrentRoleList.push_back({1001, "白领", 0, 0, true, 1});
  auto& local = game::LocalMgr::GetInstance();
  // The list goes through the store and back, so the level gets it as it was read, not as it was
  // built here.
  local.SetStringClass(game::UserMgr::CurrentUserRoleIdList, stored);
  game::UserMgr::CurrentRoleList =
      local.GetStringClass<game::RoleList>(game::UserMgr::CurrentUserRoleIdList);
  EnterLevel(StartGameMoShi::ChuangGuan);
  ASSERT_EQ(hero->friendList.size(), 5u);
  EXPECT_EQ(hero->CurrentPeopleNumber, 6);
  for (const auto& member : hero->friendList) {
    ASSERT_TRUE(member);
    EXPECT_EQ(member->gameObject()->tag(), "Npc");
    ASSERT_TRUE(member->DataInfo);
    EXPECT_TRUE(member->DataInfo->ID == 1000 || member->DataInfo->ID == 1001);
  }
  // Both cuts leave a line in the log: one for an id that is not taken into the band, one for the
  // limit of five.
  EXPECT_TRUE(engine::Log::Contains("不带入队伍"));
  EXPECT_TRUE(engine::Log::Contains("只带前 5 名"));
}

TEST_F(LevelPlayer, AMemberAddedTwiceIsCountedOnceAndLeavesOnce) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  ASSERT_EQ(hud->GetCurrentPeopleNumber(), 1);
  RoleControl* a = AddMember("A", 100);
  // AddMember has already joined A, so this is the second call for the same member.
  hero->addPeoPle(a);
  EXPECT_EQ(hero->friendList.size(), 1u);
  EXPECT_EQ(hero->CurrentPeopleNumber, 2);
  EXPECT_EQ(hud->GetCurrentPeopleNumber(), 2);

  hero->RemoveDieNpc(a);
  // The repeated removal must not take the count below 1, which is the hero himself.
  hero->RemoveDieNpc(a);
  EXPECT_TRUE(hero->friendList.empty());
  EXPECT_EQ(hero->CurrentPeopleNumber, 1);
  EXPECT_EQ(hud->GetCurrentPeopleNumber(), 1);
}

TEST_F(LevelPlayer, ADeadMemberLeavesTheBandButADeadZombieOnlyLeavesTheSightList) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  RoleControl* a = AddMember("A", 100);
  // The zombie is put in the sight list and made the walking target but never joins the band, so
  // its death has a target and a path to clear and no head to count off.
  auto* zombie = engine::GameObject::Create("Zombie")->AddComponent<RoleControl>();
  hero->roleLookedGoList.emplace_back(zombie);
  hero->SetAgengMove(zombie->gameObject());

  hero->NpcDieCallBack(zombie);
  EXPECT_TRUE(hero->roleLookedGoList.empty());
  EXPECT_FALSE(hero->TargetPos);
  EXPECT_FALSE(hero->Agent()->isMoving());
  EXPECT_EQ(hero->CurrentPeopleNumber, 2);

  hero->NpcDieCallBack(a);
  EXPECT_TRUE(hero->friendList.empty());
  EXPECT_EQ(hero->CurrentPeopleNumber, 1);
}

TEST_F(LevelPlayer, OnlyALivingMemberIsPulledBackOntoTheHero) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  RoleControl* alive = AddMember("Alive", 100);
  RoleControl* dead = AddMember("Dead", 100);
  // Only the hit points change; the dead member is still in friendList, so being in the band is
  // not enough to be pulled back.
  dead->HP = 0;
  const engine::Vec3 away{30, 30, 0};
  alive->transform().SetPosition(away);
  dead->transform().SetPosition(away);

  game::ActionCallBack::OutNpcCallBackAction.Invoke(alive->gameObject());
  game::ActionCallBack::OutNpcCallBackAction.Invoke(dead->gameObject());

  EXPECT_EQ(engine::Vec2(alive->transform().position()), HeroAt());
  EXPECT_EQ(dead->transform().position(), away);
}

TEST_F(LevelPlayer, TheGatherSwitchReachesEveryMember) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  RoleControl* a = AddMember("A", 100);
  RoleControl* b = AddMember("B", 100);
  // Starting at 0.2 makes it visible that the call to gather itself moves the timer to 1.
  a->XunLuTimeLerp = b->XunLuTimeLerp = 0.2f;
  hero->ChangeRoleJiHe(true);
  EXPECT_TRUE(a->IsJiHe && b->IsJiHe);
  EXPECT_FLOAT_EQ(a->XunLuTimeLerp, 1);
  hero->ChangeRoleJiHe(false);
  EXPECT_FALSE(a->IsJiHe || b->IsJiHe);
}

TEST_F(LevelPlayer, TheLanternHeroLightsItsLampAtNight) {
  EnterLevel(StartGameMoShi::ChuangGuan);
  engine::GameObject* lamp = hero->gameObject()->FindPath("Body/HandPoint/EffectDeng");
  // The lamp has to be found while it is switched off; activeSelf then reads its own switch.
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->activeSelf());
  hero->ShowWeaponEffect(true);
  EXPECT_TRUE(lamp->activeSelf());
  hero->ShowWeaponEffect(false);
  EXPECT_FALSE(lamp->activeSelf());
}

}  // namespace
}  // namespace dusk::test
