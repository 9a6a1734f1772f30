// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers every component type of the engine modules and of the game, by name, so templates
/// and scenes can name them, and the game's physics layers (RegisterGameLayers).
void RegisterAllComponents(engine::ComponentRegistry& registry);

/// Names the game's physics layers: 6 "Player" (the hero), 7 "Npc" (survivors), 8 "Enemy"
/// (zombies), 9 "Weapon", 10 "Item", 11 "Wall", 12 "Trigger".
void RegisterGameLayers();

}  // namespace game
