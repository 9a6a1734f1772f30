// SPDX-License-Identifier: MIT
#include "collection/RoleCounting.h"

#include <algorithm>
#include <cstdint>

#include "data/LocalMgr.h"
#include "data/UserMgr.h"

namespace game {

// Counts a role's copies in the freshly loaded squad list, and turns fragments into reserve copies
// on a record that the caller must save.
int RoleCounting::SquadCopies(int roleId) {
  UserMgr::CurrentRoleList =
      LocalMgr::GetInstance().GetStringClass<RoleList>(UserMgr::CurrentUserRoleIdList);
  if (!UserMgr::CurrentRoleList) return 0;
  int n = 0;
  for (const UserRoleData& entry : UserMgr::CurrentRoleList->CurrentRoleList)
    if (entry.ID == roleId) ++n;
  return n;
}

bool RoleCounting::AddDebris(UserRoleData& record, int fragments) {
  // Added in 64 bits and clamped before narrowing. 45 held plus 10 gives 55: one copy, 5 left.
  record.Debris = static_cast<int>(std::clamp<std::int64_t>(
      std::int64_t{record.Debris} + std::max(fragments, 0), 0, UserRoleData::MaxDebris));
  if (record.Debris < DebrisPerCopy) return false;
  record.Debris -= DebrisPerCopy;
  record.RoleNum += 1;
  record.IsHave = true;
  return true;
}

}  // namespace game
