// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// The level's layer matrix: which layers touch. Bullets ("Weapon") touch only zombies; sight
/// circles, map triggers and spawn boxes ("Trigger") leave walls, items, bullets and each other
/// alone, since nothing listens for those contacts. Every other pair touches. Set when a level
/// starts (the matrix belongs to the physics world of the running engine).
void SetFightLayers();

}  // namespace game
