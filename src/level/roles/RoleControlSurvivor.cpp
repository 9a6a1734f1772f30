// SPDX-License-Identifier: MIT
// A band member's frame: following the hero, gathering, choosing zombies, striking and shooting.
#include <algorithm>
#include <cmath>

#include "data/rows/RoleData.h"
#include "data/rows/WeaponData.h"
#include "frame/CommonText.h"
#include "level/player/BulletCtr.h"
#include "level/player/PlayerCtr.h"
#include "level/player/WeaponAttack.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "level/roles/RoleSounds.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace game {
namespace {

constexpr float kBackToHeroDistance = 3;
constexpr float kPlaceReached = 0.2f;  // a band member this close to its place stands
constexpr float kBulletSpeed = 20;
// The survivors' guns are drawn with the barrel to the left; this turns the barrel onto the aim.
constexpr float kGunTurn = 95;

bool FiresFive(int weaponId) { return weaponId == 290 || weaponId == 207; }

}  // namespace

// Following the hero, a band member heads for its own place in the band rather than the hero's
// spot (PlayerCtr::BandPlace), and stops on it; towards anything else it goes as it always did.
engine::Vec3 RoleControl::FollowPoint(const engine::GameObject* t) {
  const engine::Vec3 at = t->transform().position();
  PlayerCtr* hero = PlayerCtr::GetInstance;
  const bool follow = isEnable && hero && IsHero(t) && gameObject()->CompareTag(CommonText::Npc);
  if (agent && follow != followingHero_) {
    if (follow) {
      chaseStoppingDistance_ = agent->stoppingDistance;
      agent->stoppingDistance = kPlaceReached;
    } else {
      agent->stoppingDistance = chaseStoppingDistance_;
    }
    followingHero_ = follow;
  }
  if (!follow) return at;
  const engine::Vec2 place = hero->BandPlace(this);
  return {place.x, place.y, at.z};
}

bool RoleControl::HasRangedWeapon() const {
  return YuanChengData && humanWeaponYuanChengPoint && humanWeaponYuanChengPoint->childCount() > 0;
}

// Every frame, for a band member that is alive:
// 1. Gathering, or in ranged mode with a gun: once a second it heads for the hero, runs while the
//    agent moves and stands once it has arrived. A melee fighter does nothing more; a gunner shoots
//    at what is in reach; a gatherer in ranged mode without a gun goes on to the attack check.
// 2. Otherwise it faces its target while moving, switches between standing and running as the
//    agent stops and starts, re-aims at a moving target once a second, and then, when standing
//    or running, makes the attack check.
void RoleControl::NpcControlFunc() {
  if (!isEnable || IsDead()) return;
  const bool moving = agent && agent->isMoving();
  if (IsJiHe || (!CurrentIsJinZhan && HasRangedWeapon())) {
    if (PacingTick()) SetAgengMove(HeroObject());
    if (agent && agent->isMoving() && TargetPos) {
      FaceTarget();
      if (roleState == RoleState::Idle) {
        roleState = RoleState::Run;
        Play(CommonText::Walk, true);
      }
    } else if (roleState == RoleState::Run && agent && agent->maxSpeed == 0) {
      // Arrived beside the hero: it stands rather than walking on the spot.
      roleState = RoleState::Idle;
      Play(CommonText::Stand, true);
    }
    if (CurrentIsJinZhan) return;
    if (HasRangedWeapon()) {
      NPCAttackFuce();
      return;
    }
    NpcAttackCheck();
    return;
  }

  if (moving && TargetPos) FaceTarget();
  switch (roleState) {
    case RoleState::Run:
      if (agent && agent->maxSpeed == 0) {
        roleState = RoleState::Idle;
        Play(CommonText::Stand, true);
      }
      if (TargetPos && PacingTick() && agent) agent->SetDestination(FollowPoint(TargetPos.get()));
      break;
    case RoleState::Idle:
      if (moving) {
        roleState = RoleState::Run;
        Play(CommonText::Walk, true);
      }
      break;
    default:
      return;
  }
  NpcAttackCheck();
}

// With zombies in sight, a melee fighter that is not gathering chooses again once a second. With
// none in sight, one that stands more than 3 units from the hero walks back to it once a second.
// Then anybody but role 1021 (who never fights) looks for a zombie in reach.
void RoleControl::NpcAttackCheck() {
  if (!roleLookedGoList.empty() && isEnable) {
    if (PacingTick() && !IsJiHe && MeleeOrNoRanged()) EnemyCheckAttackTarget();
  } else if (roleLookedGoList.empty() && TargetPos) {
    if (PacingTick()) {
      const bool stopped = !agent || !agent->isMoving();
      engine::GameObject* hero = HeroObject();
      const bool far =
          hero && engine::Vec2::Distance(transform().position(), hero->transform().position()) >
                      kBackToHeroDistance;
      if (stopped && !IsJiHe && MeleeOrNoRanged() && far) EnemyCheckAttackTarget();
    }
  }
  if (RoleJueSeID != 1021) NPCAttackFuce();
}

// Only a role that may strike now needs to know what is in reach, and a strike needs only the
// first collider found. The world is brought up to date on the reach test's layers all the same,
// as the test would, so the physics goes on exactly as before.
void RoleControl::NPCAttackFuce() {
  if (attackTimer > 0 || IsDead() || roleState == RoleState::Hit || !TargetPos || !curWeaponData) {
    engine::Physics2D::SyncMovedTransforms(playerAttackLayer);
    return;
  }
  const engine::Vec2 centre =
      humanWeaponPoint ? humanWeaponPoint->transform().position() : transform().position();
  colliders.clear();
  if (engine::Collider2D* first =
          engine::Physics2D::OverlapCircle(centre, palyerAttackRange, playerAttackLayer))
    colliders.push_back(first);
  if (!colliders.empty()) NpcAttack();
}

void RoleControl::NpcAttack() {
  if (attackTimer > 0 || IsDead() || !TargetPos || !curWeaponData) return;
  if (!IsHero(TargetPos.get()) && body) {
    const bool right = transform().position().x <= TargetPos->transform().position().x;
    body->transform().SetLocalEulerAngles(right ? engine::Vec3{0, 180, 0} : engine::Vec3{0, 0, 0});
  }
  if (curWeaponData->AttackType == static_cast<int>(WeaponType::JinZhan))
    MeleeAttack();
  else
    RangedAttack();
}

// The interval counts from the end of the swing's animation; role 1026 strikes twice in a row.
void RoleControl::MeleeAttack() {
  PlayRoleSound(CommonText::CCAttackBg);
  roleState = RoleState::Attack;
  const bool twice = RoleJueSeID == 1026;
  auto entry = Play(twice ? "attack1" : CommonText::Attack, false);
  if (JinZhanWeapon)
    JinZhanWeapon->AttackFunc(this, static_cast<WeaponType>(curWeaponData->AttackType), AttackSpeed,
                              0);
  if (entry)
    entry->onComplete = [this, twice](const engine::TrackEntry&) { MeleeAttackDone(twice); };
  else
    MeleeAttackDone(false);
}

void RoleControl::MeleeAttackDone(bool secondSwing) {
  if (IsDead()) return;
  if (secondSwing) {
    if (JinZhanWeapon && curWeaponData)
      JinZhanWeapon->AttackFunc(this, static_cast<WeaponType>(curWeaponData->AttackType),
                                AttackSpeed, 0);
    if (auto entry = Play("attack2", false)) {
      entry->onComplete = [this](const engine::TrackEntry&) { MeleeAttackDone(false); };
      return;
    }
  }
  roleState = RoleState::Idle;
  attackTimer = AttackSpeed;
}

// A shot spends one of the band's bullets and aims at the first zombie of the reach test.
void RoleControl::RangedAttack() {
  PlayerCtr* hero = PlayerCtr::GetInstance;
  if (!hero || hero->CurrentDanYaoNumber <= 0) return;
  if (!humanWeaponYuanChengPoint || humanWeaponYuanChengPoint->childCount() == 0) return;
  engine::GameObject* gun = humanWeaponYuanChengPoint->GetChild(0);
  PlayRoleSound(CommonText::GunAttackBg);
  hero->BulletReDuce(-1);
  roleState = RoleState::Idle;
  attackTimer = AttackSpeed;

  const engine::Vec2 aim = colliders.front()->transform().position();
  const engine::Vec2 gunAt = gun->transform().position();
  const engine::Vec2 v =
      aim + engine::Vec2{YuanChengAttackPianYi.x, YuanChengAttackPianYi.y} - gunAt;
  float a = engine::AngleFromUp(v);
  if (aim.x > gunAt.x) a = -a;
  float c = a - kGunTurn;
  if (c < 0)
    c += 360;
  else if (c >= 360)
    c -= 360;
  gun->transform().SetEulerAngles(c > 90 && c < 270 ? engine::Vec3{0, 180, 180 - c}
                                                    : engine::Vec3{0, 0, c});
  m_fireAngle = c;

  engine::GameObject* muzzle = gun->childCount() > 0 ? gun->GetChild(0) : gun;
  auto fire = [this, muzzle](float direction, float attack) {
    RoleManage* manage = RoleManage::Inst;
    BulletCtr* bullet = manage ? manage->GetObj<BulletCtr>(CommonText::BulletPath) : nullptr;
    if (!bullet) return;
    bullet->transform().SetPosition(muzzle->transform().position());
    bullet->SetMove(true, {0, 0, direction}, kBulletSpeed, attack, this);
    Bullet = bullet;
  };
  const int id = curWeaponData->ID;
  if (FiresFive(id)) {
    for (int i = -2; i <= 2; ++i) {
      if (RoleJueSeID == 1024)
        fire(a + 10.f * static_cast<float>(i), DataInfo ? DataInfo->Att : GongJiLi);
      else
        fire(a, static_cast<float>(curWeaponData->Attack));
    }
  } else {
    fire(a, static_cast<float>(curWeaponData->Attack));
  }
  if (YuanChengWeapon)
    YuanChengWeapon->AttackFunc(this, static_cast<WeaponType>(curWeaponData->AttackType),
                                AttackSpeed, 0);
}

}  // namespace game
