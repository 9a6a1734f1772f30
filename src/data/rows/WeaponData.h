// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// One weapon (table "WeaponData"). Fields in table column order.
class WeaponData {
 public:
  int ID = 0;             ///< weapon id (100 to 129, and the fixed ids 207, 209, 288 to 290)
  std::string Name;       ///< name
  int AttackType = 0;     ///< 0 melee, 1 ranged
  int PingZhi = 0;        ///< quality grade 1 to 4
  int Attack = 0;         ///< damage (melee: added to the wielder's own)
  float AttackSpeed = 0;  ///< attacks per second (melee: added to the wielder's own)
  int Power = 0;          ///< rank; a survivor only swaps to a higher one of the same kind
};

}  // namespace game
