// SPDX-License-Identifier: MIT
#pragma once

#include "platform/json/JsonRecord.h"

namespace game {

/// Consent to the user agreement and the privacy policy, saved under "Agreement".
struct Agreement {
  int yongHu = 0;  ///< 1 when the user agreement is accepted
  int yingSi = 0;  ///< 1 when the privacy policy is accepted

  friend bool operator==(const Agreement&, const Agreement&) = default;
};
DUSK_RECORD(Agreement, yongHu, yingSi)

}  // namespace game
