// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

namespace game {

/// One survivor role the player has met, saved under the role id.
struct UserRoleData {
  int ID = 0;           ///< role id
  std::string Name;     ///< role name
  int Debris = 0;       ///< fragments held
  int RoleNum = 0;      ///< copies held outside the squad
  bool IsHave = false;  ///< the player has owned this role
  int Quality = 0;      ///< copied from the role table, 1 to 4

  /// Most fragments a record keeps (far above what any card or gift gives at once).
  static constexpr int MaxDebris = 9999999;

  friend bool operator==(const UserRoleData&, const UserRoleData&) = default;
};
DUSK_RECORD(UserRoleData, ID, Name, Debris, RoleNum, IsHave, Quality)

}  // namespace game
