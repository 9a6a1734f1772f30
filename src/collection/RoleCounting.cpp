// SPDX-License-Identifier: MIT
#include "collection/RoleCounting.h"

#include "data/LocalMgr.h"
#include "data/UserMgr.h"

namespace game {

// Counts matching entries one by one, so a role listed three times gives 3; a squad list that does
// not load gives 0.
int RoleCounting::SquadCopies(int roleId) {
  UserMgr::CurrentRoleList =
      LocalMgr::GetInstance().GetStringClass<RoleList>(UserMgr::CurrentUserRoleIdList);
  if (!UserMgr::CurrentRoleList) return 0;
  int n = 0;
  for (const UserRoleData& entry : UserMgr::CurrentRoleList->CurrentRoleList)
    if (entry.ID == roleId) ++n;
  return n;
}

}  // namespace game
