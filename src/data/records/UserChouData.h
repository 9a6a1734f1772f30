// SPDX-License-Identifier: MIT
#pragma once

#include "platform/json/JsonRecord.h"

namespace game {

/// Draw weight bonus of one quality grade, saved under the grade in decimal.
struct UserChouData {
  int AddWeight = 0;

  friend bool operator==(const UserChouData&, const UserChouData&) = default;
};
DUSK_RECORD(UserChouData, AddWeight)

/// The draw counter, saved under "CurrentUserChoukaNum".
struct ChouKaNum {
  int ChoukaNum = 0;

  friend bool operator==(const ChouKaNum&, const ChouKaNum&) = default;
};
DUSK_RECORD(ChouKaNum, ChoukaNum)

}  // namespace game
