// SPDX-License-Identifier: MIT
#include "FrontFixture.h"
#include "collection/UIChouKaPanel.h"
#include "front/UIChangeHeroPanel.h"
#include "front/UIGameType.h"
#include "front/UILobbyPanel.h"
#include "online/LoginPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace dusk::test {
namespace {

using game::UILobbyPanel;
using game::UserMgr;

// Saves a hero or squad record, opens the lobby and compares the state held in UserMgr, the
// records in the store and the objects on screen. The lobby reads the store while it opens, so
// records have to be saved before Open; with nothing saved, opening creates the starting hero and
// roles. The last test follows the buttons out of the lobby to the panels they lead to.
class Lobby : public FrontTest {};

TEST_F(Lobby, AFirstStartMakesHero10003AndTheTwoStartingRolesWithAnEmptySquad) {
  Open<UILobbyPanel>();
  ASSERT_TRUE(UserMgr::CurrentUserData);
  EXPECT_EQ(UserMgr::CurrentUserData->ID, 10003);
  EXPECT_EQ(TextOf("UILobby/HeroStage/NamePlate/HeroName"), "皇家骑士");
  EXPECT_TRUE(Active("UILobby/HeroStage/ImgHeroBg/10003"));  // the animated figure
  for (int id : {1000, 1001}) {
    auto role = local().GetStringClass<game::UserRoleData>(std::to_string(id));
    ASSERT_TRUE(role) << id;
    EXPECT_EQ(role->RoleNum, 1);
    EXPECT_TRUE(role->IsHave);
  }
  // With no squad saved the pointer stays null, and the five slots must cope with that and remain
  // empty.
  EXPECT_FALSE(UserMgr::CurrentRoleList);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Find("UILobby/SquadBox/BangShouListBg/" + std::to_string(i))->childCount(), 0) << i;
}

// Points far beyond the hero's level (a damaged store) are read as the level's worth: the
// derived health no longer overflows.
TEST_F(Lobby, PointsBeyondTheLevelAreReadWithinIt) {
  game::UserData hero = HeroRecord(10003, "皇家骑士");
  hero.Level = 4;
  // The largest int as a point count: multiplied by the health gained per point it would overflow.
  // At level 4 it has to be cut to 4 before the health is worked out.
  hero.HpAddValue = 2147483647;
  local().SetStringClass(UserMgr::CurrentUserName, hero);
  Open<UILobbyPanel>();
  const game::HeroData& row = *tables().GetHeroData(10003);
  ASSERT_TRUE(UserMgr::CurrentUserData);
  EXPECT_EQ(UserMgr::CurrentUserData->HpAddValue, 4);
  EXPECT_EQ(UserMgr::CurrentUserData->HPMax, row.Hp + 4 * row.HpUp);
  EXPECT_EQ(local().GetStringClass<game::UserData>(UserMgr::CurrentUserName)->HpAddValue, 4);
}

TEST_F(Lobby, TheDerivedStatisticsFollowTheSpentPointsAndAreNotSaved) {
  game::UserData hero = HeroRecord(10003, "皇家骑士");
  // The level limits each statistic by itself, not their sum: 2, 1 and 3 points add up to 6 at
  // level 3, and all of them count.
  hero.Level = 3;
  hero.AttackAddValue = 2;
  hero.HpAddValue = 1;
  hero.AttackSPAddValue = 3;
  hero.Attack = 1;  // stale values: the lobby works them out again
  local().SetStringClass(UserMgr::CurrentUserName, hero);
  Open<UILobbyPanel>();
  const game::HeroData& row = *tables().GetHeroData(10003);
  ASSERT_TRUE(UserMgr::CurrentUserData);
  EXPECT_EQ(UserMgr::CurrentUserData->Attack, row.Att + 2 * row.AttUp);
  EXPECT_EQ(UserMgr::CurrentUserData->HPMax, row.Hp + 1 * row.HpUp);
  EXPECT_FLOAT_EQ(UserMgr::CurrentUserData->AttackSP, row.AttSp + 3 * row.AttSpUp);
  // The stored record still has the stale 1. The value worked out lives in CurrentUserData, so the
  // saved points remain the source it can be derived from again.
  EXPECT_EQ(local().GetStringClass<game::UserData>(UserMgr::CurrentUserName)->Attack, 1);
  // A player who has the hero record keeps the roles it has (no second starting gift).
  EXPECT_TRUE(local().GetStringClass<game::UserRoleData>("1000"));
}

TEST_F(Lobby, ASquadOfThreeFillsTheFirstThreeSlotsAndAnUnknownMemberIsLeftOut) {
  game::RoleList squad;
  // The unknown id stands third on purpose: 1027 must move up into slot 2 instead of leaving a
  // gap. Each slot's item bears the slot's number, hence paths such as 2/2.
  for (int id : {1002, 1000, 4242, 1027}) {
    game::UserRoleData member;
    // The id is all that is filled in, so the frame and icon expected below have to follow from
    // it.
    member.ID = id;
    squad.CurrentRoleList.push_back(member);
  }
  local().SetStringClass(UserMgr::CurrentUserRoleIdList, squad);
  Open<UILobbyPanel>();
  const std::string slots = "UILobby/SquadBox/BangShouListBg/";
  EXPECT_TRUE(Find(slots + "0/0"));
  EXPECT_TRUE(Find(slots + "1/1"));
  // 4242 is in no table: the squad as read holds the three others.
  ASSERT_TRUE(Find(slots + "2/2"));
  EXPECT_EQ(Find(slots + "3")->childCount(), 0);
  auto* frame = Get<engine::Image>(slots + "2/2");
  auto* icon = Get<engine::Image>(slots + "2/2/Icon");
  EXPECT_EQ(frame->sprite().name(), "UITexture/UiPanel/RoleQuality/4");
  EXPECT_EQ(icon->sprite().name(), "UITexture/UiPanel/RoleImg/1027");
  EXPECT_EQ(icon->rectTransform()->sizeDelta(), (engine::Vec2{140, 140}));  // its own size
}

TEST_F(Lobby, EachButtonLeadsToItsPanel) {
  struct Case {
    const char* button;
    // A plain function pointer is enough because the lambdas capture nothing; it lets one table
    // hold checks for three different panel types.
    bool (*is)(game::BasePanel*);
  };
  const Case cases[] = {
      {"UILobby/Player",
       [](game::BasePanel* p) { return dynamic_cast<game::UIGameType*>(p) != nullptr; }},
      {"UILobby/ChangHero",
       [](game::BasePanel* p) { return dynamic_cast<game::UIChangeHeroPanel*>(p) != nullptr; }},
      {"UILobby/BackBtn",
       [](game::BasePanel* p) { return dynamic_cast<game::LoginPanel*>(p) != nullptr; }},
  };
  for (const Case& c : cases) {
    // The click before replaced the lobby, so each case needs a fresh one.
    Open<UILobbyPanel>();
    ASSERT_TRUE(Click(c.button)) << c.button;
    StepFrames(1);
    // A count of one shows that the new panel took the lobby's place and was not stacked on top of
    // it.
    EXPECT_EQ(stack().Count(), 1u) << c.button;
    EXPECT_TRUE(c.is(stack().Top())) << c.button;
  }
}

}  // namespace
}  // namespace dusk::test
