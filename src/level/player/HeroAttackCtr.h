// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "level/roles/AttackRanges.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class TweenAnimation;
}  // namespace engine

namespace game {

class RoleControl;

/// The hero's melee attacker, on the "HandPoint" node under the hero's "Body". The hero's
/// controller starts one attack at a time with its power; this turns it into damage on zombies,
/// dealt with no attacker (so a kill's experience goes to the band):
/// - a plain blow arms a quarter of the interval later and hits the nearest zombie within 1.5
///   units of the hand, once; with nobody in reach it stays armed and tries again every frame;
/// - a sweep plays the swing tween at "HumanWeaponPoint/Shan" and hits every zombie crossed by the
///   line between the swing's two check points while it plays, each one once.
class HeroAttackCtr : public engine::Component {
 public:
  /// Reach of a plain blow around the hand, units.
  static constexpr float kBlowReach = AttackRanges::kMelee;

  /// Damage of the current attack.
  float AttackGongJiLi = 0;
  /// The hit test is armed.
  bool IsAttack = false;
  /// The current attack is a sweep.
  bool IsPlayAttackAnim = false;
  /// The swing tween below this node, found on the first sweep.
  engine::Ref<engine::TweenAnimation> anim;
  /// The swing's check points ("checkPoints0", "checkPoints1"), found on the first sweep.
  engine::Ref<engine::GameObject> CheckPoint0;
  engine::Ref<engine::GameObject> CheckPoint1;
  /// Layers hit (the zombies'); set on the hero template.
  engine::LayerMask layerMask;
  /// The box collider of this node, switched on during a sweep.
  engine::Ref<engine::BoxCollider2D> collider2D;
  /// Name of the delayed call that arms a plain blow.
  std::string timerAttackName = "timerAttack";
  /// Zombies already hit by the current sweep.
  std::vector<engine::Ref<RoleControl>> AttackList;
  /// The zombie hit last by a plain blow.
  engine::Ref<engine::GameObject> TargetTrasn;

  /// Starts one attack: `Number` damage, `AttackSpeed` the attack interval in seconds, a sweep
  /// when `IsPlayAnim`. The sweep's tween takes the interval of the first sweep as its duration
  /// and keeps it.
  void SetAttackGongJiLi(float Number, float AttackSpeed, bool IsPlayAnim);
  /// Cancels the current attack's hit test (the hero was stunned). A blow whose arming call is
  /// still pending is armed when the call comes.
  void ResetAnim();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  bool FindSwing();
  void StartSweep(float AttackSpeed);
  void SweepTest();
  void BlowTest();
  void SweepDone();

  bool swingLooked_ = false;
  bool sweepTimed_ = false;
};

}  // namespace game
