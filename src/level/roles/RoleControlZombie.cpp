// SPDX-License-Identifier: MIT
// A zombie's side of the role controller: its table values by day and night, the chase, the
// delayed bite, hits, death, the experience it pays and the blood mark it leaves.
#include <limits>

#include "data/CsvCtr.h"
#include "data/rows/RoleData.h"
#include "data/rows/ZombieData.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/StartMgr.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game {
namespace {

constexpr float kFarthestBite = 100;
// The agent halts on the edge of its stopping distance; this much slack lets a zombie that has
// just arrived bite instead of standing a hair's breadth out of reach.
constexpr float kArrivalSlack = 0.05f;
constexpr float kBloodMarkDelay = 0.2f;
constexpr float kBloodMarkScale = 0.8f;
constexpr const char* kBloodMark = "Role/Xue";
const engine::Color kHpRed{0.90f, 0.25f, 0.22f, 1};

enum Use { kMoving, kStanding, kBiting, kHitReaction, kDying };

}  // namespace

const char* RoleControl::ZombieAnim(int use) const {
  static constexpr const char* common[] = {"js_walk", "js_stand", "js_attack", "js_hit",
                                           "js_die_1"};
  static constexpr const char* cannon[] = {"run", "stand", "attack", nullptr, "die"};
  static constexpr const char* other[] = {"walk", "stand", "attack", nullptr, "die"};
  if (RoleJueSeID == 5001) return common[use];
  if (RoleJueSeID == 5003) return cannon[use];
  return other[use];
}

void RoleControl::InitZombie(int ZombieID) {
  const CsvCtr* tables = StartMgr::CsvCtr();
  DataZombieInfo = tables ? tables->GetZombie(ZombieID) : nullptr;
  RoleJueSeID = ZombieID;
  const PlayerCtr* hero = PlayerCtr::GetInstance;
  if (!DataZombieInfo) {
    engine::Log::Error("RoleControl: 僵尸表里没有僵尸 " + std::to_string(ZombieID));
  } else {
    MaxHp = HP = DataZombieInfo->HP * (hero ? hero->ZombieAHPUp : 1);
  }
  if (hpGo) hpGo->SetColor(kHpRed);
  if (SprLevel) {
    if (Help) Help->SetActive(false);
    SprLevel->gameObject()->SetActive(false);
    // Nor does a risen survivor keep the ring of its quality.
    if (engine::GameObject* ring = YingZi ? YingZi->FindPath("Quality") : nullptr)
      ring->SetActive(false);
  }
  ChangeZombieData(GameUI::Instance ? GameUI::Instance->DayState : DayAndNightState::Day);
}

// Night values and day values differ in bite damage, bite rate and walking speed; the HP stays.
void RoleControl::ChangeZombieData(DayAndNightState stat) {
  if (!DataZombieInfo) return;
  const ZombieData& row = *DataZombieInfo;
  const bool night = stat == DayAndNightState::Night;
  const float rate = night ? row.AttSpBlack : row.AttSpWhite;
  const PlayerCtr* hero = PlayerCtr::GetInstance;
  if (rate > 0) AttackSpeed = 1 / rate;
  GongJiLi = (night ? row.AttBlack : row.AttWhite) * (hero ? hero->ZombieAttackUp : 1);
  MaxMoveSpeed = night ? row.AttSpUpBlack : row.AttSpUpWhite;
}

void RoleControl::DayAndNightCtr(DayAndNightState state) {
  if (gameObject()->CompareTag(CommonText::Enemy)) ChangeZombieData(state);
}

// Every frame: a dead zombie stops and drops its colliders; a living one faces its target while
// it walks, switches between standing and walking as its agent stops and starts, and, when
// standing or walking, makes the attack check.
void RoleControl::EnemyControlFunc() {
  const bool moving = agent && agent->isMoving();
  if (moving && !IsDead() && TargetPos) FaceTarget();
  if (IsDead()) {
    SetMoveStop();
    SetColliders(false);
    return;
  }
  switch (roleState) {
    case RoleState::Idle:
      if (moving) {
        roleState = RoleState::Run;
        Play(ZombieAnim(kMoving), true);
      }
      break;
    case RoleState::Run:
      if (agent && agent->maxSpeed == 0) {
        roleState = RoleState::Idle;
        Play(ZombieAnim(kStanding), true);
      }
      break;
    default:
      return;
  }
  EnemyAttackCheck();
}

// Chooses again every 1.5 s. A target that has died is dropped and everybody is told; a target
// within the stopping distance is faced and bitten (not while reeling from a hit).
void RoleControl::EnemyAttackCheck() {
  if (timer <= 0) {
    EnemyCheckAttackTarget();
    timer = timerOfSeach;
  } else {
    timer -= engine::Time::deltaTime();
  }
  engine::GameObject* target = TargetPos.get();
  if (!target) return;
  if (IsHero(target)) {
    const PlayerCtr* hero = target->GetComponent<PlayerCtr>();
    if (hero && hero->CurrentHp <= 0) {
      SetMoveStop();
      return;
    }
  } else if (RoleControl* role = Of(target); role && role->HP <= 0) {
    ActionCallBack::NpcDieRemove(role);
    SetMoveStop();
    return;
  }
  const engine::Vec2 me = transform().position();
  const engine::Vec2 there = target->transform().position();
  const float reach = (agent ? agent->stoppingDistance : 0) + kArrivalSlack;
  if (engine::Vec2::Distance(me, there) <= reach && roleState != RoleState::Hit) {
    if (body)
      body->transform().SetLocalEulerAngles(me.x > there.x ? engine::Vec3{0, 0, 0}
                                                           : engine::Vec3{0, 180, 0});
    EnemyAttack();
  }
}

void RoleControl::EnemyAttack() {
  if (attackTimer > 0) return;
  roleState = RoleState::Attack;
  if (agent) agent->maxSpeed = 0;
  const float delay = DataZombieInfo ? DataZombieInfo->AttackYanChi : 0;
  Invoke("EnemyDelayAttack", delay, [this] { EnemyDelayAttack(); });
  auto back = [this] {
    if (IsDead()) return;
    if (agent) agent->maxSpeed = MaxMoveSpeed;
    roleState = RoleState::Idle;
  };
  if (auto entry = Play(ZombieAnim(kBiting), false))
    entry->onComplete = [back](const engine::TrackEntry&) { back(); };
  else
    back();
  attackTimer = AttackSpeed;
}

// The bite lands on the nearest hero or survivor inside the bite circle when it comes, whoever
// was chased; only the zombie's death cancels it.
void RoleControl::EnemyDelayAttack() {
  layerMask = engine::LayerMask::GetMask({CommonText::Npc, CommonText::Player});
  const engine::Vec2 centre =
      zombieAttackArea ? zombieAttackArea->transform().position() : transform().position();
  collider2D = engine::Physics2D::OverlapCircleAll(centre, zombieAttackRange, layerMask);
  if (collider2D.empty()) return;
  const engine::Vec2 me = transform().position();
  engine::Collider2D* nearest = nullptr;
  float best = kFarthestBite;
  for (engine::Collider2D* c : collider2D) {
    const float d = engine::Vec2::Distance(me, c->transform().position());
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  if (!nearest) return;
  engine::GameObject* bitten = nearest->gameObject();
  if (bitten->CompareTag(CommonText::Player)) {
    if (auto* hero = bitten->GetComponentInParent<PlayerCtr>()) hero->PlayerHit(GongJiLi, false);
  } else if (bitten->CompareTag(CommonText::Npc)) {
    if (RoleControl* role = bitten->GetComponentInParent<RoleControl>())
      role->NpcHit(GongJiLi, false);
  }
}

void RoleControl::EnemyHit(RoleControl* HitCtr, float att) {
  if (IsDead()) return;
  HP -= att;
  if (HP <= 0) {
    EnemyDie(HitCtr);
    return;
  }
  SetHpBar(HP / MaxHp);
  ShowHpBar(true);
  FlashHurt();
  if (RoleManage* manage = RoleManage::Inst)
    if (engine::GameObject* effect = manage->GetEffectHit(engine::Random::Range(0, 2)))
      effect->transform().SetPosition(transform().position() + EffectPosLerp);
  if (RoleJueSeID != 5001) return;
  if (bodyAnim) bodyAnim->ClearTracks();
  roleState = RoleState::Hit;
  if (agent) agent->maxSpeed = 0;
  auto back = [this] {
    if (IsDead()) return;
    if (agent) agent->maxSpeed = MaxMoveSpeed;
    roleState = RoleState::Idle;
  };
  if (auto entry = Play(ZombieAnim(kHitReaction), false))
    entry->onComplete = [back](const engine::TrackEntry&) { back(); };
  else
    back();
}

void RoleControl::EnemyDie(RoleControl* HitCtr) {
  roleState = RoleState::Die;
  if (PlayerCtr* hero = PlayerCtr::GetInstance) {
    ++hero->KillZombieNumber;
    engine::Log::Info("RoleControl: 僵尸 " + std::to_string(RoleJueSeID) + " 被消灭，击杀数 " +
                      std::to_string(hero->KillZombieNumber));
  }
  if (bodyAnim) bodyAnim->ClearTracks();
  ShowHpBar(false);
  if (YingZi) YingZi->SetActive(false);
  CancelInvoke();
  ActionCallBack::NpcDieRemove(this);
  SetDrawingOrder(-1);
  SetMoveStop();
  if (capsuleCollider) capsuleCollider->SetEnabled(false);
  SetHpBar(0);
  if (RoleManage* manage = RoleManage::Inst)
    if (engine::GameObject* effect = manage->GetEffectDie())
      effect->transform().SetPosition(transform().position() + EffectPosLerp);
  PayKillExperience(HitCtr);
  engine::GameObject* self = gameObject();
  auto fall = Play(ZombieAnim(kDying), false);
  if (fall) fall->onComplete = [self](const engine::TrackEntry&) { engine::Destroy(self); };
  // Without a dying clip the body goes with the mark, and after it: the mark is placed from the
  // body's position, so it must come first.
  const bool bodyGoesWithMark = !fall;
  Invoke("LeaveBloodMark", kBloodMarkDelay, [this, self, bodyGoesWithMark] {
    LeaveBloodMark();
    if (bodyGoesWithMark) engine::Destroy(self);
  });
}

// A survivor below its level cap takes the whole award. The hero's own hits, a shooter that has
// fallen meanwhile and a survivor at its cap leave it to the band, in equal shares, through the
// hero controller's experience sharing (PlayerCtr::AddJinYan).
void RoleControl::PayKillExperience(RoleControl* HitCtr) {
  if (!DataZombieInfo) return;
  const bool toSurvivor = HitCtr && !HitCtr->IsDead() && HitCtr->DataInfo &&
                          HitCtr->gameObject()->CompareTag(CommonText::Npc) && !HitCtr->IsMaxLeve();
  if (toSurvivor)
    HitCtr->AddExpend(static_cast<int>(DataZombieInfo->DieAddExpend));
  else if (PlayerCtr* hero = PlayerCtr::GetInstance)
    hero->AddJinYan(DataZombieInfo->DieAddExpend);
}

void RoleControl::LeaveBloodMark() {
  RoleManage* manage = RoleManage::Inst;
  engine::GameObject* mark = manage ? manage->GetObjGameObject(kBloodMark) : nullptr;
  if (!mark) return;
  mark->transform().SetPosition(transform().position());
  mark->transform().SetLocalScale({kBloodMarkScale, kBloodMarkScale, 1});
  if (PlayerCtr* hero = PlayerCtr::GetInstance) hero->SetTransormInfo(mark);
}

bool RoleControl::IsMaxLeve() const { return DataInfo && Level >= DataInfo->LvUp; }

}  // namespace game
