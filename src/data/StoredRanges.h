// SPDX-License-Identifier: MIT
#pragma once

#include "data/RecordCheck.h"
#include "data/records/Agreement.h"
#include "data/records/CheckPointClass.h"
#include "data/records/DailyRefresh.h"
#include "data/records/RoleList.h"
#include "data/records/UserChouData.h"
#include "data/records/UserData.h"
#include "data/records/UserRoleData.h"

namespace game {

// What the game itself writes into each record, checked once where every record is read
// (LocalMgr::GetStringClass). Members outside it are corrected through `check`; checks that
// need a table row skip it while UserMgr::Tables is not set.

/// A role record: `ID` is its key's id, `RoleNum` 0 to 8 (RoleCounting::MaxCopies), `Debris`
/// 0 to UserRoleData::MaxDebris, `Quality` 1 to 4 (else the role table's).
void CheckStored(RecordCheck& check, UserRoleData& record);
/// A hero record: `ID` is its key's id, `Level` 0 to the hero's `LvUpper`, the points each 0 to
/// `Level`, the progress 0 to UserData::MaxLvNum, and health, attack and attack speed within what
/// the hero's points can give (else worked out from its points).
void CheckStored(RecordCheck& check, UserData& record);
/// The squad: only roles of the role table, at most RoleList::MaxSquad of them.
void CheckStored(RecordCheck& check, RoleList& record);
/// A draw weight bonus: 0 to UserChouData::MaxAddWeight, else 0 (no bonus).
void CheckStored(RecordCheck& check, UserChouData& record);
/// The draw counter: 0 to ChouKaNum::MaxChoukaNum.
void CheckStored(RecordCheck& check, ChouKaNum& record);
/// The daily allowance: 0 to DailyRefresh::MaxTenNum ten-draws; a due time more than a day
/// ahead of the clock (the coming midnight is the latest the game sets) is due now.
void CheckStored(RecordCheck& check, DailyRefresh& record);
/// The checkpoint list: a copy of the map table, so an entry past the table's last map is
/// dropped, one that names another map than the table's row at its place is that row again,
/// and `isOpen` is 0 or 1.
void CheckStored(RecordCheck& check, CheckPointClass& record);
/// The consent: each answer 0 or 1.
void CheckStored(RecordCheck& check, Agreement& record);

}  // namespace game
