// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

namespace game {

/// One rewarded video asked for ("trunel"). `type`: 1 hero unlock, 2 draw panel or ten-draw
/// panel, 3 revive, 4 tripled level reward.
struct HttpAdStatistics {
  std::string sign;
  long long time = 0;
  std::string form = "test";
  int type = 0;
};
DUSK_RECORD(HttpAdStatistics, sign, time, form, type)

}  // namespace game
