// SPDX-License-Identifier: MIT
#pragma once

#include "platform/json/JsonRecord.h"

namespace game {

/// One role reward of a gift code to be paid out in money (shown only, never saved).
struct GiftDataList {
  int index = 0;  ///< position of the gift in the exchange display
  int id = 0;     ///< role id
  int chips = 0;  ///< fragments to turn into money

  friend bool operator==(const GiftDataList&, const GiftDataList&) = default;
};
DUSK_RECORD(GiftDataList, index, id, chips)

}  // namespace game
