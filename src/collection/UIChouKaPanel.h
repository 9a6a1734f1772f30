// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/UserRoleData.h"
#include "data/rows/RoleData.h"
#include "frame/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class PointerEventData;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

namespace game {

/// UIChouKaPanel: ChouKa "draw (cards)".
/// The draw panel: every role of the role table as a card (owned first, then fragments only,
/// then not met), the selected role's detail view with the fragment purchase and the ten-draw
/// button, the odds box, and the squad slots that owned roles are dragged into (the squad
/// formation lives in UIChouKaPanelSquad.cpp, the detail views in UIChouKaPanelViews.cpp).
class UIChouKaPanel : public BasePanel {
 public:
  static inline const std::string path = "Ui/UiChouka/UIChouKa";
  /// Anchored positions of "HeroImg" by what the player holds of the selected role.
  static constexpr int PicturePlacedRole = 1019;

  UIChouKaPanel();
  ~UIChouKaPanel() override;
  void OnEnter() override;

  // Fields in the order of the original panel.
  std::shared_ptr<const engine::Template> Role;
  std::string RolePath = "Ui/UiChouka/Role";
  engine::Ref<engine::GameObject> TempRole;
  engine::Ref<engine::GameObject> Content;
  std::vector<UserRoleData> RoleDataList;
  engine::Ref<engine::Image> RoleHead, RoleQualityImg;
  engine::Ref<engine::Text> TxtSuiPianNumber, TxtHeroNumber;  // SuiPian: fragments
  engine::Ref<engine::Image> RoleNumBg;
  engine::Ref<engine::Toggle> RoleBtn;
  /// The selected role's record in RoleDataList (none for a role never met); re-found by id
  /// whenever the list is read again.
  UserRoleData* CurrentSelectRoleData = nullptr;
  const game::RoleData* CurrentRoleData = nullptr;
  engine::Ref<engine::GameObject> ImgHeroBgNo, ImgHeroBgYesAndNo, ImgHeroBgHaveHore;  // Hore (sic)
  engine::Image* HeroImg = nullptr;
  engine::Text *DebrisNum = nullptr, *HPNum = nullptr, *AtkNum = nullptr, *AsNum = nullptr,
               *Capacity = nullptr, *PriceNum = nullptr, *FreeofchargeNum = nullptr;
  engine::Button *Purchase = nullptr, *Ten = nullptr;
  engine::Text* MoneyNumber = nullptr;
  int MoneyNum = 0;
  engine::Ref<engine::GameObject> DragRole, UIChouKa;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> List, tempRole, oldParent;
  engine::ScrollRect* ImgHasBangShouBg = nullptr;  // BangShou: helpers (the squad)
  engine::Material CustomColor;
  int tempid = 0;
  engine::Sprite Ten_true, Ten_false;
  engine::Sprite RoleTextNot, RoleTextHave;
  engine::Image* TextRole = nullptr;

  void ResctLocalData();
  void GetRoleData(int Currentid);
  void RestList(int roleId);
  void SelectRole(UserRoleData& roledata);
  void ShowRole(UserRoleData& roleData);
  void NotRoleSelect(UserRoleData& roledata);
  void NotRoleFunc(int roleid);
  void HaveDebris(int roleid);
  void NotMaxRoleFunc();
  void HaveRoleFunc(int roleid);
  /// Buys one fragment of `roleid`; false when the money does not reach its price.
  bool BuyPurchase(int roleid);
  void TenFunc();
  void OnAdCallBack(bool isReward, int errorCode);

  // Squad formation (UIChouKaPanelSquad.cpp).
  void OnBegindrag(engine::PointerEventData& eventData, int id);
  void OnDrag(engine::PointerEventData& eventData, int id);
  void OnEndDrag(engine::PointerEventData& eventData, int id);
  void NewObjBegin(engine::PointerEventData& eventData, engine::GameObject* card);
  void NewObjDrag(engine::PointerEventData& eventData);
  void NewObjEnd(engine::PointerEventData& eventData, int id);
  void DragPos(engine::PointerEventData& pointerEvent);

  /// The list card of a role (named by its id), none when it has none.
  engine::GameObject* CardOf(int roleId) const;
  /// The record of a role in RoleDataList, none when the player never met it.
  UserRoleData* RecordOf(int roleId);
  /// Reserve plus squad copies, at most RoleCounting::MaxCopies.
  static bool IsFull(const UserRoleData& record);

 private:
  engine::GameObject* MakeCard(int roleId, bool grey);
  void OnOwnedSelected(int roleId);
  void OnDebrisSelected(int roleId);
  void OnNotMetSelected(int roleId);
  void BindTenButton();
  void BindPurchase(void (UIChouKaPanel::*handler)(int), int roleId);
  void OwnedPurchase(int roleId);
  void DebrisPurchase(int roleId);
  void NotMetPurchase(int roleId);
  void OnTenClicked();
  void ShowView(engine::GameObject* view);
  void FillFreeDraws();
  void FillRoleDetail(int roleId);
  void PlaceHeroImg(int roleId);
  void RefreshCardCopies(int roleId);
  void RefreshCardDebris(int roleId);
  void ShowMoney();
  void ClearSquadCards();

  // Squad formation (UIChouKaPanelSquad.cpp).
  void AddListCardDragHandlers(engine::GameObject* card, int roleId);
  void AddSquadCardHandlers(engine::GameObject* card, int roleId);
  void MakeSquadLook(engine::GameObject* card, int roleId);
  void BuildSquadCards();
  void RemoveFromSquad(engine::GameObject* card, int roleId);
  static bool SlotHoldsCard(const engine::GameObject* slot);
  static void PlaceInSlot(engine::GameObject* card, engine::GameObject* slot);
  engine::GameObject* RootCanvas() const;

  std::map<int, engine::Ref<engine::GameObject>> cards_;
  engine::Text* roleName_ = nullptr;  // the name over the detail view's statistics
  int selectedId_ = 0;
  bool waitingForVideo_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace game
