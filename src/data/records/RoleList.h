// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "data/records/UserRoleData.h"
#include "platform/json/JsonRecord.h"

namespace game {

/// The squad taken along into levels, saved under "CurrentUserRoleIdList". Each entry is one
/// copy of a role; a role may appear more than once.
struct RoleList {
  std::vector<UserRoleData> CurrentRoleList;

  /// The draw panel's squad slots: no squad holds more.
  static constexpr std::size_t MaxSquad = 5;

  friend bool operator==(const RoleList&, const RoleList&) = default;
};
DUSK_RECORD(RoleList, CurrentRoleList)

}  // namespace game
