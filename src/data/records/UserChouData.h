// SPDX-License-Identifier: MIT
#pragma once

#include "platform/json/JsonRecord.h"

namespace game {

/// Draw weight bonus of one quality grade, saved under the grade in decimal.
struct UserChouData {
  int AddWeight = 0;

  /// Highest weight kept: far above what a row grows to before it is drawn.
  static constexpr int MaxAddWeight = 1000000;

  friend bool operator==(const UserChouData&, const UserChouData&) = default;
};
DUSK_RECORD(UserChouData, AddWeight)

/// The draw counter, saved under "CurrentUserChoukaNum".
struct ChouKaNum {
  int ChoukaNum = 0;

  /// The count stops here (a ten-draw every second for a hundred days stays below it).
  static constexpr int MaxChoukaNum = 9999999;

  friend bool operator==(const ChouKaNum&, const ChouKaNum&) = default;
};
DUSK_RECORD(ChouKaNum, ChoukaNum)

}  // namespace game
