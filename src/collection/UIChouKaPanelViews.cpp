// SPDX-License-Identifier: MIT
// The draw panel's three detail views: no copy, owned and not full, owned and full.
#include <charconv>

#include "collection/UIChouKaPanel.h"
#include "data/CsvCtr.h"
#include "data/UserMgr.h"
#include "frame/StartMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// Shows one of three detail views and fills it for the selected role. ShowView activates the view
// and points the shared widget fields at its children, so it has to run before FillRoleDetail,
// FillFreeDraws or any sprite change, which all write through those fields. Table values come from
// CurrentRoleData, and the fragment count from the player's record. A role without a copy uses the
// same view with or without fragments, told apart by the TextRole picture.
template <class T>
T* InView(engine::GameObject* view, std::string_view name) {
  engine::GameObject* child = view ? view->FindChild(name) : nullptr;
  return child ? child->GetOrAddComponent<T>() : nullptr;
}

// A decimal number in its shortest form ("6", "0.9", "9.5").
std::string Shortest(float v) {
  // The value stays a float on purpose of the output: 0.9 prints as "0.9", while the same value
  // widened to double would print as 0.8999999761581421. The end pointer bounds the string because
  // to_chars writes no terminator.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

// Every widget field is replaced on each call, so none still points into the view just hidden. A
// child the view lacks leaves its field null, which is why the fill methods test each one. A null
// view hides all three and clears the fields.
void UIChouKaPanel::ShowView(engine::GameObject* view) {
  for (auto* v : {ImgHeroBgNo.get(), ImgHeroBgYesAndNo.get(), ImgHeroBgHaveHore.get()})
    if (v) v->SetActive(v == view);
  // The children are found anew in the view on show; a view lacks some of them.
  HeroImg = InView<engine::Image>(view, "HeroImg");
  DebrisNum = InView<engine::Text>(view, "DebrisNum");
  HPNum = InView<engine::Text>(view, "HPNum");
  AtkNum = InView<engine::Text>(view, "AtkNum");
  AsNum = InView<engine::Text>(view, "AsNum");
  Capacity = InView<engine::Text>(view, "Capacity");
  PriceNum = InView<engine::Text>(view, "PriceNum");
  FreeofchargeNum = InView<engine::Text>(view, "FreeofchargeNum");
  TextRole = InView<engine::Image>(view, "TextRole");
  Purchase = InView<engine::Button>(view, "Purchase");
  Ten = InView<engine::Button>(view, "Ten");
  roleName_ = InView<engine::Text>(view, "RoleName");
}

void UIChouKaPanel::FillFreeDraws() {
  // Missing daily data counts as no free draws. Only the number and the button's picture follow
  // from it; the button is not disabled here.
  int left = UserMgr::dailyRefresh ? UserMgr::dailyRefresh->TenNum : 0;
  if (FreeofchargeNum) FreeofchargeNum->SetText(std::to_string(left));
  if (Ten)
    if (auto* img = Ten->gameObject()->GetComponent<engine::Image>())
      img->SetSprite(left > 0 ? Ten_true : Ten_false);
}

void UIChouKaPanel::PlaceHeroImg(int roleId) {
  if (!HeroImg) return;
  const UserRoleData* record = RecordOf(roleId);
  // A record with IsHave set counts as owned even at RoleNum 0, which is what dragging the last
  // reserve copy into the squad leaves.
  bool owned = record && (record->IsHave || record->RoleNum > 0);
  engine::Vec2 at;
  // For this role any record is enough for the higher place, so fragments alone give -119, whereas
  // another role with fragments alone gets -152.5.
  if (roleId == PicturePlacedRole)
    at = record ? engine::Vec2{19.5f, -119} : engine::Vec2{19.5f, -155};
  else
    at = owned ? engine::Vec2{-10, -115} : engine::Vec2{-4.4f, -152.5f};
  if (auto* rect = HeroImg->rectTransform()) rect->SetAnchoredPosition(at);
}

void UIChouKaPanel::FillRoleDetail(int roleId) {
  // Set even when the id has no row, so CurrentRoleData becomes null then and the view keeps its
  // earlier texts.
  CurrentRoleData = StartMgr::csvCtr->GetRoleData(roleId);
  const game::RoleData* row = CurrentRoleData;
  if (!row) return;
  const UserRoleData* record = RecordOf(roleId);
  if (HeroImg) {
    HeroImg->SetSprite(StartMgr::Inst
                           ? StartMgr::FindPicture(StartMgr::Inst->RoleImageShowList, roleId)
                           : engine::Sprite{});
    if (HeroImg->sprite()) HeroImg->SetNativeSize();
    PlaceHeroImg(roleId);
  }
  if (roleName_) roleName_->SetText(row->Name);
  // A role never met shows "0/50", one with 12 fragments "12/50".
  if (DebrisNum) DebrisNum->SetText(std::to_string(record ? record->Debris : 0) + "/50");
  if (HPNum) HPNum->SetText(std::to_string(row->Hp));
  if (AtkNum) AtkNum->SetText(Shortest(row->Att));
  if (AsNum) AsNum->SetText(Shortest(row->AttSp) + "/s");
  if (Capacity) Capacity->SetText(row->Describe);
  if (PriceNum) PriceNum->SetText(std::to_string(row->DebrisPrice));
}

// Leaves the role's details unfilled, unlike HaveRoleFunc; FillRoleDetail has to be called
// afterwards, on the widgets bound here.
void UIChouKaPanel::NotMaxRoleFunc() {
  engine::Log::Info("当前英雄没满");
  ShowView(ImgHeroBgYesAndNo.get());
  FillFreeDraws();
}

void UIChouKaPanel::HaveRoleFunc(int roleid) {
  engine::Log::Info("当前英雄满了");
  ShowView(ImgHeroBgHaveHore.get());
  FillRoleDetail(roleid);
  FillFreeDraws();
}

void UIChouKaPanel::NotRoleFunc(int roleid) {
  engine::Log::Info("没有人物和碎片 初始化当前没有碎片没有人物的UI信息");
  // Null for a role without a record, so users of the field must test it.
  CurrentSelectRoleData = RecordOf(roleid);
  ShowView(ImgHeroBgNo.get());
  FillRoleDetail(roleid);
  if (TextRole) TextRole->SetSprite(RoleTextNot);
  FillFreeDraws();
}

void UIChouKaPanel::HaveDebris(int roleid) {
  engine::Log::Info("有碎片没人物 读取本地存档赋值");
  CurrentSelectRoleData = RecordOf(roleid);
  ShowView(ImgHeroBgNo.get());
  FillRoleDetail(roleid);
  if (TextRole) TextRole->SetSprite(RoleTextHave);
  FillFreeDraws();
}

void UIChouKaPanel::SelectRole(UserRoleData& roledata) {
  CurrentRoleData = StartMgr::csvCtr->GetRoleData(roledata.ID);
  // Keeps the address, so the argument has to be an element of RoleDataList and not a temporary
  // copy. Both branches below end in FillRoleDetail on the view shown last; no view is switched
  // here.
  CurrentSelectRoleData = &roledata;
  if (roledata.RoleNum != 0)
    ShowRole(roledata);
  else
    NotRoleSelect(roledata);
}

void UIChouKaPanel::ShowRole(UserRoleData& roleData) { FillRoleDetail(roleData.ID); }

void UIChouKaPanel::NotRoleSelect(UserRoleData& roledata) { FillRoleDetail(roledata.ID); }

}  // namespace game
