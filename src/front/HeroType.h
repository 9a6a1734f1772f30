// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace game {

/// The hero ids (the `ID` values of the hero table).
enum class HeroType : std::int32_t {
  BaiLuoZu = 10001,   ///< the BaiLuo people; cannot be unlocked on the roster: an event gives it
  TuErNiang = 10002,  ///< rabbit-eared girl; sweeping melee
  HuangJiaQiShi = 10003,    ///< royal knight; every new player starts with him
  DunHuangFeiTian = 10004,  ///< flying apsara; heals the band
  QiangXieDaShi = 10005,    ///< firearms master; fights with a gun
};

}  // namespace game
