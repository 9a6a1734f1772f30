// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/json/JsonRecord.h"

namespace game {

/// Progress of one owned hero, saved under the hero id and, for the hero in play, under
/// "CurrentUser".
struct UserData {
  int ID = 0;                ///< hero id
  std::string Name;          ///< copied from the hero table
  int Level = 0;             ///< from 0
  int Skill = 0;             ///< attribute points earned and not yet spent
  int HPMax = 0;             ///< current maximum health
  int Attack = 0;            ///< current attack
  float AttackSP = 0;        ///< current attack speed, attacks per second
  float LvNum = 0;           ///< strengthening progress towards the next level
  int HpAddValue = 0;        ///< points spent on health
  int AttackAddValue = 0;    ///< points spent on attack
  int AttackSPAddValue = 0;  ///< points spent on attack speed

  /// The highest level kept for a hero the hero table does not know (its own row sets it).
  static constexpr int MaxLevel = 9999;
  /// The most strengthening progress kept.
  static constexpr float MaxLvNum = 9999999;

  friend bool operator==(const UserData&, const UserData&) = default;
};
DUSK_RECORD(UserData, ID, Name, Level, Skill, HPMax, Attack, AttackSP, LvNum, HpAddValue,
            AttackAddValue, AttackSPAddValue)

}  // namespace game
