// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace game {

/// The gift codes whose awards this profile was credited, saved under "CdkRecord", each as the
/// server knows it (trimmed, in upper case). The server answers a device that asks again for a
/// code it was paid with the same award (the first answer may have been lost on its way); this
/// record keeps the game from crediting it twice.
struct CdkRecord {
  static inline const std::string Key = "CdkRecord";
  std::vector<std::string> Codes;
};
DUSK_RECORD(CdkRecord, Codes)

}  // namespace game
