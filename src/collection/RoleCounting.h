// SPDX-License-Identifier: MIT
#pragma once

#include "data/records/UserRoleData.h"

namespace game {

/// The counting rules of the role collection, shared by the ten-draw, the draw panel and the
/// squad: a role's copies are its reserve `RoleNum` plus its entries in the squad, at most
/// `MaxCopies`; `DebrisPerCopy` fragments make a copy; a fragment is worth the role's
/// `DebrisPrice` in money and a whole role `DebrisPerCopy` times that.
struct RoleCounting {
  static constexpr int MaxCopies = 8;
  static constexpr int DebrisPerCopy = 50;

  /// The squad's entries of role `roleId`. Reads the squad again from the store into
  /// UserMgr::CurrentRoleList first (the store is the truth; panels may have changed it).
  static int SquadCopies(int roleId);
  /// Reserve plus squad copies of the role of `record`.
  static int Copies(const UserRoleData& record) { return record.RoleNum + SquadCopies(record.ID); }

  /// Adds `fragments` (0 or more) to the record; when it then holds DebrisPerCopy or more,
  /// DebrisPerCopy of them become one copy (RoleNum + 1, IsHave set) and the rest stays towards
  /// the next. At most one copy per call. True when a copy was made. The count stops at
  /// UserRoleData::MaxDebris.
  static bool AddDebris(UserRoleData& record, int fragments);
};

}  // namespace game
