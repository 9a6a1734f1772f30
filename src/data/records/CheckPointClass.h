// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace game {

/// One map of stage mode, copied from the map table.
struct CheckPointData {
  int Id = 0;
  std::string Name;
  std::string PreName;
  int isOpen = 0;  ///< 1 open, 0 locked

  friend bool operator==(const CheckPointData&, const CheckPointData&) = default;
};
DUSK_RECORD(CheckPointData, Id, Name, PreName, isOpen)

/// The maps of stage mode and which are open, saved under "CheckPointList".
struct CheckPointClass {
  std::vector<CheckPointData> checkPointList;

  friend bool operator==(const CheckPointClass&, const CheckPointClass&) = default;
};
DUSK_RECORD(CheckPointClass, checkPointList)

}  // namespace game
