// SPDX-License-Identifier: MIT
// Values in the store that the game itself never writes are put right where they are read: the
// reader gives the corrected value, warns once naming the key and the member, and saves it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "game/data_profile/ProfileFixture.h"

namespace {

using engine::Log;
using engine::Prefs;
using game::LocalMgr;

LocalMgr& Local() { return LocalMgr::GetInstance(); }

// With the member fixed as a template argument, each instantiation is a plain function that fits
// Stored::read. No case expects -12345, so a record that cannot be read fails the test instead of
// passing as a value.
template <class T, auto Member>
double Read(const std::string& key) {
  auto record = Local().GetStringClass<T>(key);
  return record ? static_cast<double>((*record).*Member) : -12345;
}

const char* kRole = R"({"ID":1000,"Name":"宅男","Debris":3,"RoleNum":1,"IsHave":true,"Quality":1})";
// Health fits the fixture's row for 10003: 400 + 2 points * 35 = 470. That is the value
// HeroHealthAboveEveryPoint expects back in place of 2000000000.
const char* kHero =
    R"({"ID":10003,"Name":"皇家骑士","Level":3,"Skill":1,"HPMax":470,"Attack":24,"AttackSP":1.08,)"
    R"("LvNum":10.0,"HpAddValue":2,"AttackAddValue":0,"AttackSPAddValue":0})";

// `text` with the member `name` set to `value` (the member must be in it).
std::string With(std::string text, const std::string& name, const std::string& value) {
  // The quotes and the colon make the whole name match, so AttackSP is not found inside
  // AttackSPAddValue. The old value ends at the next comma or closing brace, which suits plain
  // values but not lists or nested records. With(kRole, "Debris", "-30") turns "Debris":3 into
  // "Debris":-30.
  const std::string at = "\"" + name + "\":";
  std::size_t from = text.find(at) + at.size();
  std::size_t to = text.find_first_of(",}", from);
  return text.replace(from, to - from, value);
}

// One spoiled value and what its reader must make of it. An empty `text` selects `number`, so a
// case for empty record text cannot be written in this form.
struct Stored {
  const char* name;
  std::string key;
  std::string text;    // the record's JSON text; empty for a plain number
  int number;          // the plain number stored when `text` is empty
  // Follows the key in the warning: 的 and the member's name for a record, 为 and the bad number for
  // a plain value.
  const char* member;  // as the warning names it
  // Gets the key the value was stored under, and is called twice by the test.
  std::function<double(const std::string&)> read;
  // Compared as a double, so a float member needs a value that both types hold exactly: 1.0 works,
  // while 1.08 would differ after widening.
  double expected;
  friend void PrintTo(const Stored& s, std::ostream* os) { *os << s.name; }
};

// Each case is a test of its own with a new store and a cleared log, so the count of warnings
// starts at zero.
class StoredValue : public profile_test::ProfileTest,
                    public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredValue, IsReadWithinRangeWarnedOnceAndSavedBack) {
  const Stored& c = GetParam();
  // Fixes now for the NewDay cases. A due time of 2026-01-16 00:00 is then 14 hours ahead, within
  // the one day allowed, so only TenNum is out of range in the TenNum cases.
  engine::Clock::UseFake({2026, 1, 15, 10, 0, 0});
  if (c.text.empty())
    Prefs::SetInt(c.key, c.number);
  else
    Prefs::SetString(c.key, c.text);
  const std::string before = c.text.empty() ? std::to_string(c.number) : c.text;

  EXPECT_DOUBLE_EQ(c.read(c.key), c.expected);
  const std::string warning = "存档 \"" + c.key + "\" " + c.member;
  // Counts afresh at each call, so the same lambda serves after the first read and after the
  // second.
  auto told = [&] {
    return std::count_if(Log::Lines().begin(), Log::Lines().end(),
                         [&](const std::string& l) { return l.find(warning) != l.npos; });
  };
  EXPECT_EQ(told(), 1) << "wanted one warning with: " << warning;
  // Saved back at once: the store holds the corrected value, the next read says nothing.
  const std::string after =
      c.text.empty() ? std::to_string(Prefs::GetInt(c.key, -1)) : Prefs::GetString(c.key);
  // Shows that the first read changed the store. The second read below then has to give the same
  // value and leave the count at 1, which it could not do if the bad value were still stored.
  EXPECT_NE(after, before);
  EXPECT_DOUBLE_EQ(c.read(c.key), c.expected);
  EXPECT_EQ(told(), 1);
}

using game::ChouKaNum;
using game::DailyRefresh;
using game::UserChouData;
using game::UserData;
using game::UserRoleData;

// This reader and the next two ignore the key because the getters they call take none. Their cases
// must therefore name the key the getter uses, or the spoiled value is never read.
double Money(const std::string&) { return Local().GetGameMoney(); }
double AdFlag(const std::string&) { return Local().GetAdPlayCtrl(); }
double TourStep(const std::string&) { return game::UserMgr::GetSetpIndex(); }
// Members without a role row are dropped: of 1000, 5001, 1999, -1 and 1027 only the first and last
// have one, which gives 2. A thousand copies of 1001 give 5, so the list is cut to length but
// repeats are kept. -1 marks an unreadable record.
double SquadSize(const std::string& key) {
  auto squad = Local().GetStringClass<game::RoleList>(key);
  return squad ? static_cast<double>(squad->CurrentRoleList.size()) : -1;
}
// Measured from the fake clock, so 0 means due now. That is what a due time in year 9999 is
// corrected to, being more than a day ahead.
double DueInHours(const std::string& key) {
  auto daily = Local().GetStringClass<DailyRefresh>(key);
  if (!daily) return -1;
  return static_cast<double>(daily->SaveTime.TotalSeconds() -
                             engine::Clock::NowLocal().TotalSeconds()) /
         3600;
}
// The fixture has three maps, so a list of four that ends with the unknown 100003 comes back with
// 3.
double CheckPoints(const std::string& key) {
  auto list = Local().GetStringClass<game::CheckPointClass>(key);
  return list ? static_cast<double>(list->checkPointList.size()) : -1;
}

// Builds a squad record from copies of kRole that differ only in ID. The comma goes before each
// entry but the first, so an empty list also gives valid JSON.
std::string Squad(const std::vector<int>& ids) {
  std::string text = R"({"CurrentRoleList":[)";
  for (std::size_t i = 0; i < ids.size(); ++i)
    text += (i ? "," : "") + With(kRole, "ID", std::to_string(ids[i]));
  return text + "]}";
}

// The fixture's tables: heroes 10003 and 10001 (top level 20; 10003 attacks 1 time a second
// and 0.08 more a point), roles 1000 (quality 1), 1001 and 1027, and three maps.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValue,
    ::testing::Values(
        Stored{"RoleNumBelowZero", "1000", With(kRole, "RoleNum", "-5"), 0, "的 RoleNum",
               Read<UserRoleData, &UserRoleData::RoleNum>, 0},
        Stored{"RoleNumAtIntMax", "1000", With(kRole, "RoleNum", "2147483647"), 0, "的 RoleNum",
               Read<UserRoleData, &UserRoleData::RoleNum>, 8},
        Stored{"DebrisBelowZero", "1000", With(kRole, "Debris", "-30"), 0, "的 Debris",
               Read<UserRoleData, &UserRoleData::Debris>, 0},
        Stored{"QualityNinetyNine", "1000", With(kRole, "Quality", "99"), 0, "的 Quality",
               Read<UserRoleData, &UserRoleData::Quality>, 1},
        Stored{"RoleIdNotItsKey", "1000", With(kRole, "ID", "1027"), 0, "的 ID",
               Read<UserRoleData, &UserRoleData::ID>, 1000},
        Stored{"MoneyBelowZero", "Money", "", -50, "为 -50", Money, 0},
        Stored{"MoneyAboveTheCap", "Money", "", 12000000, "为 12000000", Money, 9999999},
        Stored{"TenNumBelowZero", "NewDay", R"({"TenNum":-3,"SaveTime":"2026-01-16T00:00:00"})", 0,
               "的 TenNum", Read<DailyRefresh, &DailyRefresh::TenNum>, 0},
        Stored{"TenNumAtIntMax", "NewDay",
               R"({"TenNum":2147483647,"SaveTime":"2026-01-16T00:00:00"})", 0, "的 TenNum",
               Read<DailyRefresh, &DailyRefresh::TenNum>, DailyRefresh::MaxTenNum},
        Stored{"DueInYear9999", "NewDay", R"({"TenNum":1,"SaveTime":"9999-12-31T23:59:59"})", 0,
               "的 SaveTime", DueInHours, 0},
        Stored{"ChoukaNumBelowZero", "CurrentUserChoukaNum", R"({"ChoukaNum":-4})", 0,
               "的 ChoukaNum", Read<ChouKaNum, &ChouKaNum::ChoukaNum>, 0},
        Stored{"ChoukaNumAtIntMax", "CurrentUserChoukaNum", R"({"ChoukaNum":2147483647})", 0,
               "的 ChoukaNum", Read<ChouKaNum, &ChouKaNum::ChoukaNum>, ChouKaNum::MaxChoukaNum},
        Stored{"BonusFarBelowZero", "4", R"({"AddWeight":-1000000})", 0, "的 AddWeight",
               Read<UserChouData, &UserChouData::AddWeight>, 0},
        Stored{"BonusAtIntMax", "4", R"({"AddWeight":2147483647})", 0, "的 AddWeight",
               Read<UserChouData, &UserChouData::AddWeight>, 0},
        Stored{"HeroLevelBelowZero", "10003", With(kHero, "Level", "-1"), 0, "的 Level",
               Read<UserData, &UserData::Level>, 0},
        Stored{"HeroLevelAtIntMax", "10003", With(kHero, "Level", "2147483647"), 0, "的 Level",
               Read<UserData, &UserData::Level>, 20},
        Stored{"HeroPointsAtIntMax", "10003", With(kHero, "HpAddValue", "2147483647"), 0,
               "的 HpAddValue", Read<UserData, &UserData::HpAddValue>, 3},
        Stored{"HeroAttackSpeed3e38", "CurrentUser", With(kHero, "AttackSP", "3e38"), 0,
               "的 AttackSP", Read<UserData, &UserData::AttackSP>, 1.0},
        Stored{"HeroHealthAboveEveryPoint", "10003", With(kHero, "HPMax", "2000000000"), 0,
               "的 HPMax", Read<UserData, &UserData::HPMax>, 470},
        Stored{"HeroIdNotItsKey", "10001", kHero, 0, "的 ID", Read<UserData, &UserData::ID>, 10001},
        Stored{"SquadMemberWithoutARoleRow", "CurrentUserRoleIdList",
               Squad({1000, 5001, 1999, -1, 1027}), 0, "的 CurrentRoleList", SquadSize, 2},
        Stored{"SquadOfAThousand", "CurrentUserRoleIdList", Squad(std::vector<int>(1000, 1001)), 0,
               "的 CurrentRoleList", SquadSize, 5},
        Stored{"CheckPointPastTheLastMap", "CheckPointList",
               R"({"checkPointList":[{"Id":100000,"Name":"新手教学","PreName":"Map0","isOpen":1},)"
               R"({"Id":100001,"Name":"废弃小区","PreName":"Map1","isOpen":1},)"
               R"({"Id":100002,"Name":"街心公园","PreName":"Map2","isOpen":0},)"
               R"({"Id":100003,"Name":"便利店街","PreName":"Map17","isOpen":1}]})",
               0, "的 checkPointList", CheckPoints, 3},
        Stored{"AdFlagFive", "AD", "", 5, "为 5", AdFlag, 1},
        Stored{"TourStepNinetyNine", "SetpIndex", "", 99, "为 99", TourStep, 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
