// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "frame/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TweenAnimation;
}  // namespace engine

namespace game {

class RoleControl;

/// A weapon in a fighter's hand (a survivor's, or the gun hero's). A melee weapon plays its
/// swing tween and, from half way through, tests in every fixed step for a zombie inside the
/// circle of its two check points: the nearest one found takes one hit and the test is off until
/// the next attack. A gun only flashes its muzzle; its bullets do the damage.
class WeaponAttack : public engine::Component {
 public:
  /// Kind of the current attack.
  WeaponType type = WeaponType::JinZhan;
  /// The hit circle: centred on the first point, its radius the distance to the second.
  std::vector<engine::Ref<engine::GameObject>> checkPoints;
  /// The hit test is armed.
  bool isAttack = false;
  /// Layers the hit test looks at (the zombies').
  engine::LayerMask layerMask;
  /// Damage of one hit (default 10).
  float weaponAtt = 10;
  /// The swing tween on the weapon object.
  engine::Ref<engine::TweenAnimation> anim;
  /// Swing duration, seconds: the tween's own when created; only ever shrinks.
  float DefaultDurationTime = 0;
  /// Muzzle flash of a gun (its third child), found on first use.
  engine::Ref<engine::ParticleSystem> QiangXieAttaceEffect;
  /// End rotation of the swing (local Euler angles).
  engine::Vec3 JinZanEndValue{0, 0, 180};
  /// Name of the delayed call that arms the hit test.
  std::string timerAttackName = "timerAttack";
  /// The owner passed with the attack; none for the hero.
  engine::Ref<RoleControl> Ctr;
  /// The zombie hit last.
  engine::Ref<engine::GameObject> TargetTrasn;

  /// A melee weapon shows the held picture `ID` + "H"; both kinds take `AttackGongJi` as damage.
  void SetWeaPonInfo(const std::string& ID, float AttackGongJi, WeaponType Type);
  void UpdateAttack(float att) { weaponAtt = att; }
  /// Starts one attack for `hitctr` (none: the hero) with its attack interval `AttackSpeed`;
  /// an `AttackValue` other than 0 becomes the damage.
  void AttackFunc(RoleControl* hitctr, WeaponType AttackType, float AttackSpeed, float AttackValue);

  void Awake() override;
  void FixedUpdate() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  void Swing();
  void FlashMuzzle();
};

}  // namespace game
