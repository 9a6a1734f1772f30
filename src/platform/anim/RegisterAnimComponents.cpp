// SPDX-License-Identifier: MIT
#include "platform/anim/RegisterAnimComponents.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {

// Makes SkeletonAnimation known to the registry under the name by which it can be looked up.
void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<SkeletonAnimation>("SkeletonAnimation");
}

}  // namespace engine
