// SPDX-License-Identifier: MIT
#include "front/UILobbyPanel.h"

#include "collection/UIChouKaPanel.h"
#include "data/CsvCtr.h"
#include "data/HeroStats.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITool.h"
#include "front/UIChangeHeroPanel.h"
#include "front/UIGameType.h"
#include "online/LoginPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

// Shows the player's hero and squad and leads on to the other panels. Entering finds the holders
// and binds the buttons, then ShowHero and ShowLineUp reload the shared UserMgr state from local
// storage and draw it. When storage has no hero or no role data, starting ones are set up through
// UserMgr. Each bound button replaces the lobby with the panel its factory makes, so changes made
// elsewhere show up here once they are stored and the lobby is entered again.
UILobbyPanel::UILobbyPanel() : BasePanel(std::make_unique<game::UIType>(path)) {}

// The role template and both holders are fetched before ShowHero and ShowLineUp, which draw
// nothing into a holder that is missing.
void UILobbyPanel::OnEnter() {
  Role = engine::Resources::LoadTemplate(RolePath);
  if (auto* go = UITool()->FindChildObject("ImgHeroBg"))
    ImgHeroBg = go->GetComponent<engine::RectTransform>();
  if (auto* go = UITool()->FindChildObject("BangShouListBg"))
    BangShouListBg = go->GetComponent<engine::RectTransform>();
  StartGameFunc();
  CangeHeroGoFunc();
  ChouKaGoFunc();
  BindButton("BackBtn", [] { return std::make_unique<LoginPanel>(); });
  MusicHelper::GetInstance()->PlayMusic(CommonText::GameLoginBg, true);
  HeroName = UITool()->GetOrAddComponentInChildren<engine::Text>("HeroName");
  ShowHero();
  ShowLineUp();
}

// Takes a factory and not a panel, so the next panel is built only on the press, after the lobby
// has been popped.
void UILobbyPanel::BindButton(const char* name, std::function<std::unique_ptr<BasePanel>()> next) {
  auto* button = UITool()->GetOrAddComponentInChildren<engine::Button>(name);
  if (!button) return;
  game::PanelMgr* mgr = PanelMgr();
  button->onClick.Add(this, [mgr, next = std::move(next)] {
    MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
    mgr->Pop();
    mgr->Push(next());
  });
}

void UILobbyPanel::StartGameFunc() {
  BindButton("Player", [] { return std::make_unique<UIGameType>(); });
}

void UILobbyPanel::CangeHeroGoFunc() {
  BindButton("ChangHero", [] { return std::make_unique<UIChangeHeroPanel>(); });
}

void UILobbyPanel::ChouKaGoFunc() {
  BindButton("ChangeArrayBtn", [] { return std::make_unique<UIChouKaPanel>(); });
}

// Storage wins over what UserMgr held before: the current user is replaced by the stored record,
// or emptied when there is none, and in that case a starting hero is set up.
void UILobbyPanel::ShowHero() {
  const CsvCtr* tables = StartMgr::CsvCtr();
  UserMgr::CurrentUserData =
      LocalMgr::GetInstance().GetStringClass<UserData>(UserMgr::CurrentUserName);
  if (UserMgr::CurrentUserData) {
    UserData& user = *UserMgr::CurrentUserData;
    // The level reads these; they follow the table, so they are worked out again, not saved.
    if (const HeroData* row = tables ? tables->GetHeroData(user.ID) : nullptr) {
      HeroStats::Apply(*row, user);
    } else {
      engine::Log::Error("大厅：英雄表中没有英雄 " + std::to_string(user.ID));
    }
    if (HeroName) HeroName->SetText(user.Name);
    PlaceFigure(user.ID);
    return;
  }
  UserMgr::ChuShiHuaUser(StartHeroId);
  if (HeroName && UserMgr::CurrentUserData) HeroName->SetText(UserMgr::CurrentUserData->Name);
  // The figure comes from the table's third row, so a table with fewer rows shows none.
  if (tables && tables->HeroData.size() > 2) PlaceFigure(tables->HeroData[2].ID);
}

// Adds a figure without removing an earlier one, which is enough because ShowHero calls it at most
// once per entry. A hero without a figure is logged and the place stays empty.
void UILobbyPanel::PlaceFigure(int heroId) {
  if (!ImgHeroBg || !StartMgr::Inst) return;
  auto figure = StartMgr::FindTemplate(StartMgr::Inst->HeroAnimList, std::to_string(heroId));
  if (!figure) {
    engine::Log::Warning("大厅：没有英雄形象 " + std::to_string(heroId));
    return;
  }
  engine::Instantiate(*figure, ImgHeroBg->gameObject());
}

// Role data and squad list are stored under separate names and loaded separately. The starting
// roles depend on missing role data alone, and the squad is drawn only when its list exists and
// has members.
void UILobbyPanel::ShowLineUp() {
  LocalMgr& local = LocalMgr::GetInstance();
  UserMgr::CurrentUserRoleData = local.GetStringClass<UserRoleData>(UserMgr::CurrentUserRoleName);
  UserMgr::CurrentRoleList = local.GetStringClass<RoleList>(UserMgr::CurrentUserRoleIdList);
  if (!UserMgr::CurrentUserRoleData)
    for (int id : StartRoleIds) UserMgr::ChuShiHuaRole(id, 1);
  if (UserMgr::CurrentRoleList && !UserMgr::CurrentRoleList->CurrentRoleList.empty()) StratRole();
}

// Member i goes into child i of the holder, so positions are kept: in a squad of three whose
// second member is not in the table, slots 0 and 2 are filled and slot 1 stays empty.
void UILobbyPanel::StratRole() {
  const CsvCtr* tables = StartMgr::CsvCtr();
  if (!tables || !BangShouListBg || !Role || !StartMgr::Inst || !UserMgr::CurrentRoleList) return;
  engine::GameObject* slots = BangShouListBg->gameObject();
  const auto& squad = UserMgr::CurrentRoleList->CurrentRoleList;
  for (std::size_t i = 0; i < squad.size(); ++i) {
    const RoleData* row = tables->GetRoleData(squad[i].ID);
    if (!row) continue;  // a member the table no longer knows keeps its slot empty
    engine::GameObject* slot = slots->GetChild(static_cast<int>(i));
    if (!slot) {
      engine::Log::Warning("大厅：小队成员比栏位多，第" + std::to_string(i + 1) + "名没有栏位");
      // Slots are taken in order, so once one is missing the later members have none either.
      break;
    }
    TempPos = &slot->transform();
    engine::GameObject* item = engine::Instantiate(*Role, slot);
    // TempPos, TempRole, RoleHoad and RoleQualityBg are overwritten on each pass; after the loop
    // they describe the last member drawn.
    TempRole = item;
    item->transform().SetLocalPosition({0, 0, 0});
    // The name is the position in the squad, not the role's ID.
    item->SetName(std::to_string(i));
    RoleHoad =
        item->FindChild("Icon") ? item->FindChild("Icon")->GetComponent<engine::Image>() : nullptr;
    if (RoleHoad)
      RoleHoad->SetSprite(StartMgr::FindPicture(StartMgr::Inst->RoleImageList, row->ID));
    RoleQualityBg = item->GetComponent<engine::Image>();
    if (RoleQualityBg)
      RoleQualityBg->SetSprite(
          StartMgr::FindPicture(StartMgr::Inst->RoleQualityList, row->Quality));
    // The first child is taken by position and resized after the pictures are set, because the
    // native size comes from the picture the image holds at that moment.
    if (engine::GameObject* first = item->GetChild(0))
      if (auto* img = first->GetComponent<engine::Image>()) img->SetNativeSize();
  }
}

}  // namespace game
