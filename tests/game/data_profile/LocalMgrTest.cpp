// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "data/GameSavedFile.h"
#include "data/LocalMgr.h"
#include "data/records/Agreement.h"
#include "data/records/SystemData.h"
#include "data/records/UserData.h"
#include "game/data_profile/ProfileFixture.h"

namespace {

using engine::Log;
using engine::Prefs;
using game::LocalMgr;

// The reference is bound when gtest constructs the test object, before SetUp opens the store, so
// GetInstance has to work with no store open.
class LocalMgrTest : public profile_test::ProfileTest {
 protected:
  LocalMgr& local = LocalMgr::GetInstance();
};

// Each case stores a starting amount, applies one change and reads the sum back, which has to land
// in 0 to 9999999. 9999990 + 100 would be 10000090 and is capped; 30 - 50 would be -20 and becomes
// 0.
TEST_F(LocalMgrTest, MoneyStaysWithinRange) {
  struct Case {
    std::optional<int> stored;  // nothing: the key is absent
    int change;
    int expected;
  };
  // The INT_MAX and INT_MIN rows guard the addition itself: 9999999 + INT_MAX does not fit in an
  // int, so the sum must be limited without overflowing on the way.
  const Case cases[] = {
      {9999990, 100, 9999999},
      {30, -50, 0},
      {100, -100, 0},
      {0, 250, 250},
      {9999999, INT_MAX, 9999999},
      {5, INT_MIN, 0},
      {std::nullopt, 100, 100},
      {std::nullopt, 12000000, 9999999},  // the first amount on a new device is capped too
      {std::nullopt, -50, 0},             // and never a debt
  };
  for (const Case& c : cases) {
    // Emptying the store is what makes the key absent for the nullopt rows; otherwise the amount
    // left by the previous row would be added to.
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetInt(local.MoneyKey, *c.stored);
    local.SetGameMoney(c.change);
    EXPECT_EQ(local.GetGameMoney(), c.expected)
        << (c.stored ? std::to_string(*c.stored) : "absent") << " + " << c.change;
    EXPECT_TRUE(Prefs::HasKey("Money"));
  }
}

// Unlike the ad flag below, reading money leaves an absent key absent.
TEST_F(LocalMgrTest, ReadingAbsentMoneyWritesNothing) {
  EXPECT_EQ(local.GetGameMoney(), 0);
  EXPECT_FALSE(Prefs::HasKey("Money"));
}

TEST_F(LocalMgrTest, FirstReadOfAdFlagWritesZero) {
  EXPECT_FALSE(Prefs::HasKey("AD"));
  EXPECT_EQ(local.GetAdPlayCtrl(), 0);
  ASSERT_TRUE(Prefs::HasKey("AD"));
  // The default of -1 tells a stored 0 apart from a key that gives no number.
  EXPECT_EQ(Prefs::GetInt("AD", -1), 0);

  local.SetAdPlayCtrl();
  EXPECT_EQ(Prefs::GetInt("AD"), 1);
  // Setting the flag has to update the copy in memory as well as the store.
  EXPECT_EQ(game::UserMgr::HasAd, 1);
  EXPECT_EQ(local.GetAdPlayCtrl(), 1);
}

TEST_F(LocalMgrTest, RecordReadBackIsEqualButSeparate) {
  // The numbers agree with the fixture's row for 10003 and 2 points in each value: 400 + 2 * 35 =
  // 470, 20 + 2 * 4 = 28 and 1 + 2 * 0.08 = 1.16. Reading corrects values out of range, so a hero
  // that did not fit its row might not come back equal.
  game::UserData hero{10003, "皇家骑士", 2, 1, 470, 28, 1.16f, 0.5f, 2, 2, 2};
  local.SetStringClass("10003", hero);
  EXPECT_EQ(local.ClassString, Prefs::GetString("10003"));

  auto first = local.GetStringClass<game::UserData>("10003");
  auto second = local.GetStringClass<game::UserData>("10003");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, hero);
  // Changing one copy must reach neither the other copy nor the store, so a change lasts only once
  // it is written with SetStringClass.
  first->Level = 9;
  EXPECT_EQ(second->Level, 2);
  EXPECT_EQ(local.GetStringClass<game::UserData>("10003")->Level, 2);

  EXPECT_FALSE(local.GetStringClass<game::UserData>("10005").has_value());
}

TEST_F(LocalMgrTest, SavedFormNamesFieldsInOrder) {
  game::UserData hero{10003, "皇家骑士", 0, 0, 400, 20, 1.f, 0.f, 0, 0, 0};
  local.SetStringClass(game::UserMgr::CurrentUserName, hero);
  // The whole text is compared, so renaming or reordering a member, or writing the float 1 as 1
  // instead of 1.0, fails here.
  EXPECT_EQ(
      Prefs::GetString("CurrentUser"),
      R"({"ID":10003,"Name":"皇家骑士","Level":0,"Skill":0,"HPMax":400,"Attack":20,)"
      R"("AttackSP":1.0,"LvNum":0.0,"HpAddValue":0,"AttackAddValue":0,"AttackSPAddValue":0})");

  local.SetStringClass(game::GameSavedFile::SystemData, game::SystemData{"1.0"});
  EXPECT_EQ(Prefs::GetString("SystemData"), R"({"version":"1.0"})");
  local.SetStringClass("Agreement", game::Agreement{1, 0});
  EXPECT_EQ(Prefs::GetString("Agreement"), R"({"yongHu":1,"yingSi":0})");
}

TEST_F(LocalMgrTest, HeroWithANumberThatCannotBeStoredKeepsItsProgress) {
  game::UserData hero{10003, "皇家骑士", 7, 1, 470, 28, 1.16f, 0.5f, 2, 2, 2};
  // JSON has no form for infinity, so the writer must replace this one value and still save the
  // rest of the record.
  hero.AttackSP = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(local.SetStringClass("10003", hero));
  EXPECT_TRUE(Log::Contains("\"10003\"")) << "the replaced value is logged with its key";
  EXPECT_TRUE(Log::Contains("$.AttackSP: inf"));
  auto back = local.GetStringClass<game::UserData>("10003");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Level, 7);
  // Written as its default, 0, which is no attack speed a hero can have: read back it is
  // worked out again from the hero's row (1 and 0.08 a point) and its 2 points.
  EXPECT_FLOAT_EQ(back->AttackSP, 1.16f);

  // A record written by an older build, with null where the number could not be written.
  Log::Clear();
  Prefs::SetString("10001", R"({"ID":10001,"Level":12,"AttackSP":null,"HpAddValue":4})");
  auto old = local.GetStringClass<game::UserData>("10001");
  ASSERT_TRUE(old) << "the hero's progress is not dropped";
  EXPECT_EQ(old->Level, 12);
  EXPECT_EQ(old->HpAddValue, 4);
  EXPECT_TRUE(Log::Contains("\"10001\""));
  EXPECT_TRUE(Log::Contains("$.AttackSP"));
}

TEST_F(LocalMgrTest, UnreadableRecordIsLoggedWithItsKeyAndReadAsAbsent) {
  struct Case {
    const char* key;
    const char* text;
  };
  // One row for each way to be unreadable: broken JSON, a member of the wrong type, an array in
  // place of an object, and empty text.
  const Case cases[] = {
      {"CurrentUser", "{not json"},
      {"10003", R"({"Level":"high"})"},
      {"Agreement", "[]"},
      {"CheckPointList", ""},
  };
  for (const Case& c : cases) {
    // Without clearing, a message from an earlier row could satisfy the check for this one.
    Log::Clear();
    Prefs::SetString(c.key, c.text);
    EXPECT_FALSE(local.GetStringClass<game::UserData>(c.key).has_value()) << c.key;
    EXPECT_TRUE(Log::Contains(std::string("\"") + c.key + "\"")) << c.key;
    EXPECT_EQ(Prefs::GetString(c.key), c.text) << "the stored text is left alone";
  }
  // A number where a record should be is unreadable too.
  Log::Clear();
  Prefs::SetInt("CurrentUserRoleName", 5);
  EXPECT_FALSE(local.GetStringClass<game::UserRoleData>("CurrentUserRoleName").has_value());
  EXPECT_TRUE(Log::Contains("\"CurrentUserRoleName\""));
  EXPECT_EQ(Prefs::GetInt("CurrentUserRoleName"), 5);
}

}  // namespace
