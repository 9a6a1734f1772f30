// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// The game mode of a level (MoShi "mode"): ChuangGuan a stage run, WuJing endless, JiaoCheng the
/// tutorial, FangShou defence (never selectable).
enum class StartGameMoShi { ChuangGuan = 0, WuJing = 1, JiaoCheng = 2, FangShou = 3 };

enum class DayAndNightState { Day = 0, Night = 1 };

/// State of the hero and of every role.
enum class RoleState { Idle = 0, Run = 1, Die = 2, Attack = 3, Skill = 4, Hit = 5 };

/// The weapon table's `AttackType`: JinZhan melee, YuanCheng ranged.
enum class WeaponType { JinZhan = 0, YuanCheng = 1 };

/// What a consumable (DaoJu "item") restores; DanYao is ammunition.
enum class DaoJuAddType { AddFood = 1, AddDanYao = 2, AddHP = 3, AddMoney = 4 };

/// What a draw row (Chouka "draw") gives: a whole role or fragments (debris) of one.
enum class ChoukaType { Role = 0, RoleDebris = 1 };

/// Role qualities: 4 is gold, 3 purple.
constexpr int kGoldQuality = 4;
constexpr int kPurpleQuality = 3;

}  // namespace game
