// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class ComponentRegistry;

/// Registers "NavAgent" and "NavMeshSurface".
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
