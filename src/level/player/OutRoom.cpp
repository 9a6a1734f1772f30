// SPDX-License-Identifier: MIT
#include "level/player/OutRoom.h"

#include "frame/CommonText.h"
#include "level/player/PlayerCtr.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace game {

void OutRoom::OnTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject* toucher = other.gameObject();
  if (!toucher || !toucher->CompareTag(CommonText::Player)) return;
  PlayerCtr* hero = PlayerCtr::GetInstance;
  // The hero's second collider arrives in the same step; by then it has left.
  if (!hero || !hero->IsRoom || !gameObject()->activeInHierarchy()) return;
  if (engine::GameObject* room = gameObject()->parent()) room->SetActive(false);
  hero->OutRoom();
}

}  // namespace game
