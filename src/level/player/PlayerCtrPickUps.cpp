// SPDX-License-Identifier: MIT
// What the hero picks up and how it reaches the band: food, ammunition, money and healing with
// their rising icons on the HUD, the band's shared ammunition, and experience from kills shared
// among the band.
#include <algorithm>
#include <string>
#include <vector>

#include "data/CsvCtr.h"
#include "data/rows/DaoJuInfoData.h"
#include "frame/CommonText.h"
#include "frame/GameEnums.h"
#include "frame/LoadedObject.h"
#include "frame/MusicHelper.h"
#include "frame/StartMgr.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "level/player/UIDaoJuIcon.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr int kPickUpFirstWeaponId = 100;
constexpr float kPickUpIconScale = 0.6f;
constexpr float kPickUpIconRise = 100;
constexpr float kPickUpIconSeconds = 0.5f;

}  // namespace

// Only the hero itself takes an item, only a consumable, and only while it stands.
void PlayerCtr::GetWeaponFunc(engine::GameObject* WeaponObj, int id,
                              engine::GameObject* ColliderObj) {
  if (ColliderObj != gameObject() || id >= kPickUpFirstWeaponId || roleState == RoleState::Die)
    return;
  if (WeaponObj) {
    if (RoleManage* manage = RoleManage::Inst)
      manage->POPGameObj(WeaponObj, 0);
    else
      WeaponObj->SetActive(false);
  }
  engine::Log::Info("PlayerCtr: 英雄拾取道具 " + std::to_string(id));
  AddDaoJuShow(id, transform().position());
}

// Amounts are whole: 2.9 food is 2. Healing items show no icon; the band's HP bars show it.
void PlayerCtr::AddDaoJuShow(int id, engine::Vec3 TransPos) {
  if (MusicHelper* music = MusicHelper::GetInstance()) music->PlayEffect(CommonText::GetPropBg);
  const CsvCtr* tables = StartMgr::CsvCtr();
  daoJuInfodata = tables ? tables->GetDaoJuInfo(id) : nullptr;
  if (!daoJuInfodata) {
    engine::Log::Error("PlayerCtr: 道具配置表里没有道具 " + std::to_string(id) + "，拾取无效");
    return;
  }
  const float amount = daoJuInfodata->HuiFuNumber;
  const int n = static_cast<int>(amount);
  GameUI* hud = GameUI::Instance;
  switch (static_cast<DaoJuAddType>(daoJuInfodata->HuiFuType)) {
    case DaoJuAddType::AddHP: {
      PlayerAddHp(amount);
      const auto band = friendList;
      for (auto& member : band)
        if (member) member->AddHP(amount);
      return;
    }
    case DaoJuAddType::AddDanYao:
      BulletReDuce(n);
      break;
    case DaoJuAddType::AddFood: {
      // A table row with a negative amount must not leave the band owing food.
      const int change = std::max(n, -CurrentFoodNumber);
      CurrentFoodNumber += change;
      if (hud) hud->SetCurrentFoodNumber(change);
      break;
    }
    default: {
      const int change = std::max(n, -CurrentMoneyNumber);
      CurrentMoneyNumber += change;
      if (hud) hud->SetCurrentMoneyNumber(change);
      break;
    }
  }
  AddDaoJuInCon(id, n, TransPos);
}

void PlayerCtr::AddDaoJuInCon(int DaoJuID, int AddNumber, engine::Vec3 Trans) {
  RoleManage* manage = RoleManage::Inst;
  GameUI* hud = GameUI::Instance;
  if (!manage || !hud) return;
  auto* icon = manage->GetObj<UIDaoJuIcon>(CommonText::DaoJuIconPath);
  if (!icon) return;
  engine::GameObject* go = icon->gameObject();
  go->SetParent(hud->gameObject(), false);
  auto* rect = engine::RectTransform::Of(go);
  auto* hudRect = engine::RectTransform::Of(hud->gameObject());
  if (rect && hudRect)
    rect->SetAnchoredPosition(WorldToUIPosition(*hudRect, engine::Camera::main(), Trans));
  go->transform().SetLocalScale({kPickUpIconScale, kPickUpIconScale, 1});
  // The template's children "Image" and "Text".
  engine::GameObject* image = go->FindPath("Image");
  if (auto* picture = image ? image->GetComponent<engine::Image>() : nullptr) {
    picture->SetSprite(LoadedObject::getTexture(std::to_string(DaoJuID)));
    picture->SetNativeSize();
  }
  engine::GameObject* text = go->FindPath("Text");
  if (auto* label = text ? text->GetComponent<engine::Text>() : nullptr)
    label->SetText("+" + std::to_string(AddNumber));
  engine::DOKill(*go);
  engine::DOLocalMoveY(go->transform(), go->transform().localPosition().y + kPickUpIconRise,
                       kPickUpIconSeconds)
      .SetTarget(go);
}

engine::Vec2 PlayerCtr::WorldToUIPosition(const engine::RectTransform& canvasRectTransform,
                                          const engine::Camera* camera,
                                          engine::Vec3 worldPosition) {
  viewPos = camera ? camera->WorldToViewportPoint(worldPosition) : engine::Vec3{0.5f, 0.5f, 0};
  const engine::Vec2 size = canvasRectTransform.size();
  return {viewPos.x * size.x - size.x / 2, viewPos.y * size.y - size.y / 2};
}

// A fallen hero is not healed: HP above 0 on a fallen hero would let the next bite stand it up.
void PlayerCtr::PlayerAddHp(float HpNumber) {
  if (roleState == RoleState::Die) return;
  CurrentHp = std::min(MaxHP, CurrentHp + MaxHP * HpNumber / 100);
  SetHpBar();
  if (RoleManage* manage = RoleManage::Inst) manage->GetEffectAdHp(gameObject());
}

// Every shot checks first that ammunition is left; the pool itself also never goes below 0, so a
// caller that did not check cannot break the count (the HUD gets the change that was made).
void PlayerCtr::BulletReDuce(int ReduceNumber) {
  const int change = std::max(ReduceNumber, -CurrentDanYaoNumber);
  CurrentDanYaoNumber += change;
  if (GameUI* hud = GameUI::Instance) hud->SetCurrentDanYaoNumber(change);
}

// Equal whole shares for every band member in joining order; the remainder is lost and the hero
// gains nothing.
void PlayerCtr::AddJinYan(float ExpendNumber) {
  std::vector<engine::Ref<RoleControl>> band;
  for (const auto& member : friendList)
    if (member) band.push_back(member);
  if (band.empty()) return;
  const float share = ExpendNumber / static_cast<float>(band.size());
  for (auto& member : band)
    if (member) member->AddExpend(static_cast<int>(share));
}

}  // namespace game
