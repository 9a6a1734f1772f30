// SPDX-License-Identifier: MIT
#include "app/DevItems.h"

#include <string>

#include "level/player/PlayerCtr.h"
#include "level/player/Weapon.h"
#include "level/roles/RoleManage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace dusk {
namespace {

// Drops a row of items in front of the hero as soon as the hero, the role manager and an active
// scene all exist; until then it changes nothing and answers false.
constexpr float kDevItemsFirstAhead = 2.5f;
constexpr float kDevItemsAbove = 0.4f;

}  // namespace

bool DevItems::PlaceWhenReady() {
  game::PlayerCtr* hero = game::PlayerCtr::GetInstance;
  game::RoleManage* manage = game::RoleManage::Inst;
  if (!hero || !manage || !hero->CurrentScene || !hero->CurrentScene->activeSelf()) return false;
  const engine::Vec3 at = hero->transform().position();
  float ahead = kDevItemsFirstAhead;
  for (int id : kItems) {
    auto* item = manage->GetWuQiObj<game::Weapon>("WeaponDaoJu");
    if (!item) return true;  // logged by the role manager
    item->SetDaoJuId(id);
    hero->SetTransormInfo(item->gameObject());
    item->transform().SetPosition({at.x + ahead, at.y + kDevItemsAbove, 0});
    // Starting 2.5 units ahead and adding 1.5 each time, the five items land at 2.5, 4, 5.5, 7 and
    // 8.5.
    ahead += kSpacing;
  }
  engine::Log::Info("--items: 英雄前方放下道具");
  return true;
}

}  // namespace dusk
