// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/DateTime.h"
#include "platform/json/JsonRecord.h"

namespace game {

/// The daily allowance of free ten-draws, saved under "NewDay".
struct DailyRefresh {
  int TenNum = 0;             ///< free ten-draws left
  engine::DateTime SaveTime;  ///< local time when the next daily top-up is due

  /// The most free ten-draws kept.
  static constexpr int MaxTenNum = 9999999;

  friend bool operator==(const DailyRefresh&, const DailyRefresh&) = default;
};
DUSK_RECORD(DailyRefresh, TenNum, SaveTime)

}  // namespace game
