// SPDX-License-Identifier: MIT
#include "data/UserMgr.h"

#include <algorithm>

#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "frame/CommonText.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/store/Prefs.h"

namespace game {

// Holds the player's profile in static members and writes changes through LocalMgr. The current
// hero and the current role are each saved twice, under their own id and under a fixed key for the
// current one. Functions that need a table row log an error and return false while Tables is null.
// LoadCurrentUser fills the hero and then makes sure it can be played; CheckDay fills
// dailyRefresh, which SetTenNum needs.
const CsvCtr* UserMgr::Tables = nullptr;
std::optional<game::RoleData> UserMgr::RoleData;
std::optional<game::UserRoleData> UserMgr::CurrentUserRoleData;
std::optional<game::HeroData> UserMgr::Data;
std::optional<game::UserData> UserMgr::CurrentUserData;
std::optional<game::RoleList> UserMgr::CurrentRoleList;
std::optional<game::UserChouData> UserMgr::CurrentUserChoukaData;
std::optional<game::ChouKaNum> UserMgr::CurrentUserChouKaNum;
std::optional<game::DailyRefresh> UserMgr::dailyRefresh;
int UserMgr::HasAd = 0;
std::optional<game::CheckPointClass> UserMgr::checkPointClass;

// A new engine starts with no profile in memory and no tables (they belonged to the old one).
static engine::StaticReset resetUserMgr{[] {
  UserMgr::ResetProfile();
  UserMgr::Tables = nullptr;
}};

namespace {

LocalMgr& Local() { return LocalMgr::GetInstance(); }

// `what` names the operation, `need` the table and the row it wanted.
bool HaveTables(const char* what, const std::string& need) {
  if (UserMgr::Tables) return true;
  engine::Log::Error(std::string(what) + "：配置表未加载，" + need + "无从读取");
  return false;
}

}  // namespace

UserData UserMgr::NewUserData(const HeroData& row) {
  UserData user;
  user.ID = row.ID;
  user.Name = row.Name;
  user.Level = 0;
  user.Skill = 0;
  // A new hero has level 0, so its stats are the row's base values.
  user.HPMax = row.Hp;
  user.Attack = row.Att;
  user.AttackSP = row.AttSp;
  user.LvNum = 0;
  return user;
}

bool UserMgr::ChuShiHuaUser(int ID) {
  if (!HaveTables("ChuShiHuaUser", "英雄表 HeroData 中英雄 " + std::to_string(ID) + " 的一行"))
    return false;
  const HeroData* row = Tables->GetHeroData(ID);
  if (!row) {
    engine::Log::Error("ChuShiHuaUser：英雄表中没有英雄 " + std::to_string(ID));
    return false;
  }
  Data = *row;
  // Memory changes before the writes, so a failed save still leaves the new hero in play for this
  // run.
  CurrentUserData = NewUserData(*row);
  bool saved = Local().SetStringClass(std::to_string(ID), *CurrentUserData);
  // The write stands left of &&, so it happens even when the first one failed; the result is true
  // only if both worked.
  return Local().SetStringClass(CurrentUserName, *CurrentUserData) && saved;
}

bool UserMgr::ChuShiHuaRole(int id, int HeroNumber) {
  if (!HaveTables("ChuShiHuaRole", "角色表 RoleData 中角色 " + std::to_string(id) + " 的一行"))
    return false;
  const game::RoleData* row = Tables->GetRoleData(id);
  if (!row) {
    engine::Log::Error("ChuShiHuaRole：角色表中没有角色 " + std::to_string(id));
    return false;
  }
  RoleData = *row;
  UserRoleData role;
  role.ID = row->ID;
  role.Name = row->Name;
  role.Quality = row->Quality;
  role.Debris = 0;
  role.RoleNum = HeroNumber;
  // With 0 copies the record is still created, but marked as not owned.
  role.IsHave = HeroNumber > 0;
  CurrentUserRoleData = role;
  bool saved = Local().SetStringClass(std::to_string(id), role);
  // As with the hero, the second write is made whatever the first returned.
  return Local().SetStringClass(CurrentUserRoleName, role) && saved;
}

bool UserMgr::ChuShiHuaRoleIdList(const UserRoleData& currentid) {
  // The first member creates the squad. The whole list is then saved, not just the new entry.
  if (!CurrentRoleList) CurrentRoleList = RoleList{};
  CurrentRoleList->CurrentRoleList.push_back(currentid);
  return Local().SetStringClass(CurrentUserRoleIdList, *CurrentRoleList);
}

bool UserMgr::RomveRoleIdList(const UserRoleData& currentid) {
  if (!CurrentRoleList) {
    engine::Log::Warning("RomveRoleIdList：阵容不存在");
    return false;
  }
  auto& list = CurrentRoleList->CurrentRoleList;
  // Matches by ID alone and takes out the first match, so other entries with that ID stay.
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const UserRoleData& r) { return r.ID == currentid.ID; });
  if (it != list.end()) list.erase(it);
  // Saved even when nothing matched: true means the write worked, not that a role was removed.
  return Local().SetStringClass(CurrentUserRoleIdList, *CurrentRoleList);
}

// The parameter hides UserMgr::Data, so the current hero in memory is not touched. A fresh level 0
// record replaces whatever is stored under this id.
bool UserMgr::SaveHero(const HeroData& Data) {
  return Local().SetStringClass(std::to_string(Data.ID), NewUserData(Data));
}

bool UserMgr::ChuShiHuaChouka(const ChoukaData& data, int addnum) {
  CurrentUserChoukaData = UserChouData{addnum};
  // The key is the quality number, so rows of the same quality share one bonus.
  return Local().SetStringClass(std::to_string(data.Quality), *CurrentUserChoukaData);
}

bool UserMgr::ChuShiHuaChoukaNum(int num) {
  CurrentUserChouKaNum = ChouKaNum{num};
  return Local().SetStringClass(CurrentUserChoukaNum, *CurrentUserChouKaNum);
}

int UserMgr::GetSetpIndex() { return LocalMgr::GetCheckedInt(SetpIndexKey, 0, 0, LastSetpIndex); }

bool UserMgr::SetSetpIndex(int index) { return engine::Prefs::SetInt(SetpIndexKey, index); }

bool UserMgr::IsPlayableHero(int id) {
  // Without tables the row counts as present, and the template file alone decides.
  bool row = !Tables || Tables->GetHeroData(id);
  auto templ = engine::Resources::Resolve(CommonText::PlayerPath + std::to_string(id), {".json"});
  return row && templ.has_value();
}

void UserMgr::LoadCurrentUser() {
  if (auto hero = Local().GetStringClass<UserData>(CurrentUserName))
    CurrentUserData = *hero;
  else
    ChuShiHuaUser(StartingHero);
  // Runs for a new hero as well as a stored one. If neither could be made, CurrentUserData is
  // empty and the call returns at once.
  EnsurePlayableHero();
}

void UserMgr::EnsurePlayableHero() {
  if (!CurrentUserData || IsPlayableHero(CurrentUserData->ID)) return;
  int lost = CurrentUserData->ID;
  engine::Log::Warning("英雄 " + std::to_string(lost) + " 没有配置表数据或模板，改用初始英雄 " +
                       std::to_string(StartingHero) + "（英雄 " + std::to_string(lost) +
                       " 的存档保留不动）");
  // The starting hero's own record comes first, because ChuShiHuaUser would overwrite its progress
  // with a new one. The current hero's key is not rewritten on this path, so a later load tries
  // the lost hero again.
  if (auto own = Local().GetStringClass<UserData>(std::to_string(StartingHero))) {
    CurrentUserData = *own;
    if (Tables)
      if (const HeroData* row = Tables->GetHeroData(StartingHero)) Data = *row;
  } else {
    ChuShiHuaUser(StartingHero);
  }
}

DailyRefresh UserMgr::GetNewDayData() {
  if (auto stored = Local().GetStringClass<DailyRefresh>(NewDayKey)) return *stored;
  // Due at the moment it is made, so CheckDay gives it a proper midnight right after.
  DailyRefresh fresh{DailyTenNum, engine::Clock::NowLocal()};
  Local().SetStringClass(NewDayKey, fresh);
  return fresh;
}

void UserMgr::CheckDay() {
  dailyRefresh = GetNewDayData();
  engine::DateTime now = engine::Clock::NowLocal();
  // Times are whole seconds, so a record made this very second counts as due (the first start
  // moves its due time to midnight at once), and so does the stroke of midnight itself.
  if (now < dailyRefresh->SaveTime) return;
  // A count of 0 or 1 is refilled; 2 or more carries over unchanged.
  if (dailyRefresh->TenNum <= 1) dailyRefresh->TenNum = DailyTenNum;
  // Counted from today, not from the old due time: at 15:20 on the 3rd it becomes midnight
  // starting the 4th, however many days were missed.
  dailyRefresh->SaveTime = now.Date().AddDays(1);
  Local().SetStringClass(NewDayKey, *dailyRefresh);
}

bool UserMgr::SetTenNum() {
  if (!dailyRefresh) {
    engine::Log::Error("对象不存在");
    return false;
  }
  if (dailyRefresh->TenNum < 1) {
    engine::Log::Info("没有次数了");
    return false;
  }
  dailyRefresh->TenNum -= 1;
  bool saved = Local().SetStringClass(NewDayKey, *dailyRefresh);
  // Reading back makes memory follow the store. If nothing can be read, the lowered count stays in
  // memory.
  if (auto back = Local().GetStringClass<DailyRefresh>(NewDayKey)) dailyRefresh = std::move(back);
  return saved;
}

std::string UserMgr::ErrorCodeToString(int errorCode) {
  if (errorCode == 4001) return "当前广告暂无，请稍后重试";
  return "未定义的错误码：" + std::to_string(errorCode);
}

bool UserMgr::InitUserCheckPointData() {
  // Replaced before the table check, so a failed call leaves an empty list, not the earlier one.
  // An empty map table also returns true without writing anything.
  checkPointClass = CheckPointClass{};
  if (!HaveTables("InitUserCheckPointData", "地图表的关卡")) return false;
  for (const MapData& row : Tables->MapList)
    checkPointClass->checkPointList.push_back(
        CheckPointData{row.Id, row.Name, row.PreName, row.isOpen});
  // Saved once, whole: a list cut short by a crash would never be rebuilt.
  if (checkPointClass->checkPointList.empty()) return true;
  return Local().SetStringClass(CheckPointListKey, *checkPointClass);
}

// Clears memory only; the stored records remain. Tables is left set, which is why the engine reset
// above clears it separately.
void UserMgr::ResetProfile() {
  RoleData.reset();
  CurrentUserRoleData.reset();
  Data.reset();
  CurrentUserData.reset();
  CurrentRoleList.reset();
  CurrentUserChoukaData.reset();
  CurrentUserChouKaNum.reset();
  dailyRefresh.reset();
  HasAd = 0;
  checkPointClass.reset();
}

}  // namespace game
