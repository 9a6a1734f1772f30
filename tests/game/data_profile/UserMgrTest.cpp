// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "game/data_profile/ProfileFixture.h"

namespace {

using engine::Log;
using engine::Prefs;
using game::LocalMgr;
using game::UserMgr;

// Checks how UserMgr creates the player's heroes, roles, squad, draw records and map list, and
// keeps memory and store in step. Heroes and roles are looked up by id in UserMgr::Tables, copied
// into a fresh record, set as current in the static members and saved under their keys. The tests
// make such a call and then compare the static member with what Stored reads back through
// LocalMgr. The tables belong to the fixture, so a test can change the rows or take the tables
// away before a call.
class UserMgrTest : public profile_test::ProfileTest {
 protected:
  template <class T>
  std::optional<T> Stored(const std::string& key) {
    // Reads the store and not the profile in memory, and gives an empty optional when the key is
    // absent.
    return LocalMgr::GetInstance().GetStringClass<T>(key);
  }
  // Fills in only the id, which is enough for removing from the squad because entries are matched
  // by id.
  static game::UserRoleData RoleWithId(int id) {
    game::UserRoleData role;
    role.ID = id;
    return role;
  }
};

TEST_F(UserMgrTest, HeroCreationMakesItOwnedAndCurrent) {
  UserMgr::ChuShiHuaUser(10003);
  ASSERT_TRUE(UserMgr::CurrentUserData && UserMgr::Data);
  EXPECT_EQ(UserMgr::Data->ID, 10003);
  // 400, 20 and 1.f come from the table row of hero 10003. The level, the skill and the added
  // values start at 0.
  const game::UserData expected{10003, "皇家骑士", 0, 0, 400, 20, 1.f, 0.f, 0, 0, 0};
  EXPECT_EQ(*UserMgr::CurrentUserData, expected);
  // The same record is saved twice, under the hero's id as an owned hero and under "CurrentUser"
  // as the chosen one.
  EXPECT_EQ(Stored<game::UserData>("10003"), expected);
  EXPECT_EQ(Stored<game::UserData>("CurrentUser"), expected);
}

TEST_F(UserMgrTest, RecreatingAnOwnedHeroResetsIt) {
  UserMgr::ChuShiHuaUser(10003);
  game::UserData grown = *UserMgr::CurrentUserData;
  grown.Level = 5;
  grown.Skill = 2;
  grown.HpAddValue = 3;
  // Puts the grown hero under its own key, so the zeros read back below can only come from
  // creating it again.
  LocalMgr::GetInstance().SetStringClass("10003", grown);

  UserMgr::ChuShiHuaUser(10003);
  auto again = Stored<game::UserData>("10003");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Level, 0);
  EXPECT_EQ(again->Skill, 0);
  EXPECT_EQ(again->HpAddValue, 0);
}

TEST_F(UserMgrTest, UnknownHeroOrMissingTablesChangeNothing) {
  UserMgr::ChuShiHuaUser(10003);
  // Counting the keys also catches a write under a key this test does not name.
  const auto before = Prefs::All().size();
  UserMgr::ChuShiHuaUser(99999);
  EXPECT_TRUE(Log::Contains("99999"));
  EXPECT_EQ(UserMgr::CurrentUserData->ID, 10003);
  EXPECT_EQ(Prefs::All().size(), before);

  // Without tables both calls have to give up before they touch memory or store.
  UserMgr::Tables = nullptr;
  Log::Clear();
  UserMgr::ChuShiHuaRole(1000, 1);
  UserMgr::InitUserCheckPointData();
  EXPECT_TRUE(Log::Contains("ChuShiHuaRole"));
  EXPECT_FALSE(UserMgr::CurrentUserRoleData);
  EXPECT_FALSE(Prefs::HasKey("1000"));
  EXPECT_FALSE(Prefs::HasKey("CheckPointList"));
}

TEST_F(UserMgrTest, SaveHeroStoresAFreshRecordWithoutMakingItCurrent) {
  UserMgr::ChuShiHuaUser(10003);
  // Row 1 is hero 10001. Saving it must leave 10003 current, both in memory and under
  // "CurrentUser".
  UserMgr::SaveHero(tables->HeroData[1]);
  auto saved = Stored<game::UserData>("10001");
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, (game::UserData{10001, "烈焰战士", 0, 0, 420, 22, 1.2f, 0.f, 0, 0, 0}));
  EXPECT_EQ(UserMgr::CurrentUserData->ID, 10003);
  EXPECT_EQ(Stored<game::UserData>("CurrentUser")->ID, 10003);
}

TEST_F(UserMgrTest, RoleCreationCopiesTheRowAndOverwrites) {
  UserMgr::ChuShiHuaRole(1000, 1);
  // The second argument decides the fourth and fifth values: 1 gives 1 and true, while 0 gives 0
  // and false in the last check of this test. The final 1 is the quality from the table row.
  const game::UserRoleData one{1000, "宅男", 0, 1, true, 1};
  EXPECT_EQ(UserMgr::CurrentUserRoleData, one);
  EXPECT_EQ(UserMgr::RoleData->ID, 1000);
  EXPECT_EQ(Stored<game::UserRoleData>("1000"), one);
  EXPECT_EQ(Stored<game::UserRoleData>("CurrentUserRoleName"), one);

  game::UserRoleData held = one;
  held.Debris = 30;
  held.RoleNum = 4;
  // The stored role now differs from a new one, so the next call shows that creating it again
  // overwrites it and does not add to it.
  LocalMgr::GetInstance().SetStringClass("1000", held);
  UserMgr::ChuShiHuaRole(1000, 0);
  EXPECT_EQ(Stored<game::UserRoleData>("1000"), (game::UserRoleData{1000, "宅男", 0, 0, false, 1}));
}

TEST_F(UserMgrTest, SquadRemovesOnlyTheFirstOfEqualEntries) {
  EXPECT_FALSE(UserMgr::CurrentRoleList);
  game::UserRoleData a{1000, "宅男", 0, 1, true, 1};
  game::UserRoleData b{1001, "白领", 0, 1, true, 2};
  game::UserRoleData laterA = a;
  laterA.Debris = 7;  // tells the two entries of role 1000 apart
  UserMgr::ChuShiHuaRoleIdList(a);
  UserMgr::ChuShiHuaRoleIdList(b);
  UserMgr::ChuShiHuaRoleIdList(laterA);
  EXPECT_EQ(Stored<game::RoleList>("CurrentUserRoleIdList")->CurrentRoleList.size(), 3u);

  UserMgr::RomveRoleIdList(laterA);  // matched by id: the first entry of 1000 goes
  // If whole records were compared, laterA itself would go and leave a and b. Matching by id takes
  // a, the earlier entry of role 1000, and the order of the rest is kept.
  const std::vector<game::UserRoleData> left{b, laterA};
  EXPECT_EQ(UserMgr::CurrentRoleList->CurrentRoleList, left);
  EXPECT_EQ(Stored<game::RoleList>("CurrentUserRoleIdList")->CurrentRoleList, left);

  // No entry has this id, so the list must stay as it is.
  UserMgr::RomveRoleIdList(RoleWithId(1027));
  EXPECT_EQ(Stored<game::RoleList>("CurrentUserRoleIdList")->CurrentRoleList, left);
}

TEST_F(UserMgrTest, RemovingFromAMissingSquadDoesNothing) {
  // The squad list comes into being with the first role added, and a removal must not create it in
  // memory or in the store.
  UserMgr::RomveRoleIdList(RoleWithId(1000));
  EXPECT_FALSE(UserMgr::CurrentRoleList);
  EXPECT_FALSE(Prefs::HasKey("CurrentUserRoleIdList"));
}

TEST_F(UserMgrTest, DrawRecordsAndTutorialStep) {
  game::ChoukaData gold;
  // The quality serves as the store key, so this record is saved under "4".
  gold.Quality = 4;
  UserMgr::ChuShiHuaChouka(gold, 30);
  EXPECT_EQ(Prefs::GetString("4"), R"({"AddWeight":30})");
  EXPECT_EQ(UserMgr::CurrentUserChoukaData->AddWeight, 30);

  UserMgr::ChuShiHuaChoukaNum(7);
  EXPECT_EQ(Prefs::GetString("CurrentUserChoukaNum"), R"({"ChoukaNum":7})");
  EXPECT_EQ(UserMgr::CurrentUserChouKaNum->ChoukaNum, 7);

  // A step that was never saved reads as 0.
  EXPECT_EQ(UserMgr::GetSetpIndex(), 0);
  UserMgr::SetSetpIndex(6);
  EXPECT_EQ(UserMgr::GetSetpIndex(), 6);
  EXPECT_EQ(Prefs::GetInt("SetpIndex"), 6);
}

TEST_F(UserMgrTest, ErrorCodeMessages) {
  EXPECT_EQ(UserMgr::ErrorCodeToString(4001), "当前广告暂无，请稍后重试");
  // A code without a message of its own gets the general text with the number in it, and negative
  // codes do too.
  EXPECT_EQ(UserMgr::ErrorCodeToString(3002), "未定义的错误码：3002");
  EXPECT_EQ(UserMgr::ErrorCodeToString(-1), "未定义的错误码：-1");
}

TEST_F(UserMgrTest, MapListFollowsTheMapTable) {
  UserMgr::InitUserCheckPointData();
  const std::vector<game::CheckPointData> expected{{100000, "新手教学", "Map0", 1},
                                                   {100001, "废弃小区", "Map1", 1},
                                                   {100002, "街心公园", "Map2", 0}};
  EXPECT_EQ(UserMgr::checkPointClass->checkPointList, expected);
  EXPECT_EQ(Stored<game::CheckPointClass>("CheckPointList")->checkPointList, expected);

  tables->MapList.clear();
  // Removes the list saved by the first call, or the last check would find that old key.
  Prefs::DeleteAll();
  UserMgr::InitUserCheckPointData();
  // An empty table still replaces the list in memory with an empty one, but nothing is saved.
  ASSERT_TRUE(UserMgr::checkPointClass);
  EXPECT_TRUE(UserMgr::checkPointClass->checkPointList.empty());
  EXPECT_FALSE(Prefs::HasKey("CheckPointList"));
}

TEST_F(UserMgrTest, MapListFromTheShippedMapTable) {
  std::ifstream in(std::string(DUSK_ASSET_DIR) + "/tables/地图表.csv", std::ios::binary);
  ASSERT_TRUE(in);
  // The extra parentheses around the first iterator are needed: without them C++ reads this line
  // as the declaration of a function.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(tables->LoadTable("地图表", text)) << tables->error();
  ASSERT_FALSE(tables->MapList.empty());

  UserMgr::InitUserCheckPointData();
  auto stored = Stored<game::CheckPointClass>("CheckPointList");
  ASSERT_TRUE(stored);
  // Has to be an ASSERT, because the loop indexes the stored list by the size of the table.
  ASSERT_EQ(stored->checkPointList.size(), tables->MapList.size());
  for (std::size_t i = 0; i < tables->MapList.size(); ++i) {
    EXPECT_EQ(stored->checkPointList[i].Id, tables->MapList[i].Id);
    EXPECT_EQ(stored->checkPointList[i].PreName, tables->MapList[i].PreName);
  }
}

}  // namespace
