// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// One pick-up item (table "道具配置表"). Fields in table column order.
class DaoJuInfoData {
 public:
  int BianHao = 0;        ///< item number, 1 to 19
  std::string Name;       ///< name
  int Level = 0;          ///< grade
  int HuiFuType = 0;      ///< 1 food, 2 ammunition, 3 HP (percent), 4 money
  float HuiFuNumber = 0;  ///< amount restored
};

}  // namespace game
