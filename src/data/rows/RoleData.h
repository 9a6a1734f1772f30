// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// One survivor role (table "RoleData"). Fields in table column order; column 13 holds
/// "TeShuTime-TeShuID".
class RoleData {
 public:
  int ID = 0;                  ///< role id, 1000 to 1028
  std::string Name;            ///< display name
  int Quality = 0;             ///< 1 to 4; 4 gold, 3 purple
  int DebrisPrice = 0;         ///< money price of one fragment
  int Hp = 0;                  ///< base health
  int HpUp = 0;                ///< health growth per level (times the new level)
  float Att = 0;               ///< base attack
  float AttUp = 0;             ///< attack growth per level (times the new level)
  float AttSp = 0;             ///< attacks per second
  float AttSpUp = 0;           ///< attack speed growth
  int LvUp = 0;                ///< highest level in a level run
  int LvMax = 0;               ///< experience per level
  std::string Describe;        ///< description
  float TeShuTime = 0;         ///< talent period, milliseconds
  int TeShuID = 0;             ///< item the talent gives; 100000 = a random item 1 to 19
  bool SelfHasWeapon = false;  ///< fights with its own fixed weapon
};

}  // namespace game
