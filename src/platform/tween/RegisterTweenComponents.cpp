// SPDX-License-Identifier: MIT
#include "platform/tween/RegisterTweenComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/tween/TweenAnimation.h"

namespace engine {

// Ties the TweenAnimation type to its name in the caller's registry, keeping no state itself.
void RegisterTweenComponents(ComponentRegistry& registry) {
  registry.Register<TweenAnimation>("TweenAnimation");
}

}  // namespace engine
