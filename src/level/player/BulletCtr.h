// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Collider2D;
}

namespace game {

class RoleControl;

/// A bullet in flight (pooled under "Weapon/Bullet"): it flies straight along its own up
/// direction, hurts the first zombie it touches and goes back to the pool at once, or 5 s after
/// it was fired when it touched nothing. Walls, survivors and the hero are passed through.
class BulletCtr : public engine::Component {
 public:
  /// Seconds a bullet that hits nothing stays out.
  static constexpr float kLifeSeconds = 5;

  bool IsMove = false;
  /// The bullet's rotation (Euler angles, degrees).
  engine::Vec3 MoveDir{0, 0, 0};
  /// Units per second.
  float BulletMoveSpeed = 20;
  /// Damage (GongJiLi "attack power").
  float mGongJiLi = 0;
  /// The survivor that fired, or none (the hero).
  engine::Ref<RoleControl> Ctr;
  /// Has hit.
  bool IsAttack = false;

  /// Launches the bullet from where it stands.
  void SetMove(bool SetMove, engine::Vec3 mMoveDir, float MoveSpeed, float GongJiLi,
               RoleControl* hitctr);

  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  void BackToPool();
};

}  // namespace game
