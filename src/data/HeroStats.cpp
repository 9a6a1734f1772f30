// SPDX-License-Identifier: MIT
#include "data/HeroStats.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {
namespace {

// Computes hero values as base plus growth times points, with whole numbers worked out in 64 bits,
// where the sum cannot overflow, and clamped before they are narrowed to int.
int Grown(int base, int perPoint, int points) {
  std::int64_t value = std::int64_t{base} + std::int64_t{perPoint} * points;
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

int HeroStats::MaxHp(const HeroData& row, int points) { return Grown(row.Hp, row.HpUp, points); }

int HeroStats::Attack(const HeroData& row, int points) { return Grown(row.Att, row.AttUp, points); }

// Not clamped, unlike the whole numbers: 1.5 with 0.25 a point and 4 points gives 2.5.
float HeroStats::AttackSpeed(const HeroData& row, int points) {
  return row.AttSp + row.AttSpUp * static_cast<float>(points);
}

// Starts from the row, not from the record's old results, so repeating the call adds nothing
// twice.
void HeroStats::Apply(const HeroData& row, UserData& record) {
  record.Attack = Attack(row, record.AttackAddValue);
  record.HPMax = MaxHp(row, record.HpAddValue);
  record.AttackSP = AttackSpeed(row, record.AttackSPAddValue);
}

}  // namespace game
