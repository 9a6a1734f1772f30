// SPDX-License-Identifier: MIT
#include "level/player/HeroAttackCtr.h"

#include <algorithm>
#include <limits>

#include "level/roles/RoleControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/tween/TweenAnimation.h"

namespace game {
namespace {

constexpr float kBlowArmShare = 0.25f;
constexpr const char* kSweepSwingPath = "HumanWeaponPoint/Shan";

/// The living zombie a collider belongs to. A zombie that has just died keeps one collider for a
/// frame; a blow spent on it would be lost, so it is no target.
RoleControl* LivingZombieStruck(engine::Collider2D* c) {
  RoleControl* role = c ? c->gameObject()->GetComponentInParent<RoleControl>() : nullptr;
  return role && role->roleState != RoleState::Die ? role : nullptr;
}

}  // namespace

void HeroAttackCtr::Fields(engine::FieldVisitor& f) { f("layerMask", layerMask); }

void HeroAttackCtr::Start() { collider2D = gameObject()->GetComponent<engine::BoxCollider2D>(); }

void HeroAttackCtr::OnDestroy() {
  if (anim) anim->onComplete.Remove(this);
}

void HeroAttackCtr::SetAttackGongJiLi(float Number, float AttackSpeed, bool IsPlayAnim) {
  AttackList.clear();
  if (IsPlayAnim && FindSwing()) {
    StartSweep(AttackSpeed);
  } else {
    IsPlayAnim = false;  // a hero without its swing strikes plain blows
    Invoke(timerAttackName, AttackSpeed * kBlowArmShare, [this] { IsAttack = true; });
  }
  AttackGongJiLi = Number;
  IsPlayAttackAnim = IsPlayAnim;
}

bool HeroAttackCtr::FindSwing() {
  if (swingLooked_) return anim.get() != nullptr;
  swingLooked_ = true;
  engine::GameObject* swing = gameObject()->FindPath(kSweepSwingPath);
  if (swing) {
    anim = swing->GetComponent<engine::TweenAnimation>();
    CheckPoint0 = swing->FindPath("checkPoints0");
    CheckPoint1 = swing->FindPath("checkPoints1");
  }
  if (!anim || !CheckPoint0 || !CheckPoint1) {
    engine::Log::Error("HeroAttackCtr: 英雄模板缺少挥砍动画 " + std::string(kSweepSwingPath) +
                       " 或其检测点 checkPoints0、checkPoints1，改用普通攻击");
    anim.reset();
    return false;
  }
  anim->onComplete.Add(this, [this] { SweepDone(); });
  return true;
}

void HeroAttackCtr::StartSweep(float AttackSpeed) {
  // The first sweep sets the swing's length; a later change of the interval does not reach it.
  if (!sweepTimed_) {
    sweepTimed_ = true;
    anim->duration = AttackSpeed;
  }
  anim->DORestart();
  if (collider2D) collider2D->SetEnabled(true);
  IsAttack = true;
}

void HeroAttackCtr::SweepDone() {
  if (collider2D) collider2D->SetEnabled(false);
  IsAttack = false;
}

void HeroAttackCtr::ResetAnim() {
  IsAttack = false;
  AttackList.clear();
  StopAllCoroutines();
}

void HeroAttackCtr::Update() {
  if (!IsAttack) return;
  if (IsPlayAttackAnim)
    SweepTest();
  else
    BlowTest();
}

// Every zombie on the line between the two check points, each once per sweep.
void HeroAttackCtr::SweepTest() {
  if (!CheckPoint0 || !CheckPoint1) return;
  const engine::Vec2 from = CheckPoint0->transform().position();
  const engine::Vec2 to = CheckPoint1->transform().position();
  const float length = engine::Vec2::Distance(from, to);
  if (length <= 0) return;
  std::vector<engine::Ref<RoleControl>> crossed;
  for (const auto& hit : engine::Physics2D::RaycastAll(from, to - from, length, layerMask)) {
    RoleControl* zombie = LivingZombieStruck(hit.collider);
    if (!zombie) continue;
    const auto listed = [zombie](const engine::Ref<RoleControl>& r) { return r.get() == zombie; };
    if (std::any_of(AttackList.begin(), AttackList.end(), listed)) continue;
    AttackList.emplace_back(zombie);
    crossed.emplace_back(zombie);
  }
  for (auto& zombie : crossed)
    if (zombie) zombie->EnemyHit(nullptr, AttackGongJiLi);
}

// The nearest zombie within reach of the hand (the first found of two equally near) takes the
// blow; with none in reach the blow stays armed.
void HeroAttackCtr::BlowTest() {
  const engine::Vec2 hand = transform().position();
  RoleControl* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(hand, kBlowReach, layerMask)) {
    RoleControl* zombie = LivingZombieStruck(c);
    if (!zombie) continue;
    const float d = engine::Vec2::Distance(hand, zombie->transform().position());
    if (d < best) {
      best = d;
      nearest = zombie;
    }
  }
  if (!nearest) return;
  TargetTrasn = nearest->gameObject();
  IsAttack = false;
  nearest->EnemyHit(nullptr, AttackGongJiLi);
}

}  // namespace game
