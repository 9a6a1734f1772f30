// SPDX-License-Identifier: MIT
// A survivor's weapons (arming, the melee/ranged switch, picking up better ones, dropping them at
// death, the glowing sword at night), the item talents of roles 1020-1024, experience and levels.
#include <string>

#include "data/CsvCtr.h"
#include "data/rows/DaoJuInfoData.h"
#include "data/rows/RoleData.h"
#include "data/rows/WeaponData.h"
#include "frame/CommonText.h"
#include "frame/LoadedObject.h"
#include "frame/StartMgr.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/player/Weapon.h"
#include "level/player/WeaponAttack.h"
#include "level/roles/AttackRanges.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "level/roles/RoleSounds.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr int kDefaultMelee = 100;
constexpr int kOwnMelee = 288;
constexpr int kSoldierMelee = 289;
constexpr int kSoldierGun = 290;
constexpr int kGlowingSword = 116;
constexpr int kFirstWeaponId = 100;
constexpr float kRoleMeleeRange = AttackRanges::kMelee;
constexpr float kRoleGunRange = AttackRanges::kGun;
constexpr const char* kMeleeModel = "101";
constexpr const char* kPickUpTemplate = "WeaponDaoJu";
constexpr const char* kSwordLight = "GuangjianLight";
constexpr int kRandomItem = 100000;
constexpr const char* kExpendText = "UIAddExpend";
constexpr const char* kExpendTextPath = "UI/";
constexpr float kExpendTextRise = 20;
constexpr float kExpendTextSeconds = 0.5f;

// Logs a missing row and returns nullptr, so callers have to test the result.
const WeaponData* WeaponRow(int id) {
  const CsvCtr* tables = StartMgr::CsvCtr();
  const WeaponData* row = tables ? tables->GetWeaponData(id) : nullptr;
  if (!row) engine::Log::Error("RoleControl: 武器表里没有武器 " + std::to_string(id));
  return row;
}

bool IsRanged(const WeaponData* w) {
  return w && w->AttackType == static_cast<int>(WeaponType::YuanCheng);
}

engine::GameObject* Model(engine::GameObject* mount) {
  return mount && mount->childCount() > 0 ? mount->GetChild(0) : nullptr;
}

engine::GameObject* Instantiated(const std::string& name, engine::GameObject* parent) {
  const engine::Template* t = LoadedObject::getObject(name);
  if (!t) {
    engine::Log::Error("RoleControl: 资源缓存中没有武器模板 \"" + name + "\"");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*t, parent);
  go->transform().SetLocalPosition({0, 0, 0});
  return go;
}

}  // namespace

// The interval is the inverse of a rate that grows with the level: AttSp 1 and AttSpUp 0.25 at
// level 4 give a rate of 2, so 0.5 s. Without a row, or with a rate of zero or less, the present
// interval stays.
float RoleControl::MeleeInterval() const {
  if (!DataInfo) return AttackSpeed;
  const float rate = DataInfo->AttSp + DataInfo->AttSpUp * static_cast<float>(Level);
  return rate > 0 ? 1 / rate : AttackSpeed;
}

// --- arming ---------------------------------------------------------------------------------

void RoleControl::InitWeapon() {
  if (RoleJueSeID == 1021 || !DataInfo) return;
  if (DataInfo->SelfHasWeapon)
    JinZhanData = curWeaponData = WeaponRow(RoleJueSeID == 1024 ? kSoldierMelee : kOwnMelee);
  else
    JinZhanData = WeaponRow(kDefaultMelee);
  // With a ranged row already held, reach and models are left alone, so a repeated call does not
  // give role 1024 a second gun.
  if (YuanChengData) return;
  curWeaponData = JinZhanData;
  palyerAttackRange = kRoleMeleeRange;
  if (humanWeaponPoint && JinZhanData) {
    if (humanWeaponPoint->childCount() == 0) {
      EquipWeaponGo(JinZhanData, humanWeaponPoint.get());
      if (RoleManage* manage = RoleManage::Inst)
        if (Weapon* pickUp = manage->GetWuQiObj<Weapon>(kPickUpTemplate)) {
          // The starting weapon gets a hidden pick-up as well, so that a later swap finds an item
          // at child 1 to leave on the ground.
          pickUp->SetDaoJuId(JinZhanData->ID);
          CarryPickUp(pickUp->gameObject(), humanWeaponPoint.get());
        }
    } else {
      // The mount is already filled, so only the reference to its model is renewed.
      JinZhanWeapon = Model(humanWeaponPoint.get())->GetComponent<WeaponAttack>();
    }
  }
  // The gun goes into its own mount while the current row and the reach stay those of the melee
  // weapon; CheckAttackType(false) makes the change.
  if (RoleJueSeID == 1024 && humanWeaponYuanChengPoint) {
    YuanChengData = WeaponRow(kSoldierGun);
    if (YuanChengData) EquipWeaponGo(YuanChengData, humanWeaponYuanChengPoint.get());
  }
}

// Role 1024 follows the band's mode from the start (the hero may already fight at range).
void RoleControl::ApplyBandMode() {
  const PlayerCtr* hero = PlayerCtr::GetInstance;
  if (RoleJueSeID == 1024 && hero && !hero->CurrentIsJinZan) CheckAttackType(false);
}

// Sets neither the held rows nor curWeaponData and removes no old model; both are the caller's
// part. If the template is missing, it returns before any attack value changes.
void RoleControl::EquipWeaponGo(const WeaponData* weaponData, engine::GameObject* TransParent) {
  if (!weaponData || !TransParent) return;
  const std::string id = std::to_string(weaponData->ID);
  const WeaponType kind = static_cast<WeaponType>(weaponData->AttackType);
  if (kind == WeaponType::YuanCheng) {
    engine::GameObject* model = Instantiated(id, TransParent);
    if (!model) return;
    model->SetSiblingIndex(0);
    YuanChengWeapon = model->GetComponent<WeaponAttack>();
    if (YuanChengWeapon)
      YuanChengWeapon->SetWeaPonInfo(id, static_cast<float>(weaponData->Attack), kind);
    // The row holds a rate and the member an interval: 2 shots a second become 0.5 s. A rate of
    // zero or less keeps the old interval and avoids dividing by zero.
    if (weaponData->AttackSpeed > 0) AttackSpeed = 1 / weaponData->AttackSpeed;
    return;
  }
  // Melee weapons share one model template; the row's ID and its attack plus GongJiLi are handed
  // to the model afterwards.
  engine::GameObject* model = Instantiated(kMeleeModel, TransParent);
  if (!model) return;
  model->SetSiblingIndex(0);
  JinZhanWeapon = model->GetComponent<WeaponAttack>();
  if (JinZhanWeapon)
    JinZhanWeapon->SetWeaPonInfo(id, GongJiLi + static_cast<float>(weaponData->Attack), kind);
  if (weaponData->ID == kGlowingSword)
    if (engine::GameObject* light = Instantiated(kSwordLight, model)) {
      light->transform().SetLocalPosition({1, 0, 0});
      // ShowGuangJianLight looks the light up by this name, so the two must stay equal.
      light->SetName(kSwordLight);
      light->SetActive(false);
    }
  // The rates of role and weapon are added before inverting: 0.5 + 1.5 gives 2 a second, an
  // interval of 0.5 s.
  const float rate = (DataInfo ? DataInfo->AttSp : 0) + weaponData->AttackSpeed;
  if (rate > 0) AttackSpeed = 1 / rate;
}

void RoleControl::CheckAttackType(bool IsJinZhan) {
  // Roles with a weapon of their own ignore the switch, except 1024, which is armed with both
  // kinds.
  if (DataInfo && DataInfo->SelfHasWeapon && RoleJueSeID != 1024) return;
  CurrentIsJinZhan = IsJinZhan;
  // If no weapon of the wanted kind is held, the mode flag has changed but the old row stays
  // current, and the branch below is chosen by that row.
  if (const WeaponData* wanted = IsJinZhan ? JinZhanData : YuanChengData) curWeaponData = wanted;
  if (!curWeaponData) return;
  if (IsRanged(curWeaponData)) {
    // Without a model here the mounts are not exchanged, so the role does not end up showing an
    // empty one.
    if (!Model(humanWeaponYuanChengPoint.get()) || !YuanChengData) return;
    palyerAttackRange = kRoleGunRange;
    if (YuanChengData->AttackSpeed > 0) AttackSpeed = 1 / YuanChengData->AttackSpeed;
    humanWeaponYuanChengPoint->SetActive(true);
    if (humanWeaponPoint) humanWeaponPoint->SetActive(false);
  } else {
    if (!Model(humanWeaponPoint.get())) return;
    palyerAttackRange = kRoleMeleeRange;
    // Worked out anew because AttackSpeed may still hold the gun's interval from ranged mode.
    AttackSpeed = MeleeInterval();
    humanWeaponPoint->SetActive(true);
    if (humanWeaponYuanChengPoint) humanWeaponYuanChengPoint->SetActive(false);
  }
}

// --- picking up and dropping ----------------------------------------------------------------

void RoleControl::CarryPickUp(engine::GameObject* item, engine::GameObject* mount) {
  item->SetActive(false);
  item->SetParent(mount, false);
  item->transform().SetLocalPosition({0, 0, 0});
}

// A band member that touches a weapon takes it into an empty mount of its kind, or swaps it for
// the one it holds when the found one ranks strictly higher (the old one is left where the new
// one lay). Own-weapon roles, role 1021, the dead and the waiting take nothing; a second touch
// is answered only after the 0.5 s cool-down.
void RoleControl::GetWeaponFunc(engine::GameObject* WeaponObj, int id,
                                engine::GameObject* ColliderObj) {
  if (ColliderObj != gameObject() || !isEnable || IsDead() || GetWeaponCDLerp < GetWeaponCD) return;
  if ((DataInfo && DataInfo->SelfHasWeapon) || RoleJueSeID == 1021) return;
  // The cool-down restarts before the remaining tests, so a touch turned down below, for instance
  // by a weaker weapon, also costs the 0.5 s.
  GetWeaponCDLerp = 0;
  if (!gameObject()->CompareTag(CommonText::Npc) || id < kFirstWeaponId || !WeaponObj) return;
  const WeaponData* found = WeaponRow(id);
  if (!found) return;
  const bool ranged = IsRanged(found);
  engine::GameObject* mount = ranged ? humanWeaponYuanChengPoint.get() : humanWeaponPoint.get();
  if (!mount) return;
  const GameUI* hud = GameUI::Instance;
  // Without a HUD the band counts as being in melee mode.
  const bool hudMelee = !hud || hud->IsJinZan;

  if (mount->childCount() == 0) {
    PlayRoleSound(ranged ? CommonText::GunGetBg : CommonText::CCWeaponGetBg);
    (ranged ? YuanChengData : JinZhanData) = found;
    // Row and model must be in place before the mode is decided below: CheckAttackType reads the
    // row and stops early when the mount has no model.
    EquipWeaponGo(found, mount);
    CarryPickUp(WeaponObj, mount);
    const WeaponData* other = ranged ? JinZhanData : YuanChengData;
    if (!other) {
      // The only weapon held becomes current whatever mode the HUD shows.
      curWeaponData = found;
      palyerAttackRange = ranged ? kRoleGunRange : kRoleMeleeRange;
      mount->SetActive(true);
    } else if (!ranged && IsRanged(curWeaponData)) {
      // A role using its gun changes over only while the HUD is in melee mode; otherwise the new
      // weapon waits in its mount.
      if (hudMelee) CheckAttackType(true);
    } else if (!ranged) {
      curWeaponData = JinZhanData;
    } else if (!IsRanged(curWeaponData) && !hudMelee) {
      // The reverse case: a first gun is taken up at once only while the HUD is in ranged mode.
      CheckAttackType(false);
    }
    return;
  }

  // A reference to the member itself, so assigning to it further down replaces the role's row.
  const WeaponData*& held = ranged ? YuanChengData : JinZhanData;
  // Equal Power is refused: with 5 held, a found 5 is left lying and a 6 is taken.
  if (held && found->Power <= held->Power) return;
  // Read now, because CarryPickUp later moves the item under the mount; the old pick-up is put
  // down at this spot.
  const engine::Vec3 there = WeaponObj->transform().position();
  if (mount->childCount() > 1) {
    engine::GameObject* oldPickUp = mount->GetChild(1);
    if (PlayerCtr* hero = PlayerCtr::GetInstance) hero->SetTransormInfo(oldPickUp);
    // Detached only if it still hangs here after the hero's call, so a parent given to it there is
    // kept.
    if (oldPickUp->parent() == mount) oldPickUp->SetParent(nullptr);
    oldPickUp->SetActive(true);
    oldPickUp->transform().SetPosition(there);
  }
  if (engine::GameObject* oldModel = Model(mount)) {
    // Detached first, so the mount no longer counts the old model when the new one is placed,
    // whenever the destruction takes effect.
    oldModel->SetParent(nullptr);
    engine::Destroy(oldModel);
  }
  held = found;
  EquipWeaponGo(found, mount);
  CarryPickUp(WeaponObj, mount);
  if (IsRanged(curWeaponData) == ranged) curWeaponData = found;
}

void RoleControl::DropPickUps(engine::GameObject* mount, engine::Vec3 at) {
  std::vector<engine::Ref<engine::GameObject>> children;
  // The loop runs over a copy, since detaching and destroying change the mount's own child list;
  // references that have become empty are skipped.
  for (const auto& child : mount->children()) children.emplace_back(child.get());
  for (auto& ref : children) {
    engine::GameObject* child = ref.get();
    if (!child) continue;
    // Children tagged as weapons return to the ground; the others are destroyed.
    if (child->CompareTag(CommonText::Weapon)) {
      if (PlayerCtr* hero = PlayerCtr::GetInstance) hero->SetTransormInfo(child);
      if (child->parent() == mount) child->SetParent(nullptr);
      child->SetActive(true);
      child->transform().SetPosition(at);
    } else {
      engine::Destroy(child);
    }
  }
}

void RoleControl::ClearWeapon() {
  const engine::Vec3 here = transform().position();
  if (humanWeaponPoint && humanWeaponPoint->childCount() > 0) {
    DropPickUps(humanWeaponPoint.get(), here);
    JinZhanData = nullptr;
  }
  if (humanWeaponYuanChengPoint && humanWeaponYuanChengPoint->childCount() > 0) {
    DropPickUps(humanWeaponYuanChengPoint.get(), here);
    // With this row gone, a later InitWeapon arms the role anew instead of returning early.
    YuanChengData = nullptr;
  }
  JinZhanWeapon.reset();
  YuanChengWeapon.reset();
}

void RoleControl::ShowGuangJianLight(bool Value) {
  if (!JinZhanWeapon) return;
  // EquipWeaponGo adds this child only to weapon 116; when none is found the call does nothing.
  if (engine::GameObject* light = JinZhanWeapon->gameObject()->FindPath(kSwordLight))
    light->SetActive(Value);
}

// --- item talents ---------------------------------------------------------------------------

void RoleControl::GetDaoJuTianFu() {
  if (!DataInfo) return;
  // The random setting draws a new item on each run; any other TeShuID is the item itself.
  const int item =
      DataInfo->TeShuID == kRandomItem ? engine::Random::Range(1, 20) : DataInfo->TeShuID;
  // A TeShuTime of 5000 means 5 s. The next run is booked before the hero is looked up, so a run
  // without a hero does not end the chain.
  Invoke("GetDaoJuTianFu", DataInfo->TeShuTime / 1000, [this] { GetDaoJuTianFu(); });
  // Healing items show the priest's blessing, or the icon a healing item does not show by
  // itself; then the item reaches the band as if the hero had picked it up where this role is.
  PlayerCtr* hero = PlayerCtr::GetInstance;
  if (item >= 9 && item <= 11) {
    if (RoleJueSeID == 1022) {
      if (bodyAnim) bodyAnim->SetAnimation(1, "skill", false);
    } else if (hero) {
      const CsvCtr* tables = StartMgr::CsvCtr();
      if (const DaoJuInfoData* row = tables ? tables->GetDaoJuInfo(item) : nullptr)
        hero->AddDaoJuInCon(item, static_cast<int>(row->HuiFuNumber), transform().position());
    }
  }
  if (hero) hero->AddDaoJuShow(item, transform().position());
}

// --- experience and levels ------------------------------------------------------------------

// A jump of several levels at once grows the role once, with the new level as the factor.
void RoleControl::AddExpend(int AddNumber) {
  // At the level cap nothing is added and no "EXP" text appears.
  if (!DataInfo || IsMaxLeve()) return;
  CurrentExpend += static_cast<float>(AddNumber);
  const int perLevel = DataInfo->LvMax > 0 ? DataInfo->LvMax : 1;
  // CurrentExpend is a running total that is not reset at a level-up. With LvMax 50, a total of 49
  // is level 1, 50 is level 2 and 120 is level 3.
  const int level = static_cast<int>(CurrentExpend / static_cast<float>(perLevel)) + 1;
  if (level > Level) {
    PlayRoleSound(CommonText::RoleLvUpBg);
    if (RoleManage* manage = RoleManage::Inst)
      if (engine::GameObject* effect = manage->GetAddExpendEffect())
        effect->transform().SetPosition(transform().position());
    Level = level;
    engine::Log::Info("RoleControl: 角色 " + std::to_string(RoleJueSeID) + " 升到 " +
                      std::to_string(level) + " 级");
    const float factor = static_cast<float>(level);
    // Going from level 1 straight to 3 with HpUp 10 adds 10 * 3 = 30, not 20 + 30.
    MaxHp += static_cast<float>(DataInfo->HpUp) * factor;
    // A level-up heals fully, which is why the bar is set to full width and then hidden.
    HP = MaxHp;
    SetHpBar(1);
    ShowHpBar(false);
    GongJiLi += DataInfo->AttUp * factor;
    if (DataInfo->AttSpUp != 0) AttackSpeed += 1 / (DataInfo->AttSpUp * factor);
    // The melee weapon keeps its own bonus on top of the grown attack power.
    if (JinZhanWeapon)
      JinZhanWeapon->UpdateAttack(GongJiLi +
                                  (JinZhanData ? static_cast<float>(JinZhanData->Attack) : 0));
    if (YuanChengWeapon) YuanChengWeapon->UpdateAttack(GongJiLi);
  }
  // From here on the steps run for every accepted gain, not only for a level-up.
  if (SprLevel)
    if (RoleManage* manage = RoleManage::Inst)
      SprLevel->SetSprite(manage->GetPicCommon("level" + std::to_string(Level)));
  if (vfGo && !vfGo->activeSelf()) vfGo->SetActive(true);
  ShowExpendText(AddNumber);
}

// "EXP+n" rises 20 units over the role on the HUD for half a second.
void RoleControl::ShowExpendText(int AddNumber) {
  RoleManage* manage = RoleManage::Inst;
  GameUI* hud = GameUI::Instance;
  PlayerCtr* hero = PlayerCtr::GetInstance;
  // Display only: the gain is already counted when the text has to be left out.
  if (!manage || !hud || !hero) return;
  engine::GameObject* label = manage->GetObjNoScript(kExpendText, kExpendTextPath);
  if (!label) return;
  // The parent comes first, because the anchored position set below is worked out against the
  // HUD's rectangle.
  label->SetParent(hud->gameObject(), false);
  auto* rect = engine::RectTransform::Of(label);
  auto* hudRect = engine::RectTransform::Of(hud->gameObject());
  if (rect && hudRect)
    rect->SetAnchoredPosition(
        hero->WorldToUIPosition(*hudRect, engine::Camera::main(), transform().position()));
  label->transform().SetLocalScale({1, 1, 1});
  if (auto* text = label->GetComponentInChildren<engine::Text>(true))
    text->SetText("EXP+" + std::to_string(AddNumber));
  // The callback holds a reference rather than a bare pointer, so a label destroyed during the
  // rise tests as empty.
  engine::Ref<engine::GameObject> shown = label;
  // A reused label may still be rising from its last use; that tween is ended so that two do not
  // move it at once. SetTarget below ties the new tween to the label for the same purpose.
  engine::DOKill(*label);
  engine::DOLocalMoveY(label->transform(), label->transform().localPosition().y + kExpendTextRise,
                       kExpendTextSeconds)
      .SetTarget(label)
      .OnComplete([shown] {
        // A label that is already inactive is not handed back a second time.
        if (shown && shown->activeSelf())
          if (RoleManage* pool = RoleManage::Inst) pool->PopGameObjByFunc(shown.get());
      });
}

}  // namespace game
