// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

namespace game {

/// The heroes and roles held ("trunelhero"): "id:level,..." and "id:count,...".
struct HttpRoleAndHero {
  std::string sign;
  long long time = 0;
  std::string deviceId;
  std::string hero;
  std::string role;
};
DUSK_RECORD(HttpRoleAndHero, sign, time, deviceId, hero, role)

}  // namespace game
