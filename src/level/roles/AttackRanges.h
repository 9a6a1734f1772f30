// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// How far the fighters reach, in world units: one place for the hero, the band, the hero's
/// blow and the benchmarks' stand-ins.
struct AttackRanges {
  /// A blade, a fist or a plain blow around the hand (hero and band).
  static constexpr float kMelee = 1.5f;
  /// A gun (the gun hero and band members with a rifle).
  static constexpr float kGun = 10;
  /// A zombie's bite, when its template says nothing else.
  static constexpr float kBite = 0.8f;
};

}  // namespace game
