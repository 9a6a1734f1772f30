// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class ComponentRegistry;

/// Registers "Rigidbody2D", "BoxCollider2D", "CircleCollider2D" and "CapsuleCollider2D".
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
