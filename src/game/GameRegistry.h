// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Registers every component type of the engine modules and of the game, by name, so templates
/// and scenes can name them.
void RegisterAllComponents(engine::ComponentRegistry& registry);

}  // namespace game
