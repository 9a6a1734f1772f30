// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "data/CsvCtr.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace game {
namespace {

// Joins lines with CR LF and ends the text with one more, as the shipped tables are written.
std::string Table(std::initializer_list<std::string_view> lines) {
  std::string text;
  // An empty entry still adds its CR LF and so makes a blank line, which the item table test below
  // relies on.
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The shipped tables; the test then replaces the one it is about.
CsvCtr EmptyTables() { return CsvCtr(); }

// Fifteen columns. The loader's messages call column 14 TeShuTime-TeShuID and column 15
// SelfHasWeapon although this header says T and S, so the names in an error do not come from the
// header text.
constexpr std::string_view kRoleHeader =
    "ID,Name,Quality,DebrisPrice,Hp,HpUp,Att,AttUp,AttSp,AttSpUp,LvUp,LvMax,Describe,T,S";

TEST(TableParsing, SplitsOnCarriageReturnAloneAndTrailingLineEndAddsNoRow) {
  CsvCtr csv = EmptyTables();
  // CR alone between lines; the final CR LF leaves only "\n", which is no row.
  ASSERT_TRUE(csv.LoadTable("地图表",
                            "Id,Name,PreName,isOpen\r100000,教学,Map0,1\r"
                            "100001,一,Map1, 0 \r\n"));
  // Three lines of text give two rows, since the first line is the header and is not read as data.
  ASSERT_EQ(csv.MapList.size(), 2u);
  EXPECT_EQ(csv.MapList[0].Id, 100000);
  EXPECT_EQ(csv.MapList[0].Name, "教学");
  EXPECT_EQ(csv.MapList[1].PreName, "Map1");
  // The cell is " 0 ": blanks around a number are accepted.
  EXPECT_EQ(csv.MapList[1].isOpen, 0);

  // With CR LF every later line starts with the LF; column 0 still reads, strings stand as is.
  ASSERT_TRUE(csv.LoadTable("地图表", Table({"h", "100001, 一 ,Map1,1", "100002,二,Map2,0"})));
  // Still two rows and not four, because loading a table again replaces its list instead of adding
  // to it.
  ASSERT_EQ(csv.MapList.size(), 2u);
  EXPECT_EQ(csv.MapList[0].Name, " 一 ");
  EXPECT_EQ(csv.MapList[1].Id, 100002);
  EXPECT_TRUE(csv.ok()) << csv.error();
}

TEST(TableParsing, WordInColumnZeroEndsTableAndTheLogSaysWhatWasLeftUnread) {
  engine::Log::SetEcho(false);
  CsvCtr csv = EmptyTables();
  // Cleared only after the tables were constructed, so the messages checked below come from the
  // one LoadTable call.
  engine::Log::Clear();
  ASSERT_TRUE(csv.LoadTable("道具配置表", Table({"BianHao,Name,Level,HuiFuType,HuiFuNumber",
                                                 "1,水果,1,1,5", "note,rows below are ignored,,,",
                                                 "2,零食,1,1,8.5", "", "3,罐头,1,1,9"})));
  ASSERT_EQ(csv.DaoJuDataList.size(), 1u);
  EXPECT_EQ(csv.DaoJuDataList[0].BianHao, 1);
  // A word in column 0 is an accepted way to end a table: it is logged, but it is no error.
  EXPECT_TRUE(csv.ok());
  EXPECT_TRUE(
      engine::Log::Contains("table \"道具配置表\" ends at line 3 (\"note\" is no number): 2 row(s) "
                            "after it are not read"));

  // The line end after the last row is no such end, nor is a comment row with nothing after it
  // anything but a note that nothing was lost.
  engine::Log::Clear();
  ASSERT_TRUE(csv.LoadTable("道具配置表", Table({"h", "1,水果,1,1,5"})));
  EXPECT_FALSE(engine::Log::Contains("ends at line"));
  ASSERT_TRUE(csv.LoadTable("道具配置表", Table({"h", "1,水果,1,1,5", "end"})));
  EXPECT_TRUE(engine::Log::Contains("ends at line 3 (\"end\" is no number): 0 row(s)"));
}

// Column 14 holds two values joined by '-': "45000.5-6" gives the time 45000.5 and the id 6.
// Column 15 is a number read as a flag, true for 1 alone, so the 2 in the last row counts as
// false.
TEST(TableParsing, RoleTalentAndOwnWeaponColumns) {
  CsvCtr csv = EmptyTables();
  ASSERT_TRUE(csv.LoadTable(
      "RoleData", Table({kRoleHeader, "1020,厨师,3,40,180,4,10.5,0.5,1,0,10,18,做饭,45000.5-6,0",
                         "1021,背包女,3,40,240,4,0,0.5,1,0,10,18,背包,40000-100000,1",
                         "1022,牧师,3,40,190,4,9,0.5,1,0,10,18,祈祷,0-0,2"})));
  ASSERT_EQ(csv.RoleData.size(), 3u);
  const RoleData& chef = csv.RoleData[0];
  EXPECT_EQ(chef.Name, "厨师");
  EXPECT_FLOAT_EQ(chef.Att, 10.5f);
  EXPECT_FLOAT_EQ(chef.TeShuTime, 45000.5f);
  EXPECT_EQ(chef.TeShuID, 6);
  EXPECT_FALSE(chef.SelfHasWeapon);
  EXPECT_EQ(csv.RoleData[1].TeShuID, 100000);
  EXPECT_TRUE(csv.RoleData[1].SelfHasWeapon);
  EXPECT_FALSE(csv.RoleData[2].SelfHasWeapon) << "only 1 means true";
}

// "3|5|12" becomes the list 3, 5, 12, and a cell without a bar becomes a list of one. The second
// row has a fifth cell, "note", which shows that cells beyond the needed ones are ignored.
TEST(TableParsing, RefreshIdListsSplitOnBar) {
  CsvCtr csv = EmptyTables();
  ASSERT_TRUE(csv.LoadTable("刷新点配置表", Table({"h", "1,3|5|12,30,60", "2,7,100,5,note"})));
  ASSERT_EQ(csv.FreshDataList.size(), 2u);
  EXPECT_EQ(csv.FreshDataList[0].ShuaXinId, (std::vector<int>{3, 5, 12}));
  EXPECT_EQ(csv.FreshDataList[0].RreshGaiLv, 30);
  EXPECT_FLOAT_EQ(csv.FreshDataList[0].RreshTime, 60.f);
  EXPECT_EQ(csv.FreshDataList[1].ShuaXinId, (std::vector<int>{7}));
}

// The comma inside the brackets separates cells like every other comma. "(1,5)" therefore arrives
// as "(1" in column 4 and "5)" in column 5, each with its bracket still to be stripped, and
// WeightAdd is column 6. Blanks on either side of a bracket do no harm.
TEST(TableParsing, DrawRangeSpansTwoColumns) {
  CsvCtr csv = EmptyTables();
  ASSERT_TRUE(csv.LoadTable("ChoukaData", Table({"h", "1,3,50,(1,5),10", "0,4,3, ( 2 , 9 ) ,2"})));
  ASSERT_EQ(csv.choukaData.size(), 2u);
  const ChoukaData& r = csv.choukaData[0];
  EXPECT_EQ(r.ChoukaType, 1);
  EXPECT_EQ(r.Quality, 3);
  EXPECT_EQ(r.Weight, 50);
  EXPECT_EQ(r.MinNum, 1);
  EXPECT_EQ(r.MaxNum, 5);
  EXPECT_EQ(r.WeightAdd, 10);
  EXPECT_EQ(csv.choukaData[1].MinNum, 2);
  EXPECT_EQ(csv.choukaData[1].MaxNum, 9);
}

// Both rows carry the id 10003 and load without an error; the look-up returns the earlier one, 骑士.
// An id that no row has gives a null pointer, or an empty optional from the copying look-up, so
// callers must check before they use the result.
TEST(TableParsing, LookUpsTakeFirstMatchAndCopiesAreIndependent) {
  CsvCtr csv = EmptyTables();
  ASSERT_TRUE(
      csv.LoadTable("HeroData", Table({"h", "10003,骑士,10,400,35,20,4,1,0.08,0,0,a,b,60,100",
                                       "10003,重复,10,1,1,1,1,1,1,0,0,a,b,1,1"})));
  const HeroData* hero = csv.GetHeroData(10003);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->Name, "骑士");
  EXPECT_EQ(csv.GetHeroData(10004), nullptr);
  EXPECT_EQ(csv.GetRoleData(999), nullptr);
  EXPECT_EQ(csv.GetZombie(4999), nullptr);
  EXPECT_EQ(csv.GetWeaponData(99), nullptr);
  EXPECT_EQ(csv.GetDaoJuInfo(-1), nullptr);
  EXPECT_EQ(csv.GetDaoJuRefreshInfo(-1), nullptr);
  EXPECT_FALSE(csv.GetHeroDataCopy(1).has_value());

  std::optional<HeroData> copy = csv.GetHeroDataCopy(10003);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->LvNum, 100);
  copy->Hp = 1;
  // Setting the copy's Hp to 1 leaves the table's row at 400. Code that changes a hero's values
  // has to work on a copy, since the row is shared by everyone who looks it up.
  EXPECT_EQ(csv.GetHeroData(10003)->Hp, 400);
}

struct BadTable {
  const char* table;
  std::string text;
  const char* expected;  // a part of the error text
  friend void PrintTo(const BadTable& b, std::ostream* os) { *os << b.table; }
};

// A CTest-friendly name for a table's resource name (some are Chinese).
std::string Ascii(std::string_view table) {
  // A set top bit in the first byte marks a UTF-8 character outside ASCII, and such a name falls
  // through to the translations below. GoogleTest allows only ASCII letters, digits and
  // underscores in the name of a case. A table that is added under another Chinese name would be
  // called "Maps" until it gets a line here.
  for (std::string_view name : CsvCtr::TableNames)
    if (name == table && (name[0] & 0x80) == 0) return std::string(name);
  if (table == "道具配置表") return "Items";
  if (table == "刷新点配置表") return "RefreshPoints";
  return "Maps";
}

// Adds nothing to the base; the type exists so that TEST_P and the list of cases have a suite name
// to share.
class MalformedTable : public ::testing::TestWithParam<BadTable> {};

// One bad load must show in three places: the return value, ok() and the error text, which also
// goes to the log. The tables start out as the shipped ones, and only the one under test is
// replaced.
TEST_P(MalformedTable, StopsWithTableLineAndColumn) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  CsvCtr csv = EmptyTables();
  EXPECT_FALSE(csv.LoadTable(GetParam().table, GetParam().text));
  EXPECT_FALSE(csv.ok());
  EXPECT_NE(csv.error().find(GetParam().expected), std::string::npos) << csv.error();
  EXPECT_TRUE(engine::Log::Contains(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTable,
    ::testing::Values(
        BadTable{"HeroData",
                 Table({"h", "10001,a,10,400,35,20,4,1,0.08,0,0,a,b,60,100",
                        "10002,b,10,4x0,35,20,4,1,0.08,0,0,a,b,60,100"}),
                 "table \"HeroData\", line 3, column 4 (Hp): \"4x0\" is not an integer"},
        BadTable{"ZombieData", Table({"h", "5001,z,1,60,5,0.8,2,8,1,3,3,0.4s,d"}),
                 "table \"ZombieData\", line 2, column 12 (AttackYanChi)"},
        BadTable{"RoleData", Table({kRoleHeader, "1000,宅男,1,10,110,3,6,0.3,0.9,0,8,12,d,0,0"}),
                 "line 2, column 14 (TeShuTime-TeShuID): \"0\" has no '-'"},
        BadTable{"RoleData", Table({kRoleHeader, "1000,宅男,1,10,110,3,6,0.3,0.9,0,8,12,d,0-0,"}),
                 "line 2, column 15 (SelfHasWeapon): \"\" is not an integer"},
        BadTable{"ChoukaData", Table({"h", "0,4,3,1,1),2"}), "line 2, column 4 (MinNum)"},
        BadTable{"刷新点配置表", Table({"h", "1,3||5,30,60"}),
                 "table \"刷新点配置表\", line 2, column 2 (ShuaXinId)"},
        BadTable{"地图表", Table({"h", "100000,教学,Map0,1", "100001,一,Map1"}),
                 "table \"地图表\", line 3: 3 columns, the table needs 4"},
        BadTable{"WeaponData", "h\n100,小刀,0,1,4,0.2,1\n", "lines end in LF alone"},
        BadTable{"HeroData", Table({"h", "10003,a,10,400,35,20,4,nan,0.08,0,0,a,b,60,100"}),
                 "table \"HeroData\", line 2, column 8 (AttSp): \"nan\" is not a finite number"},
        BadTable{"道具配置表", Table({"h", "1,水果,1,1,-inf"}),
                 "line 2, column 5 (HuiFuNumber): \"-inf\" is not a finite number"},
        BadTable{"ZombieData", Table({"h", "5001,z,1,INFINITY,5,0.8,2,8,1,3,3,0.4,d"}),
                 "line 2, column 4 (HP): \"INFINITY\" is not a finite number"},
        // Values that read well but make no sense to the game.
        BadTable{
            "HeroData", Table({"h", "10003,a,10,0,35,20,4,1,0.08,0,0,a,b,60,100"}),
            "table \"HeroData\", line 2, column 4 (Hp): \"0\": a hero starts with more than 0"},
        BadTable{"HeroData", Table({"h", "10003,a,10,400,35,-3,4,1,0.08,0,0,a,b,60,100"}),
                 "line 2, column 6 (Att): \"-3\": an attack takes health"},
        BadTable{"HeroData", Table({"h", "10003,a,10,400,35,20,4,0,0.08,0,0,a,b,60,100"}),
                 "line 2, column 8 (AttSp): \"0\": a hero attacks more than 0 times a second"},
        BadTable{"ChoukaData", Table({"h", "0,4,3,(1,1),2", "1,3,0,(2,6),0"}),
                 "table \"ChoukaData\", line 3, column 3 (Weight): \"0\": a row is drawn by a "
                 "weight of 1 or more"},
        BadTable{"ChoukaData", Table({"h", "0,4,-40,(1,1),2"}), "line 2, column 3 (Weight)"},
        BadTable{"ChoukaData", Table({"h", "1,4,40,(-2,4),0"}),
                 "line 2, column 4 (MinNum): \"(-2\": a fragments card gives at least 1"},
        BadTable{"ChoukaData", Table({"h", "1,4,40,(5,3),0"}),
                 "line 2, column 5 (MaxNum): \"3)\": the range ends below its start"},
        BadTable{"ChoukaData", Table({"h", "0,4,3,(1,1),-2"}), "line 2, column 6 (WeightAdd)"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + Ascii(info.param.table); });

TEST(TableLoading, MissingTableIsNamedAndOthersStillLoad) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  // `std::less<>` lets `find` below take the string_view as it is, without building a std::string
  // for each look-up.
  std::map<std::string, std::string, std::less<>> files = {
      {"WeaponData", Table({"h", "100,小刀,0,1,4,0.2,1"})}};
  // This constructor takes the source of the tables as a function from name to text. An empty
  // optional means that there is no such file, which is a different error from a file without
  // rows. Here one table is missing, one has a row and the others hold only a header.
  CsvCtr csv([&](std::string_view name) -> std::optional<std::string> {
    if (name == "地图表") return std::nullopt;
    auto it = files.find(name);
    return it == files.end() ? std::string("h\r\n") : it->second;
  });
  EXPECT_FALSE(csv.ok());
  // `rfind` with position 0 matches at the start only, so this checks that the missing table comes
  // first in the error text.
  EXPECT_EQ(csv.error().rfind("table \"地图表\": assets/tables/地图表.csv is missing", 0), 0u)
      << csv.error();
  EXPECT_TRUE(engine::Log::Contains("地图表.csv is missing"));
  // The weapon row can be looked up although ok() is false: one broken table does not keep a good
  // one from being filled.
  ASSERT_NE(csv.GetWeaponData(100), nullptr);
  EXPECT_TRUE(csv.MapList.empty());
  // A table that holds only its header is broken too; the missing one is named once.
  EXPECT_NE(csv.error().find("table \"HeroData\": no rows"), std::string::npos) << csv.error();
  EXPECT_EQ(csv.error().find("table \"地图表\": no rows"), std::string::npos) << csv.error();
  EXPECT_EQ(csv.error().find("table \"WeaponData\": no rows"), std::string::npos);
}

// The rows a new profile starts from and the map positions the game relies on.
struct MissingRows {
  const char* name;
  const char* table;
  std::function<std::string(std::string)> edit;  // of the shipped text
  const char* expected;
  friend void PrintTo(const MissingRows& m, std::ostream* os) { *os << m.name; }
};

// An empty fixture that only carries the parameter type, as MalformedTable does above.
class TablesWithoutNeededRows : public ::testing::TestWithParam<MissingRows> {};

// With "10003," the text "h, 10003,a, 10004,b", one entry per line, keeps its first and third
// lines. The comma belongs in `start`, or "1001" would also match a row 10010. The first line can
// never match, as no line end stands before it. Text without a match comes back unchanged, so a
// case built on it then fails at the check of ok().
std::string DropLineStarting(std::string text, const std::string& start) {
  std::size_t at = text.find("\r\n" + start);
  // For a last row without a line end the inner search gives npos, and `erase` then cuts to the
  // end of the text.
  if (at != std::string::npos) text.erase(at, text.find("\r\n", at + 2) - at);
  return text;
}

TEST_P(TablesWithoutNeededRows, AreBrokenTables) {
  engine::Log::SetEcho(false);
  const MissingRows& c = GetParam();
  // Wraps the normal loading and changes only the table of this case, so the rest is the shipped
  // data. A table that cannot be loaded is passed on as missing and never reaches `edit`.
  CsvCtr csv([&](std::string_view name) -> std::optional<std::string> {
    auto text = engine::Resources::LoadTable(name);
    if (text && name == c.table) return c.edit(*text);
    return text;
  });
  EXPECT_FALSE(csv.ok());
  EXPECT_NE(csv.error().find(c.expected), std::string::npos) << csv.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TablesWithoutNeededRows,
    ::testing::Values(
        MissingRows{"EmptyFile", "ZombieData", [](std::string) { return std::string(); },
                    "table \"ZombieData\": no rows"},
        MissingRows{"HeaderOnly", "WeaponData",
                    [](std::string t) { return t.substr(0, t.find("\r\n") + 2); },
                    "table \"WeaponData\": no rows"},
        MissingRows{"NoStartingHero", "HeroData",
                    [](std::string t) { return DropLineStarting(t, "10003,"); },
                    "table \"HeroData\": no row for the starting hero 10003"},
        MissingRows{"NoStartingRole", "RoleData",
                    [](std::string t) { return DropLineStarting(t, "1001,"); },
                    "table \"RoleData\": no row for the starting role 1001"},
        MissingRows{"NoEndlessRun", "地图表",
                    [](std::string t) { return DropLineStarting(t, "200000,"); },
                    "table \"地图表\", line 3: expected the row of the endless run (Id 200000), "
                    "found Id 100001"},
        MissingRows{"StageMissing", "地图表",
                    [](std::string t) { return DropLineStarting(t, "100007,"); },
                    "line 10: expected the row of stage 7 (Id 100007), found Id 100008"},
        MissingRows{"LastStageMissing", "地图表",
                    [](std::string t) { return DropLineStarting(t, "100016,"); },
                    "the table ends before the row of stage 16 (Id 100016)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
