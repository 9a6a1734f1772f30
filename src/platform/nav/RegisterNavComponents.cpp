// SPDX-License-Identifier: MIT
#include "platform/nav/RegisterNavComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"

namespace engine {

// Ties each navigation component type to the name it is registered under; these strings must match
// the names used for lookup.
void RegisterNavComponents(ComponentRegistry& registry) {
  registry.Register<NavAgent>("NavAgent");
  registry.Register<NavMeshSurface>("NavMeshSurface");
}

}  // namespace engine
