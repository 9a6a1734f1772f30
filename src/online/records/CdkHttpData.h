// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

namespace game {

/// A gift-code request ("cdk"): the code as the player typed it.
struct CdkHttpData {
  std::string sign;
  long long time = 0;
  std::string deviceId;
  std::string cdk;
};
DUSK_RECORD(CdkHttpData, sign, time, deviceId, cdk)

}  // namespace game
