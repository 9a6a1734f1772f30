// SPDX-License-Identifier: MIT
#include "level/player/WeaponAttack.h"

#include <limits>

#include "frame/LoadedObject.h"
#include "level/roles/RoleControl.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenAnimation.h"

namespace game {
namespace {

// Carries out one attack of a weapon. AttackFunc stores the attacker and damage, then either
// swings or flashes the muzzle. A swing arms isAttack halfway through, and FixedUpdate searches
// for a target until one is hit. The muzzle branch deals no damage here.
constexpr float kFlashSeconds = 0.5f;
constexpr int kMuzzleFlashChild = 2;

}  // namespace

void WeaponAttack::Awake() {
  anim = gameObject()->GetComponent<engine::TweenAnimation>();
  if (anim) DefaultDurationTime = anim->duration;
}

void WeaponAttack::Fields(engine::FieldVisitor& f) {
  f("type", type);
  f("checkPoints", checkPoints);
  f("layerMask", layerMask);
  f("weaponAtt", weaponAtt);
  f("JinZanEndValue", JinZanEndValue);
}

// Only a JinZhan weapon changes its picture, to the texture named by the ID plus "H": "101" loads
// "101H".
void WeaponAttack::SetWeaPonInfo(const std::string& ID, float AttackGongJi, WeaponType Type) {
  if (Type == WeaponType::JinZhan)
    if (auto* picture = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true))
      picture->SetSprite(LoadedObject::getTexture(ID + "H"));
  weaponAtt = AttackGongJi;
}

void WeaponAttack::AttackFunc(RoleControl* hitctr, WeaponType AttackType, float AttackSpeed,
                              float AttackValue) {
  Ctr = hitctr;
  type = AttackType;
  // AttackSpeed is compared as a duration in seconds and can only shorten the swing: 0.3 replaces
  // 0.5, while 0.8 leaves it.
  if (AttackSpeed <= DefaultDurationTime) DefaultDurationTime = AttackSpeed;
  // Zero means no new value, so the damage from SetWeaPonInfo stays in force.
  if (AttackValue != 0) weaponAtt = AttackValue;
  if (type == WeaponType::JinZhan)
    Swing();
  else
    FlashMuzzle();
}

void WeaponAttack::Swing() {
  if (anim) {
    anim->animationType = engine::TweenAnimationType::LocalRotate;
    anim->endValueV3 = JinZanEndValue;
    anim->duration = DefaultDurationTime;
    anim->DORestart();
  }
  // Removes the arming still pending from an earlier swing, so a restarted one is armed by its own
  // timer, after 0.25 s for a 0.5 s swing.
  CancelInvoke(timerAttackName);
  Invoke(timerAttackName, DefaultDurationTime / 2, [this] { isAttack = true; });
}

// Runs in the fixed step while armed: the zombie nearest to the weapon inside the circle takes
// the hit; with none inside the test stays armed, also after the swing is over.
void WeaponAttack::FixedUpdate() {
  if (!isAttack || checkPoints.size() < 2 || !checkPoints[0] || !checkPoints[1]) return;
  const engine::Vec2 centre = checkPoints[0]->transform().position();
  // The first check point is the centre and the second lies on the rim: (0, 0) and (0.6, 0.8) give
  // radius 1.
  const float radius = engine::Vec2::Distance(centre, checkPoints[1]->transform().position());
  const auto found = engine::Physics2D::OverlapCircleAll(centre, radius, layerMask);
  if (found.empty()) return;
  const engine::Vec2 me = transform().position();
  // Set by the loop, since found is not empty here; on equal distances the earlier collider wins.
  engine::Collider2D* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::Collider2D* c : found) {
    const float d = engine::Vec2::Distance(me, c->transform().position());
    if (d < best) {
      best = d;
      nearest = c;
    }
  }
  TargetTrasn = nearest->gameObject();
  // Disarmed as soon as a collider is chosen, so one swing lands at most one hit.
  isAttack = false;
  if (RoleControl* zombie = nearest->gameObject()->GetComponentInParent<RoleControl>())
    zombie->EnemyHit(Ctr.get(), weaponAtt);
}

// The particle system is looked up on the third child once and then kept; a weapon without one
// shows no flash.
void WeaponAttack::FlashMuzzle() {
  if (!QiangXieAttaceEffect) {
    engine::GameObject* flash = gameObject()->childCount() > kMuzzleFlashChild
                                    ? gameObject()->GetChild(kMuzzleFlashChild)
                                    : nullptr;
    if (flash) QiangXieAttaceEffect = flash->GetComponent<engine::ParticleSystem>();
  }
  if (!QiangXieAttaceEffect) return;
  engine::GameObject* flash = QiangXieAttaceEffect->gameObject();
  // A shot during a visible flash replays it and starts no second hide timer.
  if (flash->activeSelf()) {
    QiangXieAttaceEffect->Play();
    return;
  }
  flash->SetActive(true);
  // The callback holds a Ref and tests it, as the flash may be destroyed before the half second is
  // over.
  engine::Ref<engine::GameObject> shown = flash;
  Invoke("HideMuzzleFlash", kFlashSeconds, [shown] {
    if (shown) shown->SetActive(false);
  });
}

}  // namespace game
