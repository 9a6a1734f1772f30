// SPDX-License-Identifier: MIT
// The band of survivors that follows the hero, and its food.
#include <algorithm>
#include <cmath>

#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"

namespace game {
namespace {

using Band = std::vector<engine::Ref<RoleControl>>;

// The band's places, in world units: a figure is about 0.6 wide, so places at least 0.9 apart
// keep half a body between any two.
constexpr float kRingRadius = 1.4f;  // the first ring round a standing hero
constexpr int kMaxRings = 6;
constexpr float kPlaceFree = 1.0f;    // a place this close to a standing member is taken
constexpr float kRingStep = 1.0f;     // each further ring this much wider
constexpr int kFirstRing = 6;         // places on the first ring; each further one has 6 more
constexpr float kRowBehind = 1.1f;    // the first row this far behind a walking hero
constexpr float kRowStep = 1.3f;      // and each row behind the one before
constexpr float kSideStep = 1.4f;     // between two in a row
constexpr float kHeadingMove = 0.3f;  // the hero's way is measured over this much walking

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

engine::Vec2 PlayerCtr::BandPlace(const RoleControl* member) {
  const engine::Vec2 here = transform().position();
  if (!bandHeadingKnown_) {
    bandHeadingFrom_ = here;
    bandHeadingKnown_ = true;
  }
  // Only its own walking turns the band: a push by the band itself does not.
  if (roleState != RoleState::Run) bandHeadingFrom_ = here;
  if (engine::Vec2::Distance(here, bandHeadingFrom_) > kHeadingMove) {
    bandHeading_ = (here - bandHeadingFrom_).Normalized();
    bandHeadingFrom_ = here;
  }
  const auto it = FindIn(friendList, member);
  if (it == friendList.end()) return here;
  const int i = static_cast<int>(it - friendList.begin());
  const int n = static_cast<int>(friendList.size());
  const engine::Vec2 back = bandHeading_ * -1.0f;
  if (roleState == RoleState::Run) {
    // Rows of two (three in a band of more than six) behind the hero, centred on its way.
    const int perRow = n <= 6 ? 2 : 3;
    const int row = i / perRow;
    const int inRow = std::min(perRow, n - row * perRow);
    const float side = (static_cast<float>(i % perRow) - (inRow - 1) * 0.5f) * kSideStep;
    const engine::Vec2 across{-bandHeading_.y, bandHeading_.x};
    return here + back * (kRowBehind + kRowStep * row) + across * side;
  }
  // Rings round the hero: the places behind it first, then those beside it, those ahead (the
  // way it went on) last. A place off the walkable area is skipped, and so is one beside a
  // member already standing still (it stays where it stopped, within reach of the hero); the
  // others share out the rest in their order in the band.
  std::vector<engine::Vec2> standing;
  int before = 0;  // members ahead of this one in the band that still look for a place
  for (int k = 0; k < n; ++k) {
    const RoleControl* other = friendList[static_cast<std::size_t>(k)].get();
    if (!other || other == member) continue;
    if (other->roleState == RoleState::Idle)
      standing.push_back(other->transform().position());
    else if (k < i)
      ++before;
  }
  const auto& mesh = engine::Engine::Instance().Service<engine::NavSystem>().activeMesh();
  int taken = 0;
  for (int ring = 0; ring < kMaxRings; ++ring) {
    const int places = kFirstRing * (ring + 1);
    const float radius = kRingRadius + kRingStep * ring;
    const float behind = std::atan2(back.y, back.x);
    for (int k = 0; k < places; ++k) {
      // 0, +1, -1, +2, -2, ... steps round from behind
      const int step = (k + 1) / 2 * (k % 2 ? 1 : -1);
      const float angle = behind + 6.2831853f * (static_cast<float>(step) + 0.5f * (ring % 2)) /
                                       static_cast<float>(places);
      const engine::Vec2 place = here + engine::Vec2{std::cos(angle), std::sin(angle)} * radius;
      if (mesh && !mesh->Contains(place)) continue;
      if (std::any_of(standing.begin(), standing.end(), [&](engine::Vec2 at) {
            return engine::Vec2::Distance(at, place) < kPlaceFree;
          }))
        continue;
      if (taken++ == before) return place;
    }
  }
  return here;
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
