// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// One zombie kind (table "ZombieData"). Fields in table column order.
class ZombieData {
 public:
  int ID = 0;              ///< zombie id, 5001 to 5010
  std::string Name;        ///< name
  int Type = 0;            ///< kind: 1 common, 2 elite, 3 strong, 4 boss
  float HP = 0;            ///< health before the level's multiplier
  float AttWhite = 0;      ///< bite damage by day
  float AttSpWhite = 0;    ///< bites per second by day
  float AttSpUpWhite = 0;  ///< top move speed by day, world units per second
  float AttBlack = 0;      ///< bite damage by night
  float AttSpBlack = 0;    ///< bites per second by night
  float AttSpUpBlack = 0;  ///< top move speed by night, world units per second
  float DieAddExpend = 0;  ///< experience its killer gains
  float AttackYanChi = 0;  ///< seconds from the start of a bite to its hit
  std::string Dic;         ///< description
};

}  // namespace game
