// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/rows/HeroData.h"
#include "frame/GameEnums.h"
#include "level/roles/AttackRanges.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class Camera;
class Collider2D;
class GameObject;
class Joystick;
class NavAgent;
class ParticleSystem;
class RectTransform;
class SkeletonAnimation;
class SpriteRenderer;
struct TrackEntry;
}  // namespace engine

namespace game {

class DaoJuInfoData;
class HeroAttackCtr;
class PanelMgr;
class RoleControl;

/// The controller of the hero: its stats, walking (joystick or path), facing, the camera, the
/// maps of the level and the rooms in them, the band of survivors and its food, the fight
/// (PlayerCtrCombat.cpp) and pick-ups, healing and experience sharing (PlayerCtrPickUps.cpp).
/// One per level, on the root of the hero template "Role/Player/<hero id>". Times are seconds of
/// scaled time, distances world units.
class PlayerCtr : public engine::Component {
 public:
  /// The hero of the running level; set on creation, cleared when it goes.
  static PlayerCtr* GetInstance;

  // Hero and stats.
  int HeroID = 10001;
  /// The hero's configuration row (a copy).
  std::optional<HeroData> MyHeroDataInfo;
  float MaxHP = 0;
  float CurrentHp = 0;
  /// Attack power (GongJiLi), default 10.
  float GongJiLi = 10;
  /// Seconds between two attacks.
  float playerAttackSpeed = 0;
  /// Attack reach (palyer, sic), units; also the path agent's stopping distance (default 1.5).
  float palyerAttackRange = AttackRanges::kMelee;
  /// Walking speed, units per second (default 4).
  float MoveSpeed = 4;
  RoleState roleState = RoleState::Idle;
  /// Current attack type: true = melee (JinZan, sic for JinZhan).
  bool CurrentIsJinZan = true;

  // Band, resources and counters.
  /// Survivors following the hero, in joining order.
  std::vector<engine::Ref<RoleControl>> friendList;
  /// The roles of the chosen squad, created at level start.
  std::vector<engine::Ref<RoleControl>> ComeInFriendList;
  /// People in the band, the hero included.
  int CurrentPeopleNumber = 1;
  int CurrentFoodNumber = 100;
  int CurrentDanYaoNumber = 50;  // DanYao: ammunition
  int CurrentMoneyNumber = 0;
  int KillZombieNumber = 0;
  /// Percent of maximum HP lost per starving tick (KouXue "losing blood").
  float KouXueValue = 10;
  /// Food timer (ReDuce: reduce); a tick every kFoodSeconds.
  float TimeReDuceFood = 0;
  static constexpr float kFoodSeconds = 12;

  // Maps and rooms.
  /// The map placed now.
  engine::Ref<engine::GameObject> CurrentScene;
  /// Index of the map in RoleManage::SceneList (default 5).
  int CurrentSceneIndex = 5;
  /// Maps placed so far in endless mode (Qiehuan "switch").
  int QiehuanNumber = 0;
  /// Zombie attack and HP multipliers (endless mode).
  float ZombieAttackUp = 1;
  float ZombieAHPUp = 1;
  engine::Vec3 PlayerEndPoint{0, 0, 0};
  bool IsRoom = false;
  /// Entry node of the room the hero is in.
  engine::Ref<engine::GameObject> RoomPos;
  /// Where the hero is put when leaving the room (three units below its door).
  engine::Vec3 StartPositionBeforeInRoom{0, 0, 0};

  // Targeting and attack.
  /// Zombies inside the sight circle.
  std::vector<engine::Ref<RoleControl>> roleLookedGoList;
  /// What the hero walks to (a zombie, or the spot of a tap on the world).
  engine::Ref<engine::GameObject> TargetPos;
  bool IsFaceLeft = false;
  float XunLuTimeLerp = 1;  // XunLu: path finding
  float attackTimer = 0;
  bool PlayerIsHit = false;
  std::vector<engine::Collider2D*> colliders;
  float m_fireAngle = 0;
  engine::Vec3 YuanChengAttackPianYi{0, 0.5f, 0};  // ranged (YuanCheng) shot offset (PianYi)
  float JiNengCD = 0;                              // JiNeng: skill
  engine::Ref<engine::GameObject> DayEffect;
  engine::Ref<engine::GameObject> NightEffect;
  engine::Ref<engine::ParticleSystem> QiangXieAttackEffect;  // QiangXie: firearms (hero 10005)
  engine::Ref<HeroAttackCtr> HandPoint;

  // Pick-ups.
  /// The item row read last.
  const DaoJuInfoData* daoJuInfodata = nullptr;
  /// The viewport point of the last world-to-HUD mapping.
  engine::Vec3 viewPos{0, 0, 0};

  // Properties.
  int GetCurrentSceneIndex() const { return CurrentSceneIndex; }
  int GetQieHuanNumber() const { return QiehuanNumber; }
  engine::Vec3 GetPlayerEndPoint() const { return PlayerEndPoint; }
  bool GetCurrentIsJinZhan() const { return CurrentIsJinZan; }
  float GetZombieAttackUp() const { return ZombieAttackUp; }
  void SetZombieAttackUp(float v) {
    if (v != ZombieAttackUp) ZombieAttackUp = v;
  }
  float GetZombieAHPUp() const { return ZombieAHPUp; }
  void SetZombieAHPUp(float v) {
    if (v != ZombieAHPUp) ZombieAHPUp = v;
  }
  int GetkillZombieNumber() const { return KillZombieNumber; }
  void SetkillZombieNumber(int v) {
    if (v != KillZombieNumber) KillZombieNumber = v;
  }
  /// The band's ammunition.
  int ChangeCurrentDanYaoNumber() const { return CurrentDanYaoNumber; }
  void SetChangeCurrentDanYaoNumber(int v) {
    if (v != CurrentDanYaoNumber) CurrentDanYaoNumber = v;
  }
  int GetAttackZombieNumber() const { return attackZombieNumber_; }
  void SetAttackZombieNumber(int v) {
    if (v != attackZombieNumber_) attackZombieNumber_ = v;
  }

  // Maps and rooms.
  /// Places the next map by mode (tutorial 0, stage: the chosen checkpoint, endless: a random
  /// walk over 1..16) and puts the hero and the band on its start point.
  void ShowCurrentScene();
  /// Enters a room: `PlayerInit` is its entry node, `Pos` the door's world position.
  void InRoom(engine::GameObject* PlayerInit, engine::Vec3 Pos);
  /// Leaves the room: back three units below its door, behind a 1 s loading panel.
  void OutRoom();
  /// Re-parents `Trans` under the room's entry node in a room, else under the current map.
  void SetTransormInfo(engine::GameObject* Trans);
  /// Makes the map active and pops the top panel (the loading panel).
  void CloseLoadUI();

  // The band.
  /// Adds a survivor (peoPle, sic) to the band (once).
  void addPeoPle(RoleControl* go);
  /// Drops a survivor from the band.
  void RemoveDieNpc(RoleControl* go);
  /// A role died (survivor or zombie).
  void NpcDieCallBack(RoleControl* role);
  /// A survivor left a room's pull-back area: a living band member is brought back to the hero.
  void NPCCallBack(engine::GameObject* go);
  /// Every band member onto the hero.
  void SetFriendListPos();
  /// The gather (JiHe) order on or off for every band member.
  void ChangeRoleJiHe(bool Value);
  /// Night lights on (true) or off.
  void ShowWeaponEffect(bool value);
  /// One food tick: the band eats one food per person or starves.
  void ReDuceFood();

  // Walking.
  /// Both joystick axes to `Spd`; always stops the path agent.
  void SetMoveSpeed(float Spd);
  /// Walks to `target` on a path at MoveSpeed.
  void SetAgengMove(engine::GameObject* target);
  /// Walks on a path to a world point (a tap on the world).
  void WalkTo(engine::Vec2 world);

  // Fighting.
  /// The sight circle: `collider` started (true) or stopped touching it.
  void VisualFieldFunc(engine::Collider2D* collider, bool isLooked);
  /// Takes `HitNumber` damage; `IsNoFood` (starvation) never stuns.
  void PlayerHit(float HitNumber, bool IsNoFood);
  /// Revives (FuHuo) the hero with full stats.
  void FuHuo();
  /// The attack type switch: true = melee; passed on to every band member.
  void CheckAttackType(bool IsJinZhan);
  /// The attack check while the hero stands: zombies in reach are attacked, else a target is
  /// chosen from the sight list.
  void CheckAttack();
  /// Walks to the nearest zombie in sight (none: stops, unless it walks to a tapped spot).
  void CheckAttackTarget();
  /// Starts the hero's attack on the first zombie in reach.
  void PlayerAttack();
  /// Hero 10002 (TuerNiang, the rabbit-eared girl) straightens its weapon while walking.
  void ChangeTuerNiangAttackPos();
  /// One use of hero 10004's healing skill: the hero and every band member heal.
  void JiNengXiao();

  // Pick-ups, healing and experience.
  /// An item on the ground was touched: the hero takes consumables (ids below 100).
  void GetWeaponFunc(engine::GameObject* WeaponObj, int id, engine::GameObject* ColliderObj);
  /// Applies item `id` found at `TransPos` to the band: food, ammunition, money or healing.
  void AddDaoJuShow(int id, engine::Vec3 TransPos);
  /// Shows the rising icon of item `DaoJuID` with "+AddNumber" over world point `Trans`.
  void AddDaoJuInCon(int DaoJuID, int AddNumber, engine::Vec3 Trans);
  /// The anchored position on a full-screen HUD canvas over `worldPosition`.
  engine::Vec2 WorldToUIPosition(const engine::RectTransform& canvasRectTransform,
                                 const engine::Camera* camera, engine::Vec3 worldPosition);
  /// Heals the hero by `HpNumber` percent of its maximum HP.
  void PlayerAddHp(float HpNumber);
  /// Changes the ammunition by `ReduceNumber` (-1 per shot) and tells the HUD; the band's pool
  /// never goes below 0.
  void BulletReDuce(int ReduceNumber);
  /// Shares `ExpendNumber` experience of a kill equally among the band.
  void AddJinYan(float ExpendNumber);
  /// Hero stats from the current hero record.
  void InitHeroInfo();

  // Parts of the template (found at creation).
  engine::GameObject* Body() const { return body_.get(); }
  engine::SkeletonAnimation* BodyAnim() const { return bodyAnim_.get(); }
  engine::NavAgent* Agent() const { return agent_.get(); }
  engine::Joystick* JoystickCtr() const { return joystick_.get(); }
  engine::GameObject* Thumb() const { return thumb_.get(); }
  engine::SpriteRenderer* HpBar() const { return hpBar_.get(); }
  engine::GameObject* VisualFieldGo() const { return visualField_.get(); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  void FindParts();
  void FindJoystick();
  void FindEffects();
  void MovementState();
  void FollowCamera(float dt);
  void Face(bool right);
  std::shared_ptr<engine::TrackEntry> Play(const char* animation, bool loop);
  void SetHpBar();
  int ChooseMapIndex();
  void CreateSquad();
  void PlaceOnMap();
  void OnWorldTap(engine::Vec2 screen);
  bool StickCentred() const;
  float StickX() const;
  bool AgentWalking() const;
  void StopAgent();
  void HeroDied();
  /// What the hero's fall leads to: the level's defeat screen.
  void ShowDefeatPanel(PanelMgr& panels);
  bool MeleeOrNoGun() const;
  void MeleeHeroAttack(engine::Vec2 aimAt);
  void GunHeroAttack(engine::Vec2 aimAt);
  void FaceAim(engine::Vec2 aimAt);
  /// Plays "attack" once; at its end the hero stands again (and, `setInterval`, waits its
  /// attack interval).
  void EndAttackAnimation(bool setInterval);
  void FlashAttackEffect();
  void RunSkillTimer(float dt);
  void SubscribeSight(bool on);

  int attackZombieNumber_ = 0;
  unsigned playerAttackLayer_ = 0;
  engine::Ref<engine::GameObject> body_;
  engine::Ref<engine::SkeletonAnimation> bodyAnim_;
  engine::Ref<engine::NavAgent> agent_;
  engine::Ref<engine::Joystick> joystick_;
  engine::Ref<engine::GameObject> thumb_;
  engine::Ref<engine::SpriteRenderer> hpBar_;
  engine::Ref<engine::GameObject> visualField_;
  engine::Ref<engine::GameObject> zombieAttackArea_;
  engine::Ref<engine::GameObject> humanWeaponPoint_;
  engine::Ref<engine::GameObject> humanYuanChengWeaponPoint_;
  engine::Ref<engine::GameObject> yingZi_;
  engine::Ref<engine::GameObject> attackEffect_;
  engine::RoutineHandle attackEffectHide_;
  /// The spot a tap on the world walks the hero to.
  engine::Ref<engine::GameObject> tapTarget_;
};

}  // namespace game
