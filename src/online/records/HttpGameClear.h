// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

namespace game {

/// The result of one level ("trunelgame").
struct HttpGameClear {
  std::string sign;
  long long time = 0;
  std::string deviceId;
  int model = 0;     ///< the mode played (StartGameMoShi)
  int map = 0;       ///< checkpoint index
  int pnum = 0;      ///< people in the band at the end
  int bullet = 0;    ///< ammunition left
  int food = 0;      ///< food left
  int money = 0;     ///< money count of the level
  int killzom = 0;   ///< zombies killed
  int day = 0;       ///< in-game day reached
  int modelnum = 0;  ///< scene switches in the level
};
DUSK_RECORD(HttpGameClear, sign, time, deviceId, model, map, pnum, bullet, food, money, killzom,
            day, modelnum)

}  // namespace game
