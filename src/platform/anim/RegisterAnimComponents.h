// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class ComponentRegistry;

/// Registers "SkeletonAnimation".
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
