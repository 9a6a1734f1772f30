// SPDX-License-Identifier: MIT
#include "level/player/Weapon.h"

#include <algorithm>
#include <string>

#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/LoadedObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

// Announces an item on the ground to whoever touches it. SetDaoJuId gives it an id and a picture,
// and the trigger callbacks count colliders per toucher in touching_, so that only the first
// contact reaches ActionCallBack.
void Weapon::Fields(engine::FieldVisitor& f) { f("id", id); }

void Weapon::SetDaoJuId(int ID) {
  id = ID;
  // The template's "Picture" child (its first renderer is the glow under it).
  engine::GameObject* shown = gameObject()->FindPath("Picture");
  auto* picture = shown ? shown->GetComponent<engine::SpriteRenderer>()
                        : gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (picture) picture->SetSprite(LoadedObject::getTexture(std::to_string(ID)));
}

void Weapon::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* toucher = other.gameObject();
  if (!toucher ||
      !(toucher->CompareTag(CommonText::Player) || toucher->CompareTag(CommonText::Npc)))
    return;
  auto it = std::find_if(touching_.begin(), touching_.end(),
                         [toucher](const auto& t) { return t.first == toucher; });
  // With two colliders the count goes 1 (announced), 2 (silent), then back to 0 on leaving, after
  // which a new touch is announced again.
  if (it != touching_.end()) {
    ++it->second;
    return;
  }
  // Recorded before the call, because a handler may deactivate the item and OnDisable then clears
  // the list. Added afterwards, the entry would outlive that clearing.
  touching_.emplace_back(toucher, 1);
  ActionCallBack::GetWeaponAction(gameObject(), id, toucher);
}

void Weapon::OnTriggerExit2D(engine::Collider2D& other) {
  engine::GameObject* toucher = other.gameObject();
  auto it = std::find_if(touching_.begin(), touching_.end(),
                         [toucher](const auto& t) { return t.first == toucher; });
  if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
  // Drops touchers that were destroyed while still counted.
  std::erase_if(touching_, [](const auto& t) { return !t.first; });
}

void Weapon::OnDisable() { touching_.clear(); }

}  // namespace game
