// SPDX-License-Identifier: MIT
// The band of survivors that follows the hero, and its food.
#include <algorithm>

#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "platform/core/GameObject.h"

namespace game {
namespace {

using Band = std::vector<engine::Ref<RoleControl>>;

Band::iterator FindIn(Band& list, const RoleControl* role) {
  return std::find_if(list.begin(), list.end(), [role](const auto& r) { return r.get() == role; });
}

}  // namespace

void PlayerCtr::addPeoPle(RoleControl* go) {
  if (!go || FindIn(friendList, go) != friendList.end()) return;
  friendList.emplace_back(go);
  ++CurrentPeopleNumber;
  if (GameUI* hud = GameUI::Instance) hud->SetCurrentPeopleNumbe(1);
}

void PlayerCtr::RemoveDieNpc(RoleControl* go) {
  auto it = FindIn(friendList, go);
  if (!go || it == friendList.end()) return;
  friendList.erase(it);
  --CurrentPeopleNumber;
  if (GameUI* hud = GameUI::Instance) hud->SetCurrentPeopleNumbe(-1);
}

void PlayerCtr::NpcDieCallBack(RoleControl* role) {
  if (!role) return;
  if (IsRoom && RoomPos) role->gameObject()->SetParent(RoomPos.get());
  if (auto it = FindIn(roleLookedGoList, role); it != roleLookedGoList.end()) {
    roleLookedGoList.erase(it);
    if (TargetPos == role->gameObject()) {
      TargetPos.reset();
      StopAgent();
    }
    return;
  }
  RemoveDieNpc(role);
}

void PlayerCtr::NPCCallBack(engine::GameObject* go) {
  if (!go) return;
  auto* role = go->GetComponent<RoleControl>();
  if (!role || !role->GetisEnable() || role->HP <= 0) return;
  go->transform().SetPosition(transform().position());
}

void PlayerCtr::SetFriendListPos() {
  const engine::Vec3 here = transform().position();
  for (auto& member : friendList)
    if (member) member->transform().SetPosition(here);
}

void PlayerCtr::ChangeRoleJiHe(bool Value) {
  for (auto& member : friendList)
    if (member) member->ChangeJiHeValue(Value);
}

void PlayerCtr::ShowWeaponEffect(bool value) {
  if (HeroID == 10001 && DayEffect) DayEffect->SetActive(value);
  for (auto& member : friendList)
    if (member) member->ShowGuangJianLight(value);
}

// One food per person. Short of food, the band members starve first in joining order, one per
// missing food, and the hero last; a starving hit takes KouXueValue percent of the receiver's own
// maximum HP and never stuns.
void PlayerCtr::ReDuceFood() {
  const int people = CurrentPeopleNumber;
  const int food = CurrentFoodNumber;
  GameUI* hud = GameUI::Instance;
  if (food >= people) {
    CurrentFoodNumber -= people;
    if (hud) hud->SetCurrentFoodNumber(-people);
    return;
  }
  // Members may die (and leave the list) while they are hurt: walk a copy.
  const Band band = friendList;
  const int hungry = people - std::max(food, 0);
  if (food > 0) {
    if (hud) hud->SetCurrentFoodNumber(-food);
    CurrentFoodNumber = 0;
  }
  for (int i = 0; i < hungry; ++i) {
    if (i >= static_cast<int>(band.size())) {
      if (food <= 0) PlayerHit(MaxHP * KouXueValue / 100, true);
      break;
    }
    if (RoleControl* member = band[static_cast<std::size_t>(i)].get())
      member->NpcHit(member->MaxHp * KouXueValue / 100, true);
  }
}

}  // namespace game
