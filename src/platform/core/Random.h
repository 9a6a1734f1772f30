// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace engine {

/// The one random generator of the game, seedable for tests and replays.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  /// Integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  /// Float in [min, max].
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float value();
};

}  // namespace engine
