// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// The zombie ids of the zombie table. Spawn boxes make only the common zombie, from one of the
/// five templates "5001-0" .. "5001-4"; the others come from refresh points.
enum class ZombieType {
  PuTongZombie = 5001,
  WuQiZombie = 5002,
  PenPaoZombie = 5003,
  KouShuiZombie = 5004,
  QiangZhuangZombie = 5005,
  SiLingZombie = 5006,
  ChanCheZombie = 5007,
  HuoYanZombie = 5008,
  JuJiZombie = 5009,
  BoShiZombie = 5010,
};

}  // namespace game
