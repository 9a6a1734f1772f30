// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

namespace game {

/// The launch notice request ("announce").
struct HttpNoticeData {
  int id = 1;
  std::string sign;
  long long time = 0;
};
DUSK_RECORD(HttpNoticeData, id, sign, time)

}  // namespace game
