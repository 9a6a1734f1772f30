// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class ComponentRegistry;

/// Registers "TweenAnimation".
void RegisterTweenComponents(ComponentRegistry& registry);

}  // namespace engine
