// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "data/records/CheckPointClass.h"
#include "data/records/DailyRefresh.h"
#include "data/records/RoleList.h"
#include "data/records/UserChouData.h"
#include "data/records/UserData.h"
#include "data/records/UserRoleData.h"
#include "data/rows/ChoukaData.h"
#include "data/rows/HeroData.h"
#include "data/rows/RoleData.h"

namespace game {

class CsvCtr;

/// The player's profile while the game runs (all static). Its operations create the profile
/// records on first use and write every change through to the store at once. A field left
/// empty (std::nullopt) has not been loaded or created yet.
class UserMgr {
 public:
  // Keys of the store.
  static inline const std::string CurrentUserName = "CurrentUser";
  static inline const std::string CurrentUserRoleName = "CurrentUserRoleName";
  static inline const std::string CurrentUserRoleIdList = "CurrentUserRoleIdList";
  static inline const std::string CurrentUserChoukaNum = "CurrentUserChoukaNum";
  static inline const std::string NewDayKey = "NewDay";
  static inline const std::string SetpIndexKey = "SetpIndex";
  static inline const std::string CheckPointListKey = "CheckPointList";

  /// Free ten-draws given each day.
  static constexpr int DailyTenNum = 2;

  /// The configuration tables the profile is built from; set by their owner, not owned here.
  /// Operations that need a row log an error and change nothing while it is null. Tables that
  /// are destroyed clear it, and so does a new engine.
  static const CsvCtr* Tables;

  static std::optional<game::RoleData> RoleData;             ///< table row of the role created last
  static std::optional<UserRoleData> CurrentUserRoleData;    ///< role record created last
  static std::optional<HeroData> Data;                       ///< table row of the hero created last
  static std::optional<UserData> CurrentUserData;            ///< the hero in play
  static std::optional<RoleList> CurrentRoleList;            ///< the squad
  static std::optional<UserChouData> CurrentUserChoukaData;  ///< bonus written last
  static std::optional<ChouKaNum> CurrentUserChouKaNum;      ///< draw counter written last
  static std::optional<DailyRefresh> dailyRefresh;           ///< the daily allowance
  static int HasAd;  ///< 1 when ads are switched off for this player
  static std::optional<CheckPointClass> checkPointClass;  ///< the maps of stage mode

  // Every operation that saves returns whether the store took every write (false also when a
  // table row it needs is missing); the profile in memory follows the operation either way.

  /// The hero a new profile starts with (HuangJiaQiShi) and its two roles (ZhaiNan, BaiLing).
  static constexpr int StartingHero = 10003;
  static constexpr int StartingRoles[] = {1000, 1001};

  /// Makes (ChuShiHua "initialises") hero `ID` owned and current with a fresh record (an owned hero
  /// starts again).
  static bool ChuShiHuaUser(int ID);
  /// Creates or resets the record of role `id` with `HeroNumber` copies.
  static bool ChuShiHuaRole(int id, int HeroNumber);
  /// Appends a copy of `currentid` to the squad (an empty squad first when there is none) and
  /// saves the squad.
  static bool ChuShiHuaRoleIdList(const UserRoleData& currentid);
  /// Removes (Romve, sic) the first squad entry with `currentid.ID` (nothing when none matches) and
  /// saves.
  static bool RomveRoleIdList(const UserRoleData& currentid);
  /// Saves a fresh record for a newly unlocked hero under its id, without making it current.
  static bool SaveHero(const HeroData& Data);
  /// Saves a draw (Chouka) weight bonus `addnum` under the quality grade of draw row `data`.
  static bool ChuShiHuaChouka(const ChoukaData& data, int addnum);
  /// Saves the draw counter.
  static bool ChuShiHuaChoukaNum(int num);
  /// The tutorial's last step: the tour is over.
  static constexpr int LastSetpIndex = 7;
  /// The tutorial step (Setp, sic), 0 when never written, kept within 0 to LastSetpIndex.
  static int GetSetpIndex();
  static bool SetSetpIndex(int index);

  /// Reads the hero in play ("CurrentUser") into CurrentUserData, making the starting hero when
  /// none is stored, then keeps it playable (EnsurePlayableHero).
  static void LoadCurrentUser();
  /// A hero the game cannot play (no row in the hero table, or no template "Role/Player/<id>")
  /// is replaced in memory by the starting hero, with a warning: its own saved record when it
  /// has one, else a new one. Nothing happens while no hero is in play. The stored records of
  /// the unplayable hero are kept.
  static void EnsurePlayableHero();
  /// True when hero `id` has a table row and a template.
  static bool IsPlayableHero(int id);

  /// The stored daily record; a new one (2 ten-draws, due now) is made and saved when none is.
  static DailyRefresh GetNewDayData();
  /// Once per start: tops the free ten-draws up to 2 when the due time has come and moves the
  /// due time to the coming local midnight.
  static void CheckDay();
  /// Uses one free ten-draw; nothing (with a logged line) when none is left. False when no draw
  /// was used or the store did not take it (dailyRefresh then still holds what is stored).
  static bool SetTenNum();

  /// Message for an ad error code.
  static std::string ErrorCodeToString(int errorCode);
  /// Builds the map list from the map table and saves it under "CheckPointList".
  static bool InitUserCheckPointData();

  /// Forgets the profile in memory (not the store): a new engine starts clean.
  static void ResetProfile();

 private:
  static UserData NewUserData(const HeroData& row);
};

}  // namespace game
