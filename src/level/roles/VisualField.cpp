// SPDX-License-Identifier: MIT
#include "level/roles/VisualField.h"

#include "frame/CommonText.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace game {

// Both trigger callbacks funnel into Relay, which drops contacts that have no game object or
// another tag, then raises VisualFieldAction with the collider and true on entry, false on exit.
void VisualField::OnTriggerEnter2D(engine::Collider2D& other) { Relay(other, true); }

void VisualField::OnTriggerExit2D(engine::Collider2D& other) { Relay(other, false); }

void VisualField::Relay(engine::Collider2D& other, bool isLooked) {
  const engine::GameObject* go = other.gameObject();
  if (!go || !(go->CompareTag(CommonText::Player) || go->CompareTag(CommonText::Npc) ||
               go->CompareTag(CommonText::Enemy)))
    return;
  VisualFieldAction(&other, isLooked);
}

}  // namespace game
