// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace game {

/// One item refresh point (table "刷新点配置表"). Column 1 lists ids joined by '|'.
class RefreshData {
 public:
  int BianHao = 0;             ///< refresh point number
  std::vector<int> ShuaXinId;  ///< items, weapons, roles or zombies it may produce
  int RreshGaiLv = 0;          ///< chance per try, percent
  float RreshTime = 0;         ///< seconds between tries
};

}  // namespace game
