// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

/// A digest of the running level, in parts, so that two runs of one level that part ways can
/// say where: the hero (place, health, state), the survivors and the zombies (each one's place,
/// health, state and level, in the order the scene holds them), the clock (day, phase and its
/// countdown, the dial, the light, the time scale) and the counters (food, ammunition, money,
/// band, kills, maps, and the HUD's copies). Only what the level itself holds goes in, never a
/// pointer, an address or the wall clock; floats count by their exact bits.
struct LevelStateHash {
  static constexpr int kParts = 5;
  /// "hero", "survivors", "zombies", "clock", "counters".
  static const char* PartName(int part);

  std::array<std::uint32_t, kParts> parts{};

  /// The level running now; every part 0 when none runs.
  static LevelStateHash Now();
  /// A few of the running level's numbers in words, for a message that says where it stands.
  static std::string Describe();
  /// The names of the parts that differ, comma-separated; empty when all agree.
  std::string Differences(const LevelStateHash& other) const;
  bool operator==(const LevelStateHash&) const = default;
};

}  // namespace game
