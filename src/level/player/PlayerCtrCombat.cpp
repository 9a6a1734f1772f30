// SPDX-License-Identifier: MIT
// The hero's side of a fight: the zombies in sight and the target among them, the attack check,
// each hero's own manner of attack, being hit and stunned, death, revive, the attack type switch
// and the healing skill of hero 10004.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "level/player/BulletCtr.h"
#include "level/player/GameUI.h"
#include "level/player/HeroAttackCtr.h"
#include "level/player/PlayerCtr.h"
#include "level/player/WeaponAttack.h"
#include "level/roles/AttackRanges.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "level/roles/RoleSounds.h"
#include "level/roles/UIGameEnd.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

constexpr float kHeroFarthestTarget = 100;
constexpr float kHeroStunSeconds = 1;
constexpr float kHeroMeleeRange = AttackRanges::kMelee;
constexpr float kHeroGunRange = AttackRanges::kGun;
constexpr float kHeroEffectSeconds = 0.5f;
constexpr float kHeroSkillEffectSeconds = 1;
constexpr float kHeroBulletSpeed = 20;

engine::Routine HideHeroEffectAfter(engine::Ref<engine::GameObject> go, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (go) go->SetActive(false);
}

/// The angle in degrees between straight up and the way from `from` to `to`, counted
/// anticlockwise: a point on the right gives a negative angle (0 when the two points meet).
float HeroAimAngle(engine::Vec2 from, engine::Vec2 to) {
  const float unsigned_ = engine::AngleFromUp(to - from);
  return to.x > from.x ? -unsigned_ : unsigned_;
}

/// Turns `t` so that its +x axis points along the world direction `degrees` (anticlockwise from
/// the +x axis), drawn upright: pointing to the left it is mirrored rather than turned upside
/// down. The parents' rotations and mirrors (a figure facing right) are taken into account.
void PointHeroWeaponAlong(engine::Transform& t, float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  engine::Affine2 want{cs, sn, -sn, cs};
  if (cs < 0) want = {cs, sn, sn, -cs};  // mirrored along the aim: its top stays up
  engine::Affine2 parent = t.parent() ? t.parent()->LocalToWorld() : engine::Affine2{};
  parent.tx = parent.ty = 0;
  const engine::Affine2 local = parent.Inverse() * want;
  if (local.a * local.d - local.b * local.c >= 0)
    t.SetLocalEulerAngles({0, 0, std::atan2(local.b, local.a) * engine::kRad2Deg});
  else
    t.SetLocalEulerAngles({0, 180, std::atan2(-local.b, -local.a) * engine::kRad2Deg});
}

RoleControl* LivingZombieInReach(engine::Collider2D* c) {
  RoleControl* role = c ? c->gameObject()->GetComponentInParent<RoleControl>() : nullptr;
  return role && role->roleState != RoleState::Die ? role : nullptr;
}

}  // namespace

bool PlayerCtr::MeleeOrNoGun() const {
  return CurrentIsJinZan || !humanYuanChengWeaponPoint_ ||
         humanYuanChengWeaponPoint_->childCount() == 0;
}

// --- sight and target -------------------------------------------------------------------------

// A zombie that comes into sight is listed and told that the hero sees it; one that leaves is
// dropped (and no longer walked to). After any change the hero looks for a target, unless it is
// striking, stunned, or fighting at range with a gun in hand.
void PlayerCtr::VisualFieldFunc(engine::Collider2D* collider, bool isLooked) {
  engine::GameObject* go = collider ? collider->gameObject() : nullptr;
  if (go && go->CompareTag(CommonText::Enemy))
    if (RoleControl* zombie = RoleControl::Of(go)) {
      auto listed = std::find_if(roleLookedGoList.begin(), roleLookedGoList.end(),
                                 [zombie](const auto& r) { return r.get() == zombie; });
      if (isLooked) {
        if (listed == roleLookedGoList.end()) roleLookedGoList.emplace_back(zombie);
      } else if (listed != roleLookedGoList.end()) {
        roleLookedGoList.erase(listed);
        if (TargetPos == go) {
          TargetPos.reset();
          StopAgent();
        }
      }
      zombie->EnemyVisualLookPlayer(gameObject(), isLooked);
    }
  if (roleState != RoleState::Attack && roleState != RoleState::Hit && MeleeOrNoGun())
    CheckAttackTarget();
}

void PlayerCtr::CheckAttackTarget() {
  std::erase_if(roleLookedGoList, [](const auto& r) { return !r; });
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
    const float d = engine::Vec2::Distance(me, seen->transform().position());
    if (d > kHeroFarthestTarget) continue;
    if (d <= bestDistance) {  // on a tie the later one wins
      bestDistance = d;
      best = seen->gameObject();
    }
  }
  if (best) SetAgengMove(best);
}

// --- attacking ----------------------------------------------------------------------------------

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
  // A zombie that has just fallen keeps a collider for a frame: it is not in reach any more.
  std::erase_if(colliders, [](engine::Collider2D* c) { return !LivingZombieInReach(c); });
  if (!colliders.empty() && roleState != RoleState::Hit) {
    PlayerAttack();
  } else if (colliders.empty() && roleState != RoleState::Attack && MeleeOrNoGun()) {
    CheckAttackTarget();
  }
}

void PlayerCtr::PlayerAttack() {
  if (colliders.empty() || attackTimer > 0) return;
  engine::Collider2D* aim = colliders.front();
  const engine::Vec2 aimAt = aim->transform().position();
  if (HeroID == 10005)
    GunHeroAttack(aimAt);
  else
    MeleeHeroAttack(aimAt);
}

void PlayerCtr::FaceAim(engine::Vec2 aimAt) { Face(aimAt.x > transform().position().x); }

void PlayerCtr::EndAttackAnimation(bool setInterval) {
  auto done = [this, setInterval] {
    if (roleState == RoleState::Die) return;
    SetMoveSpeed(MoveSpeed);
    roleState = RoleState::Idle;
    if (setInterval) attackTimer = playerAttackSpeed;
  };
  if (auto entry = Play(CommonText::Attack, false))
    entry->onComplete = [done](const engine::TrackEntry&) { done(); };
  else
    done();
}

// Heroes 10001 to 10004 (and any other id): one blow at the first zombie in reach, or the sweep
// of hero 10002 aimed at it.
void PlayerCtr::MeleeHeroAttack(engine::Vec2 aimAt) {
  PlayRoleSound(CommonText::CCAttackBg);
  attackTimer = playerAttackSpeed;
  roleState = RoleState::Attack;
  SetMoveSpeed(0);
  FaceAim(aimAt);
  EndAttackAnimation(false);
  if (!HandPoint) return;
  switch (HeroID) {
    case 10001:
    case 10003:
      FlashAttackEffect();
      HandPoint->SetAttackGongJiLi(GongJiLi, playerAttackSpeed, false);
      break;
    case 10002:
      FlashAttackEffect();
      if (humanWeaponPoint_) {
        engine::GameObject* swing = humanWeaponPoint_->childCount() > 0
                                        ? humanWeaponPoint_->GetChild(0)
                                        : humanWeaponPoint_.get();
        const float angle =
            HeroAimAngle(swing->transform().position(),
                         aimAt + engine::Vec2{YuanChengAttackPianYi.x, YuanChengAttackPianYi.y});
        // The swing is centred on the aim whichever way the hero faces.
        PointHeroWeaponAlong(humanWeaponPoint_->transform(), angle + 90);
      }
      HandPoint->SetAttackGongJiLi(GongJiLi, playerAttackSpeed, true);
      break;
    default:
      HandPoint->SetAttackGongJiLi(GongJiLi, playerAttackSpeed, false);
      break;
  }
}

// Hero 10005: a swing of its melee weapon, or a shot of its gun that spends one of the band's
// bullets. It walks on while it shoots.
void PlayerCtr::GunHeroAttack(engine::Vec2 aimAt) {
  SetMoveSpeed(0);
  if (CurrentIsJinZan) {
    PlayRoleSound(CommonText::CCAttackBg);
    roleState = RoleState::Attack;
    FaceAim(aimAt);
    EndAttackAnimation(true);
    engine::GameObject* model = humanWeaponPoint_ && humanWeaponPoint_->childCount() > 0
                                    ? humanWeaponPoint_->GetChild(0)
                                    : nullptr;
    if (auto* weapon = model ? model->GetComponent<WeaponAttack>() : nullptr)
      weapon->AttackFunc(nullptr, WeaponType::JinZhan, playerAttackSpeed, GongJiLi);
    return;
  }
  SetMoveSpeed(MoveSpeed);
  if (CurrentDanYaoNumber < 1) return;
  engine::GameObject* gun =
      humanYuanChengWeaponPoint_ && humanYuanChengWeaponPoint_->childCount() > 0
          ? humanYuanChengWeaponPoint_->GetChild(0)
          : nullptr;
  if (!gun) return;
  PlayRoleSound(CommonText::GunAttackBg);
  BulletReDuce(-1);
  attackTimer = playerAttackSpeed;
  roleState = RoleState::Idle;

  const float angle =
      HeroAimAngle(gun->transform().position(),
                   aimAt + engine::Vec2{YuanChengAttackPianYi.x, YuanChengAttackPianYi.y});
  m_fireAngle = angle;
  PointHeroWeaponAlong(gun->transform(), angle + 90);
  engine::GameObject* muzzle = NightEffect ? NightEffect.get() : gun;
  if (RoleManage* manage = RoleManage::Inst)
    if (auto* bullet = manage->GetObj<BulletCtr>(CommonText::BulletPath)) {
      bullet->transform().SetPosition(muzzle->transform().position());
      bullet->SetMove(true, {0, 0, angle}, kHeroBulletSpeed, GongJiLi, nullptr);
    }
  if (auto* weapon = gun->GetComponent<WeaponAttack>())
    weapon->AttackFunc(nullptr, WeaponType::YuanCheng, playerAttackSpeed, GongJiLi);
  if (!NightEffect) return;
  if (NightEffect->activeSelf()) {
    if (QiangXieAttackEffect) QiangXieAttackEffect->Play();
  } else {
    NightEffect->SetActive(true);
    StartCoroutine(HideHeroEffectAfter(NightEffect, kHeroEffectSeconds));
  }
}

// The attack effect flashes for half a second; a new attack shows it for a fresh half second.
void PlayerCtr::FlashAttackEffect() {
  if (!attackEffect_) return;
  if (attackEffectHide_) StopCoroutine(attackEffectHide_);
  attackEffect_->SetActive(true);
  attackEffectHide_ = StartCoroutine(HideHeroEffectAfter(attackEffect_, kHeroEffectSeconds));
}

void PlayerCtr::ChangeTuerNiangAttackPos() {
  if (!humanWeaponPoint_) return;
  engine::Transform& t = humanWeaponPoint_->transform();
  if (t.localEulerAngles() != engine::Vec3{0, 0, 0}) t.SetLocalEulerAngles({0, 0, 0});
}

// --- being hit, death and revive ----------------------------------------------------------------

// A hit takes HP. The first hit after a quiet second stuns the hero for its "hit" animation;
// hunger and hits during that second only take HP. At 0 HP the hero falls, once; when the fall is
// over the level ends in defeat.
void PlayerCtr::PlayerHit(float HitNumber, bool IsNoFood) {
  CurrentHp = std::max(0.f, CurrentHp - HitNumber);
  SetHpBar();
  if (roleState == RoleState::Die) return;  // a fallen hero is only marked on its bar
  if (CurrentHp <= 0) {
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

  PlayRoleSound(CommonText::HeroHitBg);
  if (HeroID >= 10001 && HeroID <= 10003) {
    if (attackEffect_ && attackEffect_->activeSelf()) attackEffect_->SetActive(false);
    StopAllCoroutines();
    attackEffectHide_ = {};
  }
  if (HeroID != 10005 && HandPoint) HandPoint->ResetAnim();
  SetMoveSpeed(0);
  PlayerIsHit = true;
  roleState = RoleState::Hit;
  CancelInvoke("RestHit");
  Invoke("RestHit", kHeroStunSeconds, [this] { PlayerIsHit = false; });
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
  PanelMgr* panels = StartMgr::Inst ? StartMgr::Inst->panelMgr.get() : nullptr;
  if (!panels) return;
  panels->Pop();
  ShowDefeatPanel(*panels);
}

// The level end's defeat screen: half the money, a revive by video, or back to the lobby.
void PlayerCtr::ShowDefeatPanel(PanelMgr& panels) {
  panels.Push(std::make_unique<UIGameEnd>(false));
}

void PlayerCtr::FuHuo() {
  InitHeroInfo();
  SetMoveSpeed(MoveSpeed);
  roleState = RoleState::Idle;
  Play(CommonText::Stand, true);
}

// --- attack type and skill ----------------------------------------------------------------------

void PlayerCtr::CheckAttackType(bool IsJinZhan) {
  CurrentIsJinZan = IsJinZhan;
  for (auto& member : friendList)
    if (member) member->CheckAttackType(IsJinZhan);
  if (HeroID != 10005) return;
  if (IsJinZhan) {
    palyerAttackRange = kHeroMeleeRange;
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
  palyerAttackRange = kHeroGunRange;
  if (MyHeroDataInfo) {
    playerAttackSpeed = MyHeroDataInfo->JiNengCD;
    GongJiLi = MyHeroDataInfo->JiNengXiaoGuo;
  }
  humanYuanChengWeaponPoint_->SetActive(true);
  if (humanWeaponPoint_) humanWeaponPoint_->SetActive(false);
}

// Hero 10004 heals the band every JiNengCD seconds of its row. A fallen hero's skill rests: a
// heal during the fall would stand the hero up again before the level ends.
void PlayerCtr::RunSkillTimer(float dt) {
  if (!MyHeroDataInfo || MyHeroDataInfo->JiNengCD <= 0 || roleState == RoleState::Die) return;
  JiNengCD += dt;
  if (JiNengCD < MyHeroDataInfo->JiNengCD) return;
  JiNengCD = 0;
  JiNengXiao();
}

void PlayerCtr::JiNengXiao() {
  const bool night = GameUI::Instance && GameUI::Instance->DayState == DayAndNightState::Night;
  if (engine::GameObject* effect = night ? NightEffect.get() : DayEffect.get()) {
    effect->SetActive(true);
    StartCoroutine(HideHeroEffectAfter(effect, kHeroSkillEffectSeconds));
  }
  const float percent = MyHeroDataInfo ? MyHeroDataInfo->JiNengXiaoGuo : 0;
  PlayerAddHp(percent);
  const auto band = friendList;
  for (auto& member : band)
    if (member) member->AddHP(percent);
}

}  // namespace game
