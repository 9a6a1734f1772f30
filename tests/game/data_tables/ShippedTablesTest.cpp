// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/CsvCtr.h"
#include "platform/core/Resources.h"

namespace game {
namespace {

// Checks the tables that ship with the game against what the code expects of them: clean line
// ends, the ids it looks up, value ranges and references from one table to another. The fixture
// loads the whole set through CsvCtr, and gtest builds a new fixture for each test, so no test
// sees another's changes. The line-end test also reads the raw text, because parsed rows no longer
// show which bytes ended a line. Range checks continue after a failure, while checks that guard an
// index or a pointer stop the test.
class ShippedTables : public ::testing::Test {
 protected:
  CsvCtr csv;  // loads assets/tables through the resource loader, as the game does
};

TEST_F(ShippedTables, LoadWithoutFaultAndKeepCrLfLineEnds) {
  ASSERT_TRUE(csv.ok()) << csv.error();
  for (std::string_view name : CsvCtr::TableNames) {
    std::optional<std::string> text = engine::Resources::LoadTable(name);
    ASSERT_TRUE(text.has_value()) << name;
    // The subtraction below would wrap around for a text shorter than two bytes.
    ASSERT_GE(text->size(), 2u) << name;
    EXPECT_EQ(text->substr(text->size() - 2), "\r\n") << name;
    for (std::size_t i = 0; i < text->size(); ++i) {
      bool lf = (*text)[i] == '\n', cr = (*text)[i] == '\r';
      // An LF needs a CR before it and a CR needs an LF after it; other bytes pass. The bounds
      // checks cover a lone LF at the start and a lone CR at the end.
      bool paired = lf ? i > 0 && (*text)[i - 1] == '\r'
                       : !cr || (i + 1 < text->size() && (*text)[i + 1] == '\n');
      ASSERT_TRUE(paired) << name << ": lone line-end byte at " << i;
    }
  }
}

TEST_F(ShippedTables, HoldEveryIdTheGameUses) {
  for (int id = 10001; id <= 10005; ++id) EXPECT_NE(csv.GetHeroData(id), nullptr) << id;
  for (int id = 1000; id <= 1028; ++id) EXPECT_NE(csv.GetRoleData(id), nullptr) << id;
  for (int id = 5001; id <= 5010; ++id) EXPECT_NE(csv.GetZombie(id), nullptr) << id;
  for (int id = 1; id <= 19; ++id) EXPECT_NE(csv.GetDaoJuInfo(id), nullptr) << id;
  // Each size equals the length of the id range above, such as 29 for 1000 to 1028, so an added or
  // repeated row fails although each lookup succeeds.
  EXPECT_EQ(csv.HeroData.size(), 5u);
  EXPECT_EQ(csv.RoleData.size(), 29u);
  EXPECT_EQ(csv.ZombieDataList.size(), 10u);
  EXPECT_EQ(csv.DaoJuDataList.size(), 19u);

  // 100 default melee, 101-120 melee, 121-129 ranged; the fixed own and special weapons.
  struct Kind {
    // Both ends are included, so a single weapon is written as 207 to 207.
    int first, last, attackType;
  };
  for (Kind k : {Kind{100, 120, 0}, Kind{121, 129, 1}, Kind{207, 207, 1}, Kind{209, 209, 1},
                 Kind{288, 289, 0}, Kind{290, 290, 1}}) {
    for (int id = k.first; id <= k.last; ++id) {
      const WeaponData* w = csv.GetWeaponData(id);
      ASSERT_NE(w, nullptr) << id;
      EXPECT_EQ(w->AttackType, k.attackType) << id;
      EXPECT_GT(w->AttackSpeed, 0.f) << id;
    }
  }
  EXPECT_LT(csv.GetWeaponData(100)->Power, csv.GetWeaponData(101)->Power);
}

TEST_F(ShippedTables, RolesFitHowTheLevelUsesThem) {
  std::set<int> qualities;
  for (const RoleData& r : csv.RoleData) {
    qualities.insert(r.Quality);
    EXPECT_GE(r.Quality, 1) << r.ID;
    EXPECT_LE(r.Quality, 4) << r.ID;
    EXPECT_GT(r.Hp, 0) << r.ID;
    EXPECT_GT(r.AttSp, 0.f) << r.ID;
    EXPECT_GT(r.LvMax, 0) << r.ID;
    EXPECT_GT(r.DebrisPrice, 0) << r.ID;
  }
  // The bounds above would hold with a quality left out; this needs each of the four to occur.
  EXPECT_EQ(qualities, (std::set<int>{1, 2, 3, 4}));
  for (int id = 1020; id <= 1024; ++id) {
    const RoleData* r = csv.GetRoleData(id);
    EXPECT_GT(r->TeShuTime, 0.f) << id;
    // 100000 is accepted without an item row; other values must name an item.
    EXPECT_TRUE(r->TeShuID == 100000 || csv.GetDaoJuInfo(r->TeShuID)) << id;
  }
  EXPECT_TRUE(csv.GetRoleData(1024)->SelfHasWeapon);
  EXPECT_FALSE(csv.GetRoleData(1000)->SelfHasWeapon);
  // Healing items are 9 to 11; the talents and pick-ups rely on it.
  for (int id = 9; id <= 11; ++id) EXPECT_EQ(csv.GetDaoJuInfo(id)->HuiFuType, 3) << id;
  for (const DaoJuInfoData& d : csv.DaoJuDataList) {
    EXPECT_GE(d.HuiFuType, 1);
    EXPECT_LE(d.HuiFuType, 4);
    EXPECT_GT(d.HuiFuNumber, 0.f);
  }
}

TEST_F(ShippedTables, DrawRowsHaveRolesAndRanges) {
  // Stops here if the two fixed rows read below are not there.
  ASSERT_GE(csv.choukaData.size(), 2u);
  EXPECT_EQ(csv.choukaData[0].ChoukaType, 0);
  EXPECT_EQ(csv.choukaData[0].Quality, 4);
  EXPECT_EQ(csv.choukaData[1].ChoukaType, 0);
  EXPECT_EQ(csv.choukaData[1].Quality, 3);
  int total = 0;
  for (const ChoukaData& row : csv.choukaData) {
    total += row.Weight;
    EXPECT_GT(row.Weight, 0);
    bool hasRoles = false;
    // A drawn quality without a role would leave nothing to hand out.
    for (const RoleData& r : csv.RoleData) hasRoles = hasRoles || r.Quality == row.Quality;
    EXPECT_TRUE(hasRoles) << "quality " << row.Quality;
    if (row.ChoukaType == 1) {
      EXPECT_GE(row.MinNum, 1);
      // The upper end must be strictly greater, so a range of 3 to 3 fails.
      EXPECT_GT(row.MaxNum, row.MinNum);
    }
  }
  EXPECT_GT(total, 0);
}

TEST_F(ShippedTables, RefreshPointsNameExistingThings) {
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(csv.FreshDataList.empty());
  for (const RefreshData& point : csv.FreshDataList) {
    EXPECT_FALSE(point.ShuaXinId.empty()) << point.BianHao;
    EXPECT_GT(point.RreshGaiLv, 0) << point.BianHao;
    EXPECT_LE(point.RreshGaiLv, 100) << point.BianHao;
    EXPECT_GT(point.RreshTime, 0.f) << point.BianHao;
    for (int id : point.ShuaXinId) {
      // The size of an id picks its table: 7 is looked up as an item, 121 as a weapon, 1003 as a
      // role and 5001 as a zombie.
      bool known = id < 100    ? csv.GetDaoJuInfo(id) != nullptr
                   : id < 1000 ? csv.GetWeaponData(id) != nullptr
                   : id < 5000 ? csv.GetRoleData(id) != nullptr
                               : csv.GetZombie(id) != nullptr;
      EXPECT_TRUE(known) << "refresh point " << point.BianHao << " names " << id;
    }
  }
}

TEST_F(ShippedTables, MapsAreTutorialEndlessThenSixteenStages) {
  // The tutorial, the endless run and sixteen stages make 18. The order matters, as the checks
  // below go by index.
  ASSERT_EQ(csv.MapList.size(), 18u);
  EXPECT_EQ(csv.MapList[0].PreName, "Map0");
  EXPECT_EQ(csv.MapList[0].isOpen, 1);
  EXPECT_EQ(csv.MapList[1].isOpen, 1);
  std::set<std::string> preNames;
  for (std::size_t i = 0; i < csv.MapList.size(); ++i) {
    const MapData& m = csv.MapList[i];
    EXPECT_FALSE(m.Name.empty());
    EXPECT_TRUE(preNames.insert(m.PreName).second) << m.PreName;
    if (i < 2) continue;
    // Index 2 is stage 1 with Id 100001 and Map1; index 17 is stage 16 with Id 100016 and Map16.
    int stage = static_cast<int>(i) - 1;
    EXPECT_EQ(m.Id, 100000 + stage);
    EXPECT_EQ(m.PreName, "Map" + std::to_string(stage));
    EXPECT_EQ(m.isOpen, stage == 1 ? 1 : 0) << stage;
  }
}

}  // namespace
}  // namespace game
