// SPDX-License-Identifier: MIT
#pragma once

#include "data/records/UserData.h"
#include "data/rows/HeroData.h"

namespace game {

/// A hero's current values worked out from its table row and the points spent on each: health
/// `Hp` + points × `HpUp`, attack `Att` + points × `AttUp`, attack speed (attacks per second)
/// `AttSp` + points × `AttSpUp`. Whole numbers are kept within the int range.
struct HeroStats {
  static int MaxHp(const HeroData& row, int points);
  static int Attack(const HeroData& row, int points);
  static float AttackSpeed(const HeroData& row, int points);
  /// Sets the record's HPMax, Attack and AttackSP from its spent points.
  static void Apply(const HeroData& row, UserData& record);
};

}  // namespace game
