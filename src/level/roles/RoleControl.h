// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/GameEnums.h"
#include "level/roles/AttackRanges.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class BoxCollider2D;
class CapsuleCollider2D;
class Collider2D;
class GameObject;
class NavAgent;
class Rigidbody2D;
class SkeletonAnimation;
class SpriteRenderer;
struct TrackEntry;
}  // namespace engine

namespace game {

class BulletCtr;
class PlayerCtr;
class RoleData;
class VisualField;
class WeaponAttack;
class WeaponData;
class ZombieData;

/// The controller of every role in a level that is not the hero: survivors (tag "Npc"), who
/// join the hero's band, follow it and fight, and zombies (tag "Enemy"), who hunt hero and band.
/// The tag picks the behaviour each frame; a fallen survivor rises as a zombie by a change of
/// tag. One class in a few sources: RoleControl.cpp (set-up, vision, targets, hits, death),
/// RoleControlSurvivor.cpp (following, gathering, attacks), RoleControlZombie.cpp (zombie
/// behaviour), RoleControlWeapons.cpp (weapons, item talents, experience and levels).
/// Times are seconds of scaled time, distances world units.
class RoleControl : public engine::Component {
 public:
  /// Sorting order of a standing figure; a corpse is drawn one below.
  static constexpr int kFigureOrder = 10;

  RoleState roleState = RoleState::Idle;
  /// The "Body" child (faces the target) and its animation player.
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::SkeletonAnimation> bodyAnim;
  /// The sight circle and its relay.
  engine::Ref<engine::GameObject> vfGo;
  engine::Ref<VisualField> vf;
  /// Marker over a survivor waiting to be recruited (survivor templates only).
  engine::Ref<engine::GameObject> Help;
  /// What this role sees and may target (a survivor: zombies; a zombie: who has seen it).
  std::vector<engine::Ref<engine::GameObject>> roleLookedGoList;
  /// HP bar; its width is HP / MaxHp.
  engine::Ref<engine::SpriteRenderer> hpGo;
  engine::Ref<engine::GameObject> YingZi;  // YingZi: shadow
  /// Centre of a zombie's bite.
  engine::Ref<engine::GameObject> zombieAttackArea;
  /// Melee and ranged weapon mounts.
  engine::Ref<engine::GameObject> humanWeaponPoint;
  engine::Ref<engine::GameObject> humanWeaponYuanChengPoint;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::CapsuleCollider2D> capsuleCollider;
  engine::Ref<engine::BoxCollider2D> boxCollider;
  /// Seconds until the next attack may start (runs below zero).
  float attackTimer = 0;
  /// Result of the last reach test that could lead to a strike: the first collider in reach.
  std::vector<engine::Collider2D*> colliders;
  /// Level badge (survivors).
  engine::Ref<engine::SpriteRenderer> SprLevel;
  float MaxHp = 50;
  float HP = 100;
  /// Seconds between two attacks (an interval, not a rate).
  float AttackSpeed = 1;
  /// Role 1000-1028 or zombie 5001-5010 (JueSe "character").
  int RoleJueSeID = 0;
  /// Walking speed while moving (survivors 6; zombies from their table row).
  float MaxMoveSpeed = 6;
  /// Attack power (a zombie: one bite's damage).
  float GongJiLi = 0;
  /// Experience gathered in this level.
  float CurrentExpend = 0;
  /// Current, ranged and melee weapon rows (shared with the table), or none.
  const WeaponData* curWeaponData = nullptr;
  const WeaponData* YuanChengData = nullptr;  // the ranged weapon held
  const WeaponData* JinZhanData = nullptr;    // the melee weapon held
  /// Reach: 1.5 with a melee weapon, 10 with a ranged one.
  float palyerAttackRange = AttackRanges::kMelee;
  /// What a survivor strikes (the "Enemy" layer).
  engine::LayerMask playerAttackLayer;
  /// The band's gather order is on.
  bool IsJiHe = false;
  /// The survivor has joined the band.
  bool isEnable = false;
  engine::Ref<engine::NavAgent> agent;
  /// Bite radius (set on the template).
  float zombieAttackRange = AttackRanges::kBite;
  /// Zombie re-targeting (Seach, sic) period and its countdown.
  float timerOfSeach = 1.5f;
  float timer = 0;
  /// The configuration row itself (shared with the table).
  const RoleData* DataInfo = nullptr;
  const ZombieData* DataZombieInfo = nullptr;
  int Level = 1;
  /// Current target (hero, band member or enemy), or none.
  engine::Ref<engine::GameObject> TargetPos;
  /// Body rotation when facing right.
  engine::Vec2 PosVec180{0, 180};
  /// The one-second pacing timer.
  float XunLuTimeLerp = 1;
  engine::Ref<WeaponAttack> JinZhanWeapon;
  engine::Ref<WeaponAttack> YuanChengWeapon;
  /// Last bullet fired.
  engine::Ref<BulletCtr> Bullet;
  /// Last aim angle, degrees.
  float m_fireAngle = 0;
  /// Added to a target's position when aiming.
  engine::Vec3 YuanChengAttackPianYi{0, 0.5f, 0};
  /// Offset of hit and death effects above the role.
  engine::Vec3 EffectPosLerp{0, 0.7f, 0};
  /// A hit reaction ran within the last second.
  bool PlayerIsHit = false;
  /// The zombie bite test.
  engine::LayerMask layerMask;
  std::vector<engine::Collider2D*> collider2D;
  /// Weapon pick-up cool-down and the time since the last pick-up.
  float GetWeaponCD = 0.5f;
  float GetWeaponCDLerp = 0;
  /// Melee (JinZhan) mode (true) or ranged mode.
  bool CurrentIsJinZhan = true;

  bool GetisEnable() const { return isEnable; }
  engine::GameObject* GetTargetPos() const { return TargetPos.get(); }

  // Set-up.
  /// Tag and layer `soleName`; "Npc" sets up survivor `NpcID`, any other name zombie `NpcID`;
  /// then a fresh start.
  void SetRoleTagAndLayer(const std::string& soleName, int NpcID);
  void InItNPC(int JueSeId);  // InIt (sic): set up as role `JueSeId` ("character id")
  void InitRole();

  // Survivor side.
  /// Takes `att` damage; `IsNoFood` marks hunger, which never plays the hit reaction.
  void NpcHit(float att, bool IsNoFood);
  /// Heals `AddNumber` percent of MaxHp, never above it.
  void AddHP(float AddNumber);
  /// `go` starts (true) or stops seeing this role; the target is chosen again.
  void EnemyVisualLookPlayer(engine::GameObject* go, bool IsLook);
  /// Forgets everything it sees.
  void ClearRoleLookList();
  /// The gather (JiHe) order on or off; plans its way at once.
  void ChangeJiHeValue(bool Value);
  /// At the level cap (Leve, sic).
  bool IsMaxLeve() const;

  // Zombie side.
  void InitZombie(int ZombieID);
  /// Day (0) or night (1) values of the zombie row.
  void ChangeZombieData(DayAndNightState stat);
  /// Day/night switch; acts only on zombies.
  void DayAndNightCtr(DayAndNightState state);
  /// A zombie takes `att` damage from `HitCtr` (the survivor whose weapon or bullet struck) or
  /// from no one (the hero's own attacks).
  void EnemyHit(RoleControl* HitCtr, float att);
  /// The bite, `AttackYanChi` seconds after its start.
  void EnemyDelayAttack();

  // Weapons, talents and levels.
  void InitWeapon();
  /// Makes the weapon model of `weaponData` under `TransParent` and takes its attack values.
  void EquipWeaponGo(const WeaponData* weaponData, engine::GameObject* TransParent);
  /// Takes up the melee (true) or ranged weapon.
  void CheckAttackType(bool IsJinZhan);
  /// A weapon on the ground `WeaponObj` (item `id`) was touched by `ColliderObj`.
  void GetWeaponFunc(engine::GameObject* WeaponObj, int id, engine::GameObject* ColliderObj);
  /// Drops the carried pick-ups where the role stands and destroys the weapon models.
  void ClearWeapon();
  /// The light of weapon 116 (GuangJian "light sword") on or off.
  void ShowGuangJianLight(bool Value);
  /// One run of the item (DaoJu) talent (TianFu) of roles 1020-1024; schedules the next.
  void GetDaoJuTianFu();
  /// Adds experience and levels up.
  void AddExpend(int AddNumber);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

  /// The controller on a role object, or nullptr.
  static RoleControl* Of(const engine::GameObject* go);

 private:
  void FindParts();
  void Subscribe();
  // Core.
  bool PacingTick();
  void FaceTarget();
  void SetAgengMove(engine::GameObject* t);
  void SetMoveStop();
  void OnDestinationReached();
  void VisualFieldFunc(engine::Collider2D* collider, bool isLooked);
  void JoinBand();
  void EnemyCheckAttackTarget();
  void NpcDieCallBack(RoleControl* dead);
  void NpcDie();
  void Rise();
  void SetVisionRadius(float radius);
  void SetHpBar(float share);
  /// The hurt flash of the figure, when its template carries one.
  void FlashHurt();
  void ShowHpBar(bool on);
  void SetColliders(bool on);
  void SetDrawingOrder(int order);
  std::shared_ptr<engine::TrackEntry> Play(const std::string& animation, bool loop);
  bool IsDead() const { return roleState == RoleState::Die; }
  bool IsHero(const engine::GameObject* go) const;
  engine::GameObject* HeroObject() const;
  // Survivors.
  void NpcControlFunc();
  void NpcAttackCheck();
  void NPCAttackFuce();  // Fuce (sic): face the target
  void NpcAttack();
  void MeleeAttack();
  void MeleeAttackDone(bool secondSwing);
  void RangedAttack();
  bool HasRangedWeapon() const;
  bool MeleeOrNoRanged() const { return CurrentIsJinZhan || !HasRangedWeapon(); }
  // Zombies.
  void EnemyControlFunc();
  void EnemyAttackCheck();
  void EnemyAttack();
  void EnemyDie(RoleControl* HitCtr);
  void PayKillExperience(RoleControl* HitCtr);
  void LeaveBloodMark();
  const char* ZombieAnim(int use) const;
  // Weapons.
  void CarryPickUp(engine::GameObject* item, engine::GameObject* mount);
  void DropPickUps(engine::GameObject* mount, engine::Vec3 at);
  void ApplyBandMode();
  float MeleeInterval() const;
  void ShowExpendText(int AddNumber);
};

}  // namespace game
