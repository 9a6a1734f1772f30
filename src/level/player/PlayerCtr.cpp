// SPDX-License-Identifier: MIT
#include "level/player/PlayerCtr.h"

#include <algorithm>

#include "data/CsvCtr.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/DebugOverlay.h"
#include "frame/StartMgr.h"
#include "level/player/GameUI.h"
#include "level/player/HeroAttackCtr.h"
#include "level/roles/AttackRanges.h"
#include "level/roles/VisualField.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

PlayerCtr* PlayerCtr::GetInstance = nullptr;
// The pointer is static and outlives a single level, so this registers a reset that puts it back
// to null.
static engine::StaticReset resetPlayerCtr{[] { PlayerCtr::GetInstance = nullptr; }};

namespace {

constexpr float kSightRadius = 7;
constexpr float kCameraFollowRate = 20;
constexpr float kCameraZ = -10;
const engine::Color kHpGreen{0.30f, 0.85f, 0.35f, 1};

}  // namespace

void PlayerCtr::Awake() {
  GetInstance = this;
  // The hook captures nothing and reads through GetInstance, so it can still be called after the
  // hero is gone and then reports 0.
  test::SeenRoles = [] {
    return GetInstance ? static_cast<int>(GetInstance->roleLookedGoList.size()) : 0;
  };
  QiehuanNumber = 0;
  KillZombieNumber = 0;
  // The order matters: InitHeroInfo reads the gun node and draws the HP bar, both found by
  // FindParts, and OnEnable needs the sight node found there.
  FindJoystick();
  FindParts();
  // Set before InitHeroInfo, so the hero begins with melee values; the gun branch there can only
  // apply to a later call made in ranged mode.
  CurrentIsJinZan = true;
  if (agent_) agent_->stoppingDistance = palyerAttackRange;
  InitHeroInfo();
  ShowCurrentScene();
}

void PlayerCtr::OnEnable() {
  ActionCallBack::OutNpcCallBackAction.Add(this,
                                           [this](engine::GameObject* go) { NPCCallBack(go); });
  ActionCallBack::NpcDieRemove.Add(this, [this](RoleControl* role) { NpcDieCallBack(role); });
  // Every subscription is keyed by `this`, which is how OnDisable takes back exactly these
  // entries.
  engine::Engine::Instance().Service<engine::Input>().onWorldPointerDown.Add(
      this, [this](engine::Vec2 screen) { OnWorldTap(screen); });
  SubscribeSight(true);
}

// Adds or removes the two handlers for sight and item pick-ups. A missing sight node or
// VisualField skips only the sight handler; pick-ups are subscribed regardless.
void PlayerCtr::SubscribeSight(bool on) {
  auto* sight = visualField_ ? visualField_->GetComponent<VisualField>() : nullptr;
  if (!on) {
    if (sight) sight->VisualFieldAction.Remove(this);
    ActionCallBack::GetWeaponAction.Remove(this);
    return;
  }
  if (sight)
    sight->VisualFieldAction.Add(
        this, [this](engine::Collider2D* c, bool isLooked) { VisualFieldFunc(c, isLooked); });
  ActionCallBack::GetWeaponAction.Add(
      this, [this](engine::GameObject* item, int id, engine::GameObject* toucher) {
        GetWeaponFunc(item, id, toucher);
      });
}

void PlayerCtr::OnDisable() {
  ActionCallBack::OutNpcCallBackAction.Remove(this);
  ActionCallBack::NpcDieRemove.Remove(this);
  // Looked up with FindService and tested, so disabling the hero does not depend on the input
  // service being present.
  if (auto* input = engine::Engine::Instance().FindService<engine::Input>())
    input->onWorldPointerDown.Remove(this);
  SubscribeSight(false);
}

void PlayerCtr::OnDestroy() {
  // Cleared only if it still points here; a newer hero may already have registered itself in
  // Awake.
  if (GetInstance == this) GetInstance = nullptr;
  if (agent_) agent_->OnDestinationReached.Remove(this);
  // The tap marker was created by WalkTo as an object of its own, so it is destroyed by hand.
  if (tapTarget_) engine::Destroy(tapTarget_.get());
}

void PlayerCtr::Fields(engine::FieldVisitor& f) {
  f("MoveSpeed", MoveSpeed);
  f("palyerAttackRange", palyerAttackRange);
  f("KouXueValue", KouXueValue);
  f("GongJiLi", GongJiLi);
  f("CurrentSceneIndex", CurrentSceneIndex);
  f("YuanChengAttackPianYi", YuanChengAttackPianYi);
}

void PlayerCtr::FindJoystick() {
  engine::GameObject* stick = engine::GameObject::Find("New Joystick");
  // Without a stick, joystick_ and thumb_ stay null; StickCentred then reports true, so walking by
  // path still works.
  if (!stick) {
    engine::Log::Warning("PlayerCtr: 场景里没有摇杆 \"New Joystick\"");
    return;
  }
  joystick_ = stick->GetComponent<engine::Joystick>();
  thumb_ = stick->FindPath("Thumb");
  if (joystick_) joystick_->SetTarget(gameObject());
}

void PlayerCtr::FindParts() {
  engine::GameObject* go = gameObject();
  // Logs a missing child and returns null instead of stopping, which is why the users of these
  // parts test them first.
  auto part = [go](const char* path) {
    engine::GameObject* child = go->FindPath(path);
    if (!child) engine::Log::Error(std::string("PlayerCtr: 英雄模板缺少子物体 \"") + path + "\"");
    return child;
  };
  body_ = part("Body");
  if (body_) bodyAnim_ = body_->GetComponent<engine::SkeletonAnimation>();
  zombieAttackArea_ = part("Body/HandPoint/ZombieAttackArea");
  humanWeaponPoint_ = part("Body/HandPoint/HumanWeaponPoint");
  humanYuanChengWeaponPoint_ = part("Body/HandPoint/HumanYuanChengWeaponPoint");
  if (engine::GameObject* hp = part("HPBox")) hpBar_ = hp->GetComponent<engine::SpriteRenderer>();
  visualField_ = part("VisualField");
  yingZi_ = part("YingZi");
  agent_ = go->GetComponent<engine::NavAgent>();
}

// Runs from Start because the paths depend on HeroID, which InitHeroInfo settles in Awake. Heroes
// 10004 and 10005 get no attackEffect_, and a hero not listed gets no effects at all.
void PlayerCtr::FindEffects() {
  engine::GameObject* go = gameObject();
  if (engine::GameObject* hand = go->FindPath("Body/HandPoint"))
    HandPoint = hand->GetComponent<HeroAttackCtr>();
  if (!HandPoint) engine::Log::Error("PlayerCtr: 英雄模板的 Body/HandPoint 上没有 HeroAttackCtr");
  auto under = [go](const std::string& path) { return go->FindPath(path); };
  switch (HeroID) {
    case 10001:
    case 10003:
      DayEffect = under("Body/HandPoint/EffectDeng");
      NightEffect = under("Body/HandPoint/AttackEffect");
      attackEffect_ = NightEffect;
      break;
    case 10002:
      NightEffect = under("Body/HandPoint/HumanWeaponPoint/Shan/10002AttackEffect");
      attackEffect_ = NightEffect;
      break;
    case 10004:
      DayEffect = under("DayEffectAddHpJiNeng");
      NightEffect = under("NightEffectAddHpJiNeng");
      break;
    case 10005:
      NightEffect = under("Body/HandPoint/HumanYuanChengWeaponPoint/209/10005AttackEffect");
      if (NightEffect) QiangXieAttackEffect = NightEffect->GetComponent<engine::ParticleSystem>();
      break;
    default:
      break;
  }
}

// Fills the stats from the user's record, or from the hero table when there is no record. Both
// paths set CurrentHp to the maximum, so calling this again also heals the hero fully.
void PlayerCtr::InitHeroInfo() {
  const CsvCtr* tables = StartMgr::CsvCtr();
  if (!UserMgr::CurrentUserData) {
    // No hero in the profile: play the template's hero on its table row.
    engine::Log::Error("PlayerCtr: 没有当前英雄数据 (CurrentUserData)，按英雄表的初始值开始");
    if (tables) MyHeroDataInfo = tables->GetHeroDataCopy(HeroID);
    const HeroData* row = MyHeroDataInfo ? &*MyHeroDataInfo : nullptr;
    MaxHP = CurrentHp = row ? static_cast<float>(row->Hp) : 100.f;
    GongJiLi = row ? static_cast<float>(row->Att) : GongJiLi;
    // The table holds attacks per second while the field holds seconds between attacks: 2 becomes
    // 0.5. A missing row or a value that is not positive gives 1 second, which avoids dividing by
    // zero.
    playerAttackSpeed = row && row->AttSp > 0 ? 1 / row->AttSp : 1;
    SetHpBar();
    return;
  }
  const UserData& user = *UserMgr::CurrentUserData;
  HeroID = user.ID;
  MyHeroDataInfo = tables ? tables->GetHeroDataCopy(HeroID) : std::nullopt;
  if (!MyHeroDataInfo) engine::Log::Error("PlayerCtr: 英雄表里没有英雄 " + std::to_string(HeroID));
  if (user.AttackSP > 0) {
    playerAttackSpeed = 1 / user.AttackSP;
  } else {
    engine::Log::Error("PlayerCtr: 英雄 " + std::to_string(HeroID) + " 的攻速不是正数，按每秒一次");
    playerAttackSpeed = 1;
  }
  GongJiLi = static_cast<float>(user.Attack);
  MaxHP = CurrentHp = static_cast<float>(user.HPMax);
  bool gunInHand = humanYuanChengWeaponPoint_ && humanYuanChengWeaponPoint_->childCount() > 0;
  // Hero 10005 in ranged mode with a weapon under the gun node replaces the values set above.
  // JiNengCD is taken as the interval itself, not inverted like AttackSP.
  if (HeroID == 10005 && !CurrentIsJinZan && gunInHand && MyHeroDataInfo) {
    palyerAttackRange = AttackRanges::kGun;
    playerAttackSpeed = MyHeroDataInfo->JiNengCD;
    GongJiLi = MyHeroDataInfo->JiNengXiaoGuo;
  }
  SetHpBar();
}

void PlayerCtr::Start() {
  if (GameUI* hud = GameUI::Instance) {
    hud->SetCurrentFoodNumber(CurrentFoodNumber);
    hud->SetCurrentDanYaoNumber(CurrentDanYaoNumber);
    hud->SetCurrentMoneyNumber(CurrentMoneyNumber);
  }
  if (agent_)
    agent_->OnDestinationReached.Add(this, [this] {
      // Speed zero is how the agent is halted throughout this class; SetAgengMove gives the speed
      // back for the next walk.
      agent_->maxSpeed = 0;
      // A tapped spot is no target to keep once reached.
      if (TargetPos && TargetPos == tapTarget_) TargetPos.reset();
    });
  playerAttackLayer_ = engine::Layers::GetMask({CommonText::Enemy});
  if (visualField_)
    if (auto* circle = visualField_->GetComponent<engine::CircleCollider2D>())
      circle->radius = kSightRadius;
  // Hands the loaded speed to the stick axes; it also leaves the agent stopped until a target is
  // set.
  SetMoveSpeed(MoveSpeed);
  if (hpBar_) hpBar_->SetColor(kHpGreen);
  FindEffects();
}

void PlayerCtr::Update() {
  const float dt = engine::Time::deltaTime();
  TimeReDuceFood += dt;
  if (TimeReDuceFood >= kFoodSeconds) {
    // Restarts from zero, so time beyond kFoodSeconds is dropped and one frame causes at most one
    // food tick.
    TimeReDuceFood = 0;
    ReDuceFood();
  }
  if (HeroID == 10004) RunSkillTimer(dt);
  FollowCamera(dt);
  MovementState();
}

// Counts down without a floor, so the timer goes negative while no attack resets it. A value set
// during Update already loses that frame's time here.
void PlayerCtr::LateUpdate() { attackTimer -= engine::Time::deltaTime(); }

void PlayerCtr::FollowCamera(float dt) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform& ct = cam->transform();
  const engine::Vec3 from = ct.position();
  const engine::Vec3 hero = transform().position();
  const engine::Vec3 to{hero.x, hero.y, kCameraZ};
  // The share of the gap closed this frame: at 0.02 s it is 0.4, and from 0.05 s on it is capped
  // at 1, so a slow frame lands on the hero instead of overshooting.
  const float k = std::min(1.f, dt * kCameraFollowRate);
  ct.SetPosition(from + (to - from) * k);
}

bool PlayerCtr::StickCentred() const {
  const engine::GameObject* t = thumb_.get();
  // An exact comparison: the slightest push counts as steering. No thumb counts as centred.
  return !t || t->transform().localPosition() == engine::Vec3{0, 0, 0};
}

float PlayerCtr::StickX() const {
  const engine::GameObject* t = thumb_.get();
  return t ? t->transform().localPosition().x : 0;
}

bool PlayerCtr::AgentWalking() const { return agent_ && agent_->isMoving(); }

void PlayerCtr::StopAgent() {
  if (agent_) agent_->maxSpeed = 0;
}

// Changes the stick only; the MoveSpeed field, which path walks use, keeps its value.
void PlayerCtr::SetMoveSpeed(float Spd) {
  if (joystick_) joystick_->SetSpeed({Spd, Spd});
  StopAgent();
}

void PlayerCtr::SetAgengMove(engine::GameObject* target) {
  // Stored before the guard: a null target clears TargetPos but leaves the agent's current path
  // and speed alone.
  TargetPos = target;
  if (!agent_ || !target) return;
  // A zombie is walked to within reach; a tapped spot is walked to itself.
  const bool tapped = tapTarget_ && target == tapTarget_.get();
  agent_->stoppingDistance = tapped ? 0.f : palyerAttackRange;
  agent_->SetDestination(target->transform().position());
  agent_->maxSpeed = MoveSpeed;
}

void PlayerCtr::WalkTo(engine::Vec2 world) {
  // One marker is created on the first tap and moved afterwards, so comparing TargetPos with
  // tapTarget_ tells a tapped spot from a zombie.
  if (!tapTarget_) tapTarget_ = engine::GameObject::Create("PlayerTapTarget");
  tapTarget_->transform().SetPosition({world.x, world.y, 0});
  // The path ends at the tapped spot, or at the nearest point the hero can reach from here.
  SetAgengMove(tapTarget_.get());
}

void PlayerCtr::OnWorldTap(engine::Vec2 screen) {
  if (roleState == RoleState::Die || !isActiveAndEnabled()) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  WalkTo({world.x, world.y});
}

void PlayerCtr::Face(bool right) {
  if (!body_) return;
  // The unrotated body looks left; half a turn about Y makes it look right. The transform is
  // written only when the angle changes.
  const engine::Vec3 want = right ? engine::Vec3{0, 180, 0} : engine::Vec3{0, 0, 0};
  if (body_->transform().localEulerAngles() != want) body_->transform().SetLocalEulerAngles(want);
}

// Uses track 0 for every animation, so a new one takes the place of the last. Returns null without
// a skeleton, so callers that use the entry must test it.
std::shared_ptr<engine::TrackEntry> PlayerCtr::Play(const char* animation, bool loop) {
  if (!bodyAnim_) return nullptr;
  return bodyAnim_->SetAnimation(0, animation, loop);
}

void PlayerCtr::SetHpBar() {
  if (!hpBar_) return;
  // For example 30 of 120 HP gives a bar 0.25 wide. A maximum of 0 gives an empty bar instead of a
  // division by zero.
  const float share = MaxHP > 0 ? std::clamp(CurrentHp / MaxHP, 0.f, 1.f) : 0.f;
  hpBar_->SetSize({share, 1});
}

void PlayerCtr::MovementState() {
  // During an attack facing and state are frozen; nothing below runs until roleState leaves
  // Attack.
  if (roleState == RoleState::Attack) return;
  const engine::Vec3 me = transform().position();
  // Equal x counts as facing right.
  if (TargetPos) IsFaceLeft = me.x > TargetPos->transform().position().x;

  const bool centred = StickCentred();
  const float stickX = StickX();
  const bool walking = AgentWalking();
  // The stick outranks the path: the target decides the facing only while the stick is centred. A
  // push straight up or down has x 0 and keeps the last facing.
  if (stickX > 0 || (centred && walking && TargetPos && !IsFaceLeft))
    Face(true);
  else if (stickX < 0 || (centred && walking && TargetPos && IsFaceLeft))
    Face(false);

  // Hero 10003 shows this effect only while running. The check sits before the switch, so after a
  // stop the effect goes off on the next frame.
  if (HeroID == 10003 && roleState != RoleState::Run && DayEffect && DayEffect->activeSelf())
    DayEffect->SetActive(false);

  switch (roleState) {
    case RoleState::Run:
      // Running ends only when both sources of movement are still, the stick and the agent.
      if (centred && !walking) {
        roleState = RoleState::Idle;
        Play(CommonText::Stand, true);
      } else if (!centred) {
        // Steering by hand overrides a path walk, so the agent is halted on each such frame.
        StopAgent();
        if (HeroID == 10002) ChangeTuerNiangAttackPos();
      } else {
        if (HeroID == 10002) ChangeTuerNiangAttackPos();
        // The destination is renewed every frame because the target may move; once the target is
        // gone the agent stops.
        if (TargetPos && agent_)
          agent_->SetDestination(TargetPos->transform().position());
        else
          StopAgent();
      }
      // Hero 10005 in ranged mode also checks for attacks while running; otherwise the check is
      // made only from Idle.
      if (HeroID == 10005 && !CurrentIsJinZan) CheckAttack();
      break;
    case RoleState::Idle:
      if (!centred || walking) {
        roleState = RoleState::Run;
        if (HeroID == 10003 && DayEffect) DayEffect->SetActive(true);
        Play(CommonText::Walk, true);
      }
      // Still reached in the frame that switched to Run for a path walk, since the stick is
      // centred then; a push on the stick skips it.
      if (centred && roleState != RoleState::Die) CheckAttack();
      break;
    default:
      break;
  }
}

}  // namespace game
