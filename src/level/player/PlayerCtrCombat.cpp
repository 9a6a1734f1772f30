// SPDX-License-Identifier: MIT
// The hero's side of a fight as far as the controller's frame needs it: the attack check and
// target choice, hits and death, revive and the attack type switch.
#include <algorithm>
#include <limits>
#include <memory>

#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "level/roles/UIGameEnd.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace game {
namespace {

constexpr float kFarthestTarget = 100;
constexpr float kStunSeconds = 1;
constexpr float kMeleeRange = 1.5f;
constexpr float kGunRange = 10;

void PlaySound(const char* name) {
  if (MusicHelper* music = MusicHelper::GetInstance()) music->PlayEffect(name);
}

}  // namespace

bool PlayerCtr::MeleeOrNoGun() const {
  return CurrentIsJinZan || !humanYuanChengWeaponPoint_ ||
         humanYuanChengWeaponPoint_->childCount() == 0;
}

void PlayerCtr::CheckAttackTarget() {
  if (roleLookedGoList.empty()) {
    // Walking to a tapped spot goes on: only a zombie target is dropped here.
    if (TargetPos && TargetPos == tapTarget_ && AgentWalking()) return;
    TargetPos.reset();
    StopAgent();
    return;
  }
  if (TargetPos && AgentWalking()) return;
  const engine::Vec2 me = transform().position();
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& seen : roleLookedGoList) {
    if (!seen) continue;
    const float d = engine::Vec2::Distance(me, seen->transform().position());
    if (d > kFarthestTarget) continue;
    if (d <= bestDistance) {  // on a tie the later one wins
      bestDistance = d;
      best = seen->gameObject();
    }
  }
  if (best) SetAgengMove(best);
}

void PlayerCtr::CheckAttack() {
  if (!TargetPos && !roleLookedGoList.empty()) {
    XunLuTimeLerp += engine::Time::deltaTime();
    if (XunLuTimeLerp >= 1) {
      XunLuTimeLerp = 0;
      if (MeleeOrNoGun()) {
        CheckAttackTarget();
        return;
      }
    }
  }
  const engine::Vec2 centre =
      humanWeaponPoint_ ? humanWeaponPoint_->transform().position() : transform().position();
  colliders = engine::Physics2D::OverlapCircleAll(centre, palyerAttackRange, playerAttackLayer_);
  if (!colliders.empty() && roleState != RoleState::Hit) {
    PlayerAttack();
  } else if (colliders.empty() && roleState != RoleState::Attack && MeleeOrNoGun()) {
    CheckAttackTarget();
  }
}

void PlayerCtr::PlayerAttack() {
  // The blow itself is dealt by the hero's melee attacker and the weapons, which are not part of
  // the level yet; until then a zombie in reach is only faced.
  if (colliders.empty() || !body_) return;
  const float aimX = colliders.front()->transform().position().x;
  Face(aimX > transform().position().x);
}

void PlayerCtr::PlayerHit(float HitNumber, bool IsNoFood) {
  CurrentHp = std::max(0.f, CurrentHp - HitNumber);
  SetHpBar();
  if (CurrentHp <= 0) {
    if (roleState == RoleState::Die) return;
    roleState = RoleState::Die;
    SetMoveSpeed(0);
    auto entry = Play(HeroID == 10004 ? "dle" : CommonText::Die, false);
    if (entry)
      entry->onComplete = [this](const engine::TrackEntry&) { HeroDied(); };
    else
      HeroDied();
    return;
  }
  if (IsNoFood || PlayerIsHit) return;

  PlaySound(CommonText::HeroHitBg);
  if (HeroID >= 10001 && HeroID <= 10003) {
    if (attackEffect_ && attackEffect_->activeSelf()) attackEffect_->SetActive(false);
    StopAllCoroutines();
  }
  SetMoveSpeed(0);
  PlayerIsHit = true;
  roleState = RoleState::Hit;
  CancelInvoke("RestHit");
  Invoke("RestHit", kStunSeconds, [this] { PlayerIsHit = false; });
  auto back = [this] {
    if (roleState == RoleState::Die) return;
    SetMoveSpeed(MoveSpeed);
    roleState = RoleState::Idle;
  };
  if (auto entry = Play(CommonText::Hit, false))
    entry->onComplete = [back](const engine::TrackEntry&) { back(); };
  else
    back();
}

void PlayerCtr::HeroDied() {
  engine::Time::SetTimeScale(0);
  if (StartMgr::Inst && StartMgr::Inst->panelMgr) {
    StartMgr::Inst->panelMgr->Pop();
    StartMgr::Inst->panelMgr->Push(std::make_unique<UIGameEnd>(false));
  }
}

void PlayerCtr::FuHuo() {
  InitHeroInfo();
  SetMoveSpeed(MoveSpeed);
  roleState = RoleState::Idle;
  Play(CommonText::Stand, true);
}

void PlayerCtr::CheckAttackType(bool IsJinZhan) {
  CurrentIsJinZan = IsJinZhan;
  for (auto& member : friendList)
    if (member) member->CheckAttackType(IsJinZhan);
  if (HeroID != 10005) return;
  if (IsJinZhan) {
    palyerAttackRange = kMeleeRange;
    if (UserMgr::CurrentUserData) {
      const UserData& user = *UserMgr::CurrentUserData;
      if (user.AttackSP > 0) playerAttackSpeed = 1 / user.AttackSP;
      GongJiLi = static_cast<float>(user.Attack);
    }
    if (humanYuanChengWeaponPoint_) humanYuanChengWeaponPoint_->SetActive(false);
    if (humanWeaponPoint_) humanWeaponPoint_->SetActive(true);
    return;
  }
  if (!humanYuanChengWeaponPoint_ || humanYuanChengWeaponPoint_->childCount() == 0) return;
  palyerAttackRange = kGunRange;
  if (MyHeroDataInfo) {
    playerAttackSpeed = MyHeroDataInfo->JiNengCD;
    GongJiLi = MyHeroDataInfo->JiNengXiaoGuo;
  }
  humanYuanChengWeaponPoint_->SetActive(true);
  if (humanWeaponPoint_) humanWeaponPoint_->SetActive(false);
}

void PlayerCtr::BulletReDuce(int ReduceNumber) {
  CurrentDanYaoNumber += ReduceNumber;
  if (GameUI* hud = GameUI::Instance) hud->SetCurrentDanYaoNumber(ReduceNumber);
}

}  // namespace game
