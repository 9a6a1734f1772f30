// SPDX-License-Identifier: MIT
#include "platform/physics/RegisterPhysicsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

// Ties each 2D physics component type to the text name the registry knows it by. The names are
// written out separately, so renaming a class does not change its registered name.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody2D>("Rigidbody2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<CapsuleCollider2D>("CapsuleCollider2D");
}

}  // namespace engine
