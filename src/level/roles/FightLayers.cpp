// SPDX-License-Identifier: MIT
#include "level/roles/FightLayers.h"

#include "platform/core/Layers.h"
#include "platform/physics/Physics2D.h"

namespace game {

// Switches contacts off pair by pair and switches none on, so pairs not named keep their setting;
// "Enemy" is in neither list.
void SetFightLayers() {
  const int bullet = engine::Layers::NameToLayer("Weapon");
  const int trigger = engine::Layers::NameToLayer("Trigger");
  for (const char* other : {"Default", "Player", "Npc", "Weapon", "Item", "Wall", "Trigger"})
    engine::Physics2D::IgnoreLayerCollision(bullet, engine::Layers::NameToLayer(other));
  // The pair "Trigger" and "Weapon" is already covered by the loop above.
  for (const char* other : {"Trigger", "Wall", "Item"})
    engine::Physics2D::IgnoreLayerCollision(trigger, engine::Layers::NameToLayer(other));
}

}  // namespace game
