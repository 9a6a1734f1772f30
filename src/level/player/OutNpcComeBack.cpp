// SPDX-License-Identifier: MIT
#include "level/player/OutNpcComeBack.h"

#include <algorithm>

#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace game {

// Counts for each survivor how many of its colliders overlap the area, so that one collider
// slipping out is not taken for a departure. Entering raises the count and leaving lowers it; the
// exit that uses it up fires the callback. Disabling the area forgets all counts without
// announcing anyone.
void OutNpcComeBack::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject* go = other.gameObject();
  if (!go || !go->CompareTag(CommonText::Npc)) return;
  auto it =
      std::find_if(inside_.begin(), inside_.end(), [go](const auto& e) { return e.first == go; });
  if (it == inside_.end())
    inside_.emplace_back(go, 1);
  else
    ++it->second;
}

void OutNpcComeBack::OnTriggerExit2D(engine::Collider2D& other) {
  engine::GameObject* go = other.gameObject();
  if (!go) return;
  // Entries whose object no longer exists are dropped first, so the list does not grow with dead
  // references.
  std::erase_if(inside_, [](const auto& e) { return !e.first; });
  auto it =
      std::find_if(inside_.begin(), inside_.end(), [go](const auto& e) { return e.first == go; });
  // The area itself going (its room hidden) lets everybody out at once: nobody left it.
  if (!gameObject()->activeInHierarchy() || !isActiveAndEnabled()) {
    if (it != inside_.end()) inside_.erase(it);
    return;
  }
  // A count of 2 falls to 1 and returns here; the next exit makes it 0 and goes on.
  if (it != inside_.end() && --it->second > 0) return;
  if (it != inside_.end()) inside_.erase(it);
  if (!go->CompareTag(CommonText::Npc)) return;
  if (ActionCallBack::OutNpcCallBackAction.HasListeners()) ActionCallBack::OutNpcCallBackAction(go);
}

void OutNpcComeBack::OnDisable() { inside_.clear(); }

}  // namespace game
