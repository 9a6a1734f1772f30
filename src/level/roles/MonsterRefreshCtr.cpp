// SPDX-License-Identifier: MIT
#include "level/roles/MonsterRefreshCtr.h"

#include "frame/CommonText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"

namespace game {

// Sizes its circle trigger from RefreshNumber in Start, collects its children as points and logs
// when an object tagged as the player enters.
void MonsterRefreshCtr::Fields(engine::FieldVisitor& f) { f("RefreshNumber", RefreshNumber); }

void MonsterRefreshCtr::Start() {
  if (auto* circle = gameObject()->GetComponent<engine::CircleCollider2D>())
    circle->radius = RefreshNumber;
  // Emptied first so the list holds just the present direct children, with nothing left from
  // earlier.
  pointList.clear();
  for (const auto& child : gameObject()->children()) pointList.emplace_back(child.get());
}

void MonsterRefreshCtr::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject()->CompareTag(CommonText::Player)) engine::Log::Info("开始刷新");
}

}  // namespace game
