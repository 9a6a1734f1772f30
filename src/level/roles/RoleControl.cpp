// SPDX-License-Identifier: MIT
// The role controller's core: set-up from a template, subscriptions, vision, target choice,
// moving and facing, being hit and healed, and a survivor's death and rise as a zombie.
#include "level/roles/RoleControl.h"

#include <algorithm>
#include <limits>

#include "data/CsvCtr.h"
#include "data/rows/RoleData.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/StartMgr.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/ModelHurtFlashEffect.h"
#include "level/roles/RoleManage.h"
#include "level/roles/RoleSounds.h"
#include "level/roles/VisualField.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game {
namespace {

// Each role runs as a small state machine driven by its tag, `roleState` and `isEnable`. Sight
// events fill `roleLookedGoList`, the target choice picks one entry into `TargetPos`, and the
// navigation agent walks there; standing still means `maxSpeed` is 0. A blow leads to `Hit` and
// back to `Idle`, or to `Die`, from which a delayed call re-runs the set-up as a zombie. Parts
// must be found before anything subscribes or is set up, and `isEnable` must be final before the
// sight radius is set.
constexpr float kRoleFarthestTarget = 100;
constexpr float kHitWindowSeconds = 1;
constexpr float kRiseWaitSeconds = 2.5f;
// Sight radius grows with the role's part: 1 while a survivor waits, 5 once it is in the band, 12
// for a zombie.
constexpr float kWaitingVision = 1;
constexpr float kBandVision = 5;
constexpr float kZombieVision = 12;
const engine::Color kRoleHpGreen{0.30f, 0.85f, 0.35f, 1};

// Reopens the hit reaction after one second. `NpcHit` starts it only when `PlayerIsHit` was false,
// so two of these never overlap through that path.
engine::Routine ClearHitWindow(RoleControl* role) {
  co_await engine::WaitForSeconds{kHitWindowSeconds};
  role->PlayerIsHit = false;
}

}  // namespace

// Accepts null, so callers can pass the result of a lookup directly and test only the returned
// pointer.
RoleControl* RoleControl::Of(const engine::GameObject* go) {
  return go ? go->GetComponent<RoleControl>() : nullptr;
}

// --- creation and subscriptions -------------------------------------------------------------

void RoleControl::Awake() {
  // The parts come first because both tag branches and `Subscribe` use the references found here.
  FindParts();
  engine::GameObject* go = gameObject();
  if (go->CompareTag(CommonText::Npc)) {
    Help = go->FindPath("Help");
    playerAttackLayer = engine::LayerMask::GetMask({CommonText::Enemy});
    if (engine::GameObject* badge = go->FindPath("HPBox/Level"))
      SprLevel = badge->GetComponent<engine::SpriteRenderer>();
    // `isEnable` is still false for a fresh survivor, so this also limits its sight to the hero's
    // layer.
    SetVisionRadius(kWaitingVision);
  } else if (go->CompareTag(CommonText::Enemy)) {
    if (zombieAttackArea) zombieAttackArea->SetActive(true);
    SetVisionRadius(kZombieVision);
    // A zombie moves by its transform; its colliders stay in the world as static ones.
    if (rb) engine::Destroy(rb.get());
    // Drops the reference at once, so nothing later reaches the body that was just handed over for
    // destruction.
    rb.reset();
  }
  Subscribe();
}

void RoleControl::FindParts() {
  engine::GameObject* go = gameObject();
  const bool role = go->CompareTag(CommonText::Npc) || go->CompareTag(CommonText::Enemy);
  // Looks a child up by path and logs a missing one only for objects tagged as survivor or zombie.
  // The result may be null either way, which is why the parts are tested before use throughout.
  auto part = [go, role](const char* path) {
    engine::GameObject* child = go->FindPath(path);
    if (!child && role)
      engine::Log::Error("RoleControl: 角色模板 \"" + go->name() + "\" 缺少子物体 \"" + path +
                         "\"");
    return child;
  };
  body = part("Body");
  if (body) bodyAnim = body->GetComponent<engine::SkeletonAnimation>();
  zombieAttackArea = part("Body/HandPoint/ZombieAttackArea");
  humanWeaponPoint = part("Body/HandPoint/HumanWeaponPoint");
  humanWeaponYuanChengPoint = part("Body/HandPoint/HumanYuanChengWeaponPoint");
  if (engine::GameObject* hp = part("HPBox")) hpGo = hp->GetComponent<engine::SpriteRenderer>();
  vfGo = part("VisualField");
  if (vfGo) vf = vfGo->GetComponent<VisualField>();
  YingZi = part("YingZi");
  rb = go->GetComponent<engine::Rigidbody2D>();
  capsuleCollider = go->GetComponent<engine::CapsuleCollider2D>();
  boxCollider = go->GetComponent<engine::BoxCollider2D>();
  agent = go->GetComponent<engine::NavAgent>();
}

// These two subscriptions last from `Awake` to `OnDestroy`, unlike those in `OnEnable`, which
// pause while the component is disabled. `this` is the key for removal, so every `Add` needs its
// matching `Remove` or the lambda would outlive the role.
void RoleControl::Subscribe() {
  if (vf)
    vf->VisualFieldAction.Add(
        this, [this](engine::Collider2D* c, bool isLooked) { VisualFieldFunc(c, isLooked); });
  ActionCallBack::GetWeaponAction.Add(
      this, [this](engine::GameObject* item, int id, engine::GameObject* toucher) {
        GetWeaponFunc(item, id, toucher);
      });
}

void RoleControl::OnEnable() {
  ActionCallBack::DayAndNightAction.Add(this, [this](DayAndNightState s) { DayAndNightCtr(s); });
  if (agent) agent->OnDestinationReached.Add(this, [this] { OnDestinationReached(); });
  ActionCallBack::NpcDieRemove.Add(this, [this](RoleControl* dead) { NpcDieCallBack(dead); });
}

void RoleControl::OnDisable() {
  ActionCallBack::DayAndNightAction.Remove(this);
  if (agent) agent->OnDestinationReached.Remove(this);
  ActionCallBack::NpcDieRemove.Remove(this);
}

void RoleControl::OnDestroy() {
  if (vf) vf->VisualFieldAction.Remove(this);
  ActionCallBack::GetWeaponAction.Remove(this);
}

void RoleControl::Fields(engine::FieldVisitor& f) {
  f("MaxHp", MaxHp);
  f("HP", HP);
  f("AttackSpeed", AttackSpeed);
  f("RoleJueSeID", RoleJueSeID);
  f("palyerAttackRange", palyerAttackRange);
  f("playerAttackLayer", playerAttackLayer);
  f("zombieAttackRange", zombieAttackRange);
  f("CurrentIsJinZhan", CurrentIsJinZhan);
}

// --- set-up ---------------------------------------------------------------------------------

void RoleControl::SetRoleTagAndLayer(const std::string& soleName, int NpcID) {
  // The tag goes first because `InitRole` reads it to tell a survivor from a zombie.
  gameObject()->SetTag(soleName);
  // `NameToLayer` gives a negative number for an unknown name; the object then keeps its old
  // layer.
  if (int layer = engine::Layers::NameToLayer(soleName); layer >= 0) gameObject()->SetLayer(layer);
  if (soleName == CommonText::Npc)
    InItNPC(NpcID);
  else
    InitZombie(NpcID);
  InitRole();
  // Done after the fresh start, which puts every role in melee mode: a soldier joining a band
  // that fights at range takes up its gun.
  if (soleName == CommonText::Npc) ApplyBandMode();
}

void RoleControl::InItNPC(int JueSeId) {
  const CsvCtr* tables = StartMgr::CsvCtr();
  DataInfo = tables ? tables->GetRoleData(JueSeId) : nullptr;
  RoleJueSeID = JueSeId;
  // Without a table row the hit points and attack power keep their earlier values, and the weapon
  // set-up below still runs.
  if (!DataInfo) {
    engine::Log::Error("RoleControl: 角色表里没有角色 " + std::to_string(JueSeId));
  } else {
    MaxHp = HP = static_cast<float>(DataInfo->Hp);
    GongJiLi = DataInfo->Att;
  }
  if (hpGo) hpGo->SetColor(kRoleHpGreen);
  InitWeapon();
}

// Brings a role back to a standing start, whether newly placed or risen: state `Idle`, colliders
// on, no target, full bar width but hidden. A survivor also becomes a waiting one again, since
// `isEnable` is cleared.
void RoleControl::InitRole() {
  const bool survivor = gameObject()->CompareTag(CommonText::Npc);
  if (survivor && vfGo) vfGo->SetActive(true);
  CurrentIsJinZhan = true;
  roleState = RoleState::Idle;
  SetColliders(true);
  SetDrawingOrder(0);
  SetHpBar(1);
  SetMoveStop();
  ShowHpBar(false);
  if (YingZi) YingZi->SetActive(true);
  if (survivor) {
    if (agent) agent->stoppingDistance = palyerAttackRange;
    isEnable = false;
  }
  roleLookedGoList.clear();
}

// --- the frame ------------------------------------------------------------------------------

void RoleControl::Update() {
  // Counts up from the last pick-up, whereas `attackTimer` counts down.
  GetWeaponCDLerp += engine::Time::deltaTime();
  const engine::GameObject* go = gameObject();
  if (go->CompareTag(CommonText::Npc))
    NpcControlFunc();
  else if (go->CompareTag(CommonText::Enemy))
    EnemyControlFunc();
}

// Runs after `Update`, so an attack check there sees the timer before this frame's time is taken
// off.
void RoleControl::LateUpdate() { attackTimer -= engine::Time::deltaTime(); }

// Returns true at most once per second of calls. The rest is dropped, not carried over: 0.98 +
// 0.05 = 1.03 passes and restarts at 0, not 0.03. Time passes only when it is called.
bool RoleControl::PacingTick() {
  XunLuTimeLerp += engine::Time::deltaTime();
  if (XunLuTimeLerp < 1) return false;
  XunLuTimeLerp = 0;
  return true;
}

void RoleControl::FaceTarget() {
  if (!TargetPos || !body) return;
  const float tx = TargetPos->transform().position().x;
  const float x = transform().position().x;
  // The unrotated figure looks left, so a target on the right needs the half turn about y. With
  // equal x neither branch runs and the facing stays, which avoids flicker.
  if (tx > x)
    body->transform().SetLocalEulerAngles({PosVec180.x, PosVec180.y, 0});
  else if (tx < x)
    body->transform().SetLocalEulerAngles({0, 0, 0});
}

void RoleControl::SetAgengMove(engine::GameObject* t) {
  // Stored before the test, so a null `t` clears the target but leaves the agent's destination and
  // speed as they were.
  TargetPos = t;
  if (!agent || !t) return;
  // The destination is worked out once per call, so following a moving target takes repeated
  // calls.
  agent->SetDestination(FollowPoint(t));
  agent->maxSpeed = MaxMoveSpeed;
}

void RoleControl::SetMoveStop() {
  TargetPos.reset();
  if (agent) agent->maxSpeed = 0;
}

// Only the speed drops; `TargetPos` stays, so the role can still face and attack what it walked
// to. The next `SetAgengMove` restores the speed.
void RoleControl::OnDestinationReached() {
  if (agent) agent->maxSpeed = 0;
}

bool RoleControl::IsHero(const engine::GameObject* go) const {
  return go && go->CompareTag(CommonText::Player);
}

// Null when there is no hero; `SetAgengMove` accepts that.
engine::GameObject* RoleControl::HeroObject() const {
  return PlayerCtr::GetInstance ? PlayerCtr::GetInstance->gameObject() : nullptr;
}

// --- vision ---------------------------------------------------------------------------------

// What a role does when something enters or leaves its sight circle:
// - dead, or a waiting survivor seeing anybody but the hero: nothing;
// - a waiting survivor (not gathering) seeing the hero: joins the band;
// - a band member: lists a zombie that comes into sight (role 1021 never does) and tells the
//   zombie it is seen; drops what leaves, and tells a zombie it is no longer seen;
// - a band member that is not gathering and fights in melee (or has no gun) chooses again.
void RoleControl::VisualFieldFunc(engine::Collider2D* collider, bool isLooked) {
  engine::GameObject* go = collider ? collider->gameObject() : nullptr;
  if (!go || IsDead()) return;
  if (!isEnable && !IsHero(go)) return;
  // `JoinBand` sets `isEnable`, so the rest of this same call already treats the role as a band
  // member.
  if (isLooked && IsHero(go) && gameObject()->CompareTag(CommonText::Npc) && !isEnable && !IsJiHe)
    JoinBand();
  const bool enemy = go->CompareTag(CommonText::Enemy);
  if (isEnable && isLooked) {
    if (enemy) {
      auto listed = std::find(roleLookedGoList.begin(), roleLookedGoList.end(), go);
      if (RoleJueSeID != 1021 && listed == roleLookedGoList.end())
        roleLookedGoList.emplace_back(go);
      // Outside the duplicate test on purpose of effect: the zombie hears of every sighting, even
      // from role 1021, and ignores a repeat itself.
      if (RoleControl* zombie = Of(go)) zombie->EnemyVisualLookPlayer(gameObject(), true);
    }
  } else {
    // Reached when something leaves, or when a role outside the band sees the hero. The hero is
    // never taken off the list here.
    if (!IsHero(go)) std::erase(roleLookedGoList, engine::Ref<engine::GameObject>(go));
    if (enemy)
      if (RoleControl* zombie = Of(go)) zombie->EnemyVisualLookPlayer(gameObject(), false);
  }
  if (isEnable && !IsJiHe && MeleeOrNoRanged()) EnemyCheckAttackTarget();
}

void RoleControl::JoinBand() {
  PlayRoleSound(CommonText::HelpRoleBg);
  if (PlayerCtr* hero = PlayerCtr::GetInstance) hero->addPeoPle(this);
  if (humanWeaponPoint) humanWeaponPoint->SetActive(true);
  if (Help) Help->SetActive(false);
  // Must come before `SetVisionRadius`, which builds the contact mask from it. The other way round
  // the new member would go on sensing only the hero's layer and miss zombies.
  isEnable = true;
  SetVisionRadius(kBandVision);
  gameObject()->SetParent(nullptr);
  roleState = RoleState::Idle;
  Play(CommonText::Stand, true);
  // Gives the agent its speed back, which `InitRole` had set to 0.
  SetAgengMove(HeroObject());
  SetColliders(true);
  // `Invoke` takes seconds, so `TeShuTime` is divided by 1000: 5000 would mean a first run after 5
  // s.
  if (RoleJueSeID >= 1020 && RoleJueSeID <= 1024 && DataInfo)
    Invoke("GetDaoJuTianFu", DataInfo->TeShuTime / 1000, [this] { GetDaoJuTianFu(); });
}

// Shared by survivors and zombies: the nearest of what is listed, within 100 units, the later
// one on equal distances. A zombie only chases the hero and band members; with nothing listed a
// band member goes back to the hero and a zombie stands.
void RoleControl::EnemyCheckAttackTarget() {
  const bool zombie = gameObject()->CompareTag(CommonText::Enemy);
  if (roleLookedGoList.empty()) {
    if (zombie) {
      // Stops the walk without clearing `TargetPos`.
      if (agent) agent->maxSpeed = 0;
    } else if (isEnable) {
      SetAgengMove(HeroObject());
    }
    return;
  }
  const engine::Vec2 me = transform().position();
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& seen : roleLookedGoList) {
    engine::GameObject* go = seen.get();
    // A listed object may have been destroyed since it was seen.
    if (!go) continue;
    if (zombie && !IsHero(go)) {
      const RoleControl* role = Of(go);
      // Leaves out survivors still waiting to be recruited, and objects without a controller.
      if (!role || !role->isEnable) continue;
    }
    const float d = engine::Vec2::Distance(me, go->transform().position());
    if (d > kRoleFarthestTarget) continue;
    // `<=` lets the later entry win a tie: distances 4, 3, 3 choose the third.
    if (d <= bestDistance) {
      bestDistance = d;
      best = go;
    }
  }
  // When every entry was skipped, the earlier target and speed remain.
  if (best) SetAgengMove(best);
}

// Called by the band member whose sight circle met this zombie, so a zombie learns of its prey by
// being seen. A repeated sighting returns early and keeps the target; a departure chooses again
// even if `go` was not listed.
void RoleControl::EnemyVisualLookPlayer(engine::GameObject* go, bool IsLook) {
  if (IsDead() || !go) return;
  auto listed = std::find(roleLookedGoList.begin(), roleLookedGoList.end(), go);
  if (IsLook) {
    if (listed != roleLookedGoList.end()) return;
    roleLookedGoList.emplace_back(go);
  } else if (listed != roleLookedGoList.end()) {
    roleLookedGoList.erase(listed);
  }
  EnemyCheckAttackTarget();
}

void RoleControl::ClearRoleLookList() { roleLookedGoList.clear(); }

void RoleControl::ChangeJiHeValue(bool Value) {
  IsJiHe = Value;
  // Meets the threshold in `PacingTick`, so its next call returns true without waiting out the
  // second.
  XunLuTimeLerp = 1;
}

void RoleControl::NpcDieCallBack(RoleControl* dead) {
  if (!dead) return;
  engine::GameObject* go = dead->gameObject();
  auto listed = std::find(roleLookedGoList.begin(), roleLookedGoList.end(), go);
  // Roles that never listed the dead one stay untouched, including their target.
  if (listed == roleLookedGoList.end()) return;
  roleLookedGoList.erase(listed);
  // Only clears the target and halts; no new one is chosen here.
  if (TargetPos == go) {
    TargetPos.reset();
    if (agent) agent->maxSpeed = 0;
  }
}

// --- hits, healing, death -------------------------------------------------------------------

// The figure flashes (ModelHurtFlashEffect on "Body") at every blow; hunger shows no flash.
void RoleControl::FlashHurt() {
  if (!body) return;
  if (auto* flash = body->GetComponent<ModelHurtFlashEffect>()) flash->Flash();
}

// Works in stages: damage and death, then the bar, then the flash, then the reaction. Hunger stops
// after the bar, and a blow within a second of the last reaction stops after the flash, so quick
// blows still hurt but cannot hold the role in `Hit`.
void RoleControl::NpcHit(float att, bool IsNoFood) {
  if (IsDead()) return;
  HP -= att;
  if (HP <= 0) {
    NpcDie();
    return;
  }
  // With `MaxHp` 50, a blow of 20 on a full role leaves 30 / 50, a bar of 0.6.
  SetHpBar(HP / MaxHp);
  ShowHpBar(true);
  if (IsNoFood) return;
  FlashHurt();
  if (PlayerIsHit) return;
  PlayerIsHit = true;
  StartCoroutine(ClearHitWindow(this));
  roleState = RoleState::Hit;
  if (agent) agent->maxSpeed = 0;
  if (bodyAnim) bodyAnim->ClearTracks();
  auto back = [this] {
    // The role may die while the reaction plays; without this test the callback would set a corpse
    // back to `Idle` and let it walk.
    if (IsDead()) return;
    roleState = RoleState::Idle;
    if (agent) agent->maxSpeed = MaxMoveSpeed;
  };
  if (auto entry = Play(CommonText::Hit, false))
    entry->onComplete = [back](const engine::TrackEntry&) { back(); };
  else
    back();
}

void RoleControl::AddHP(float AddNumber) {
  // The amount is a percentage of the maximum: with `MaxHp` 50 and `AddNumber` 20 it is 10 points,
  // so 45 becomes 55 and is cut to 50, which also hides the bar.
  HP += MaxHp * AddNumber / 100;
  if (HP >= MaxHp) {
    HP = MaxHp;
    ShowHpBar(false);
  }
  SetHpBar(MaxHp > 0 ? HP / MaxHp : 0);
  if (RoleManage* manage = RoleManage::Inst) manage->GetEffectAdHp(gameObject());
}

void RoleControl::NpcDie() {
  // Set before the announcement and the calls below, so `IsDead` already turns away hits and
  // sightings they may cause.
  roleState = RoleState::Die;
  PlayRoleSound(CommonText::CommonRoleDieBg);
  ActionCallBack::NpcDieRemove(this);
  if (PlayerCtr* hero = PlayerCtr::GetInstance) hero->SetTransormInfo(gameObject());
  // Has to precede the `Invoke` below, or it would cancel the rise as well. It also ends a pending
  // talent run.
  CancelInvoke();
  Invoke("RiseAsZombie", kRiseWaitSeconds, [this] { Rise(); });
  if (vfGo) vfGo->SetActive(false);
  // Keeps the corpse from being touched until `InitRole` turns the colliders on again.
  SetColliders(false);
  if (bodyAnim) bodyAnim->ClearTracks();
  roleLookedGoList.clear();
  if (agent) agent->maxSpeed = 0;
  ShowHpBar(false);
  if (humanWeaponPoint) humanWeaponPoint->SetActive(false);
  if (humanWeaponYuanChengPoint) humanWeaponYuanChengPoint->SetActive(false);
  if (zombieAttackArea) zombieAttackArea->SetActive(true);
  SetDrawingOrder(-1);
  Play(CommonText::Die, false);
  ClearWeapon();
  curWeaponData = nullptr;
}

// 2.5 s after the fall the body gets up ("js_die_2") and walks on as a common zombie.
void RoleControl::Rise() {
  SetDrawingOrder(0);
  // `roleState` stays `Die` until this runs, so blows during the get-up animation do nothing.
  // `SetRoleTagAndLayer` then changes the tag, loads zombie 5001 and ends in `Idle`.
  auto become = [this] {
    SetVisionRadius(kZombieVision);
    roleLookedGoList.clear();
    SetRoleTagAndLayer(CommonText::Enemy, 5001);
  };
  if (auto entry = Play("js_die_2", false))
    entry->onComplete = [become](const engine::TrackEntry&) { become(); };
  else
    become();
}

// --- small helpers --------------------------------------------------------------------------

void RoleControl::SetVisionRadius(float radius) {
  if (!vfGo) return;
  auto* circle = vfGo->GetComponent<engine::CircleCollider2D>();
  if (!circle) return;
  circle->radius = radius;
  // Outside the band (a waiting survivor, a zombie) a role looks only for the hero, so its sight
  // touches nothing else: a horde's circles then cost the physics nothing among themselves.
  circle->contactMask =
      isEnable ? engine::LayerMask(~0u) : engine::LayerMask::GetMask({CommonText::Player});
}

void RoleControl::SetHpBar(float share) {
  // Clamping keeps the width between 0 and 1 when hit points lie outside 0 to `MaxHp`, as with the
  // defaults 100 and 50.
  if (hpGo) hpGo->SetSize({std::clamp(share, 0.f, 1.f), 1});
}

void RoleControl::ShowHpBar(bool on) {
  if (hpGo) hpGo->gameObject()->SetActive(on);
}

void RoleControl::SetColliders(bool on) {
  if (capsuleCollider) capsuleCollider->SetEnabled(on);
  if (boxCollider) boxCollider->SetEnabled(on);
}

void RoleControl::SetDrawingOrder(int order) {
  // `order` is relative to `kFigureOrder`: -1 gives 9, which puts a corpse under standing figures
  // at 10.
  if (bodyAnim) bodyAnim->SetSortingOrder(kFigureOrder + order);
}

// Returns null without an animation player, so a caller that waits for `onComplete` needs its own
// path for that case, as `NpcHit` and `Rise` have.
std::shared_ptr<engine::TrackEntry> RoleControl::Play(const std::string& animation, bool loop) {
  if (!bodyAnim) return nullptr;
  return bodyAnim->SetAnimation(0, animation, loop);
}

}  // namespace game
