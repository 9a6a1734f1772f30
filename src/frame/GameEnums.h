// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// The game mode of a level.
enum class StartGameMoShi { ChuangGuan = 0, WuJing = 1, JiaoCheng = 2, FangShou = 3 };

enum class DayAndNightState { Day = 0, Night = 1 };

/// State of the hero and of every role.
enum class RoleState { Idle = 0, Run = 1, Die = 2, Attack = 3, Skill = 4, Hit = 5 };

/// The weapon table's `AttackType`.
enum class WeaponType { JinZhan = 0, YuanCheng = 1 };

/// What a consumable restores.
enum class DaoJuAddType { AddFood = 1, AddDanYao = 2, AddHP = 3, AddMoney = 4 };

enum class ChoukaType { Role = 0, RoleDebris = 1 };

/// Role qualities: 4 is gold, 3 purple.
constexpr int kGoldQuality = 4;
constexpr int kPurpleQuality = 3;

}  // namespace game
