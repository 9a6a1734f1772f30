// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace game {

/// One playable hero (table "HeroData"). Fields in table column order.
class HeroData {
 public:
  int ID = 0;               ///< hero id, 10001 to 10005
  std::string Name;         ///< display name
  int LvUpper = 0;          ///< highest level
  int Hp = 0;               ///< base health
  int HpUp = 0;             ///< health added per health point spent
  int Att = 0;              ///< base attack
  int AttUp = 0;            ///< attack added per attack point spent
  float AttSp = 0;          ///< base attack speed, attacks per second
  float AttSpUp = 0;        ///< attack speed added per speed point spent
  float JiNengXiaoGuo = 0;  ///< skill effect: heal percent (10004), gun damage (10005)
  float JiNengCD = 0;       ///< skill period (10004) or seconds between shots (10005)
  std::string JiNengDes;    ///< skill description
  std::string Describe;     ///< description
  int Expend = 0;           ///< progress one strengthening adds
  int LvNum = 0;            ///< money price of one strengthening; progress per level
};

}  // namespace game
