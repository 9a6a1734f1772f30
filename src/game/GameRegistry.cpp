// SPDX-License-Identifier: MIT
#include "game/GameRegistry.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

void RegisterAllComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace game
