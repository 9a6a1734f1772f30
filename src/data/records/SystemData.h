// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

namespace game {

/// The shown version, saved under "SystemData".
struct SystemData {
  std::string version;

  friend bool operator==(const SystemData&, const SystemData&) = default;
};
DUSK_RECORD(SystemData, version)

}  // namespace game
