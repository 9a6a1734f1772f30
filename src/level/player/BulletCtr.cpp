// SPDX-License-Identifier: MIT
#include "level/player/BulletCtr.h"

#include <cmath>

#include "frame/CommonText.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

namespace game {
namespace {

constexpr const char* kReturnCall = "BackToPool";

}  // namespace

void BulletCtr::Fields(engine::FieldVisitor& f) { f("BulletMoveSpeed", BulletMoveSpeed); }

// The 5-second return is the bullet's own delayed call, cancelled on a hit and on the next
// launch, so a bullet taken from the pool again is never sent back by an old flight's timer.
void BulletCtr::SetMove(bool SetMove, engine::Vec3 mMoveDir, float MoveSpeed, float GongJiLi,
                        RoleControl* hitctr) {
  Ctr = hitctr;
  MoveDir = mMoveDir;
  BulletMoveSpeed = MoveSpeed;
  mGongJiLi = GongJiLi;
  IsAttack = false;
  IsMove = SetMove;
  transform().SetEulerAngles(MoveDir);
  CancelInvoke(kReturnCall);
  Invoke(kReturnCall, kLifeSeconds, [this] { BackToPool(); });
}

void BulletCtr::Update() {
  if (!IsMove) return;
  const float z = transform().eulerAngles().z * engine::kDeg2Rad;
  const engine::Vec3 up{-std::sin(z), std::cos(z), 0};
  transform().SetPosition(transform().position() +
                          up * (BulletMoveSpeed * engine::Time::deltaTime()));
}

void BulletCtr::OnTriggerEnter2D(engine::Collider2D& other) {
  if (IsAttack || !IsMove) return;
  engine::GameObject* go = other.gameObject();
  if (!go || !go->CompareTag(CommonText::Enemy)) return;
  RoleControl* zombie = go->GetComponentInParent<RoleControl>();
  IsAttack = true;
  BackToPool();
  if (zombie) zombie->EnemyHit(Ctr.get(), mGongJiLi);
}

void BulletCtr::BackToPool() {
  CancelInvoke(kReturnCall);
  IsMove = false;
  if (RoleManage* manage = RoleManage::Inst)
    manage->PopGameObjByFunc(gameObject());
  else
    gameObject()->SetActive(false);
}

}  // namespace game
