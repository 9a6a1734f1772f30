// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// The zombie ids of the zombie table. Spawn boxes make only the common zombie, from one of the
/// five templates "5001-0" .. "5001-4"; the others come from refresh points.
enum class ZombieType {
  PuTongZombie = 5001,       // common
  WuQiZombie = 5002,         // armed
  PenPaoZombie = 5003,       // cannon
  KouShuiZombie = 5004,      // spitter
  QiangZhuangZombie = 5005,  // brute
  SiLingZombie = 5006,       // necromancer
  ChanCheZombie = 5007,      // bulldozer
  HuoYanZombie = 5008,       // fire
  JuJiZombie = 5009,         // sniper
  BoShiZombie = 5010,        // doctor
};

}  // namespace game
