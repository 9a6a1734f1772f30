// SPDX-License-Identifier: MIT
#include "data/StoredRanges.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "collection/RoleCounting.h"
#include "data/CsvCtr.h"
#include "data/HeroStats.h"
#include "data/UserMgr.h"
#include "platform/core/Clock.h"
#include "platform/core/NumberText.h"

namespace game {
namespace {

// Corrects records read from the store, with one overload for each record type handing its members
// to RecordCheck, which logs and flags every change. The order inside an overload matters: the ID
// is settled before it picks a table row, the level before it limits the points, and the points
// before health and attack are worked out from them. Checks that need no table still run when none
// is loaded.
constexpr int kLowestQuality = 1;
constexpr int kHighestQuality = 4;
// How many ids a warning about dropped squad entries lists.
constexpr std::size_t kIdsNamed = 5;

// A role or hero record kept under its id holds that id; other keys ("CurrentUser") say
// nothing about it.
void IdOfKey(RecordCheck& check, int& id) {
  // A record under key "12" that holds ID 15 gets ID 12, and the table lookups that follow use row
  // 12.
  if (auto keyId = engine::ParseNumber<int>(check.key()))
    check.Equal("ID", id, *keyId, "与它的键不符");
}

// Health and attack grow by a whole number per point, attack speed by a float: a value beyond
// what every point of the hero gives, or not above 0, is worked out from the points spent. (A
// hero weaker than its row is left alone: it harms nothing, and test stores make frail heroes.)
template <class T>
void WithinPoints(RecordCheck& check, const char* member, T& value, T none, T all, T derived) {
  // The larger end is taken because a row whose growth per point is negative has its highest value
  // at no points.
  const T high = std::max(none, all);
  if constexpr (std::is_same_v<T, int>) {
    if (value > 0 && value <= high) return;
    check.Equal(member, value, derived, "超出这名英雄的属性点能达到的范围");
  } else {
    // For a float, min() is the smallest positive normal number, not the most negative one, so 0
    // and negative values fall outside the range.
    check.Within(member, value, std::numeric_limits<float>::min(), high, derived);
  }
}

}  // namespace

void CheckStored(RecordCheck& check, UserRoleData& record) {
  IdOfKey(check, record.ID);
  check.Within("RoleNum", record.RoleNum, 0, RoleCounting::MaxCopies);
  check.Within("Debris", record.Debris, 0, UserRoleData::MaxDebris);
  // The row is looked up only for a bad quality. With a row the table's quality is used; without
  // one the value is clamped, so 0 becomes 1 and 9 becomes 4.
  if (record.Quality < kLowestQuality || record.Quality > kHighestQuality) {
    const RoleData* row = UserMgr::Tables ? UserMgr::Tables->GetRoleData(record.ID) : nullptr;
    if (row)
      check.Equal("Quality", record.Quality, row->Quality, "不是 1 到 4 的品质");
    else
      check.Within("Quality", record.Quality, kLowestQuality, kHighestQuality);
  }
}

void CheckStored(RecordCheck& check, UserData& record) {
  IdOfKey(check, record.ID);
  const HeroData* row = UserMgr::Tables ? UserMgr::Tables->GetHeroData(record.ID) : nullptr;
  // The max keeps the range valid for the clamp if the table holds a negative upper level.
  check.Within("Level", record.Level, 0, row ? std::max(row->LvUpper, 0) : UserData::MaxLevel);
  // Every level gives one point, so no count of points exceeds the level.
  check.Within("Skill", record.Skill, 0, record.Level);
  // The limit is the level as corrected above: Level 99 with an upper level of 30 becomes 30, and
  // 45 points then become 30.
  check.Within("HpAddValue", record.HpAddValue, 0, record.Level);
  check.Within("AttackAddValue", record.AttackAddValue, 0, record.Level);
  check.Within("AttackSPAddValue", record.AttackSPAddValue, 0, record.Level);
  // Five arguments select the float overload, so progress out of range drops to 0 instead of
  // stopping at the nearer bound.
  check.Within("LvNum", record.LvNum, 0, UserData::MaxLvNum, 0);
  // Without a row there is no base to compare with, so health, attack and attack speed stay as
  // stored.
  if (!row) return;
  const int top = std::max(row->LvUpper, 0);
  // `top` points in this one stat set its limit. The replacement uses HpAddValue, which has to be
  // corrected before this line.
  WithinPoints(check, "HPMax", record.HPMax, HeroStats::MaxHp(*row, 0), HeroStats::MaxHp(*row, top),
               HeroStats::MaxHp(*row, record.HpAddValue));
  WithinPoints(check, "Attack", record.Attack, HeroStats::Attack(*row, 0),
               HeroStats::Attack(*row, top), HeroStats::Attack(*row, record.AttackAddValue));
  WithinPoints(check, "AttackSP", record.AttackSP, HeroStats::AttackSpeed(*row, 0),
               HeroStats::AttackSpeed(*row, top),
               HeroStats::AttackSpeed(*row, record.AttackSPAddValue));
}

void CheckStored(RecordCheck& check, RoleList& record) {
  auto& squad = record.CurrentRoleList;
  if (const CsvCtr* tables = UserMgr::Tables) {
    std::string dropped;
    std::size_t count = 0;
    // Unknown roles go before the size check, so they take no places from known ones. The order of
    // the rest is kept, which the cut to the first MaxSquad relies on.
    std::erase_if(squad, [&](const UserRoleData& entry) {
      if (tables->GetRoleData(entry.ID)) return false;
      // The count goes on after the listed ids stop: seven unknown roles give five ids, an
      // ellipsis and the number 7.
      if (count++ < kIdsNamed) dropped += (dropped.empty() ? "" : "、") + std::to_string(entry.ID);
      return true;
    });
    if (count > 0)
      check.Corrected("CurrentRoleList", "有 " + std::to_string(count) + " 名角色表中没有的成员（" +
                                             dropped + (count > kIdsNamed ? "……" : "") +
                                             "），不带入队伍");
  }
  // Needs no table, so the squad is cut to size even when the check above was skipped.
  if (squad.size() > RoleList::MaxSquad) {
    check.Corrected("CurrentRoleList", "有 " + std::to_string(squad.size()) + " 名成员，只有 " +
                                           std::to_string(RoleList::MaxSquad) + " 个栏位，只带前 " +
                                           std::to_string(RoleList::MaxSquad) + " 名");
    squad.resize(RoleList::MaxSquad);
  }
}

void CheckStored(RecordCheck& check, UserChouData& record) {
  // Equal replaces anything that differs from 0, so a valid bonus has to leave here first.
  if (record.AddWeight >= 0 && record.AddWeight <= UserChouData::MaxAddWeight) return;
  check.Equal("AddWeight", record.AddWeight, 0,
              "不在游戏能写入的 0 到 " + std::to_string(UserChouData::MaxAddWeight) + " 之间");
}

void CheckStored(RecordCheck& check, ChouKaNum& record) {
  check.Within("ChoukaNum", record.ChoukaNum, 0, ChouKaNum::MaxChoukaNum);
}

void CheckStored(RecordCheck& check, DailyRefresh& record) {
  check.Within("TenNum", record.TenNum, 0, DailyRefresh::MaxTenNum);
  const engine::DateTime now = engine::Clock::NowLocal();
  // At 10:00 on the 3rd the limit is 10:00 on the 4th: a due time of midnight starting the 4th is
  // kept, midnight starting the 5th is corrected.
  if (record.SaveTime > now.AddDays(1)) {
    check.Corrected("SaveTime",
                    "为 " + record.SaveTime.ToIso() +
                        "，比现在晚了一天以上（游戏最多定到下一个午夜），按现在到期处理");
    // UserMgr::CheckDay treats a time that is not in the future as due, so the allowance is
    // renewed there.
    record.SaveTime = now;
  }
}

void CheckStored(RecordCheck& check, CheckPointClass& record) {
  auto& list = record.checkPointList;
  // An empty map table is skipped too; otherwise the resize below would wipe the player's whole
  // list.
  if (const CsvCtr* tables = UserMgr::Tables; tables && !tables->MapList.empty()) {
    const auto& maps = tables->MapList;
    if (list.size() > maps.size()) {
      check.Corrected("checkPointList", "有 " + std::to_string(list.size()) + " 项，地图表只有 " +
                                            std::to_string(maps.size()) + " 张地图，多出的不显示");
      list.resize(maps.size());
    }
    // After the cut above the list is no longer than the table, so maps[i] exists. A shorter list
    // is not filled up here.
    for (std::size_t i = 0; i < list.size(); ++i) {
      const MapData& map = maps[i];
      CheckPointData& point = list[i];
      if (point.Id == map.Id) continue;
      check.Corrected("checkPointList[" + std::to_string(i) + "].Id",
                      "为 " + std::to_string(point.Id) + "，地图表这一位置是 " +
                          std::to_string(map.Id) + "，按地图表处理");
      // Only the identity comes from the table; the entry keeps its stored isOpen.
      point.Id = map.Id;
      point.Name = map.Name;
      point.PreName = map.PreName;
    }
  }
  for (std::size_t i = 0; i < list.size(); ++i)
    check.Within("checkPointList[" + std::to_string(i) + "].isOpen", list[i].isOpen, 0, 1);
}

void CheckStored(RecordCheck& check, Agreement& record) {
  check.Within("yongHu", record.yongHu, 0, 1);
  check.Within("yingSi", record.yingSi, 0, 1);
}

}  // namespace game
