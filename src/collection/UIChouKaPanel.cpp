// SPDX-License-Identifier: MIT
#include "collection/UIChouKaPanel.h"

#include <algorithm>

#include "collection/RoleCounting.h"
#include "collection/TenUI.h"
#include "collection/UIChoukaOdds.h"
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITipsPanel.h"
#include "frame/UITool.h"
#include "front/NoviceGuidance.h"
#include "front/UILobbyPanel.h"
#include "online/AdManager.h"
#include "online/NetworkMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Resources.h"
#include "platform/json/Json.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace game {
namespace {

// Shows the player's roles as a list of cards, sells single fragments and starts ten-draws.
// GetRoleData reads the saved records into RoleDataList and builds the cards in three groups:
// owned, fragments only, and never met. Selecting a card shows the matching view and binds the
// purchase and ten-draw buttons to it. A purchase saves the record, takes the money and refreshes
// the card, or rebuilds the list when the role has become owned. CurrentSelectRoleData points into
// RoleDataList, so each reload has to set it again. A ten-draw uses a free one if any is left,
// otherwise it waits for a rewarded video.
const engine::Color kCardGrey{0.6f, 0.6f, 0.6f, 1};
const engine::Color kCardWhite = engine::Color::White();

// IsHave is checked as well because RoleNum leaves out squad copies: a role whose copies are all
// in the squad can have RoleNum 0 and still be owned.
bool IsOwnedRecord(const UserRoleData& r) { return r.IsHave || r.RoleNum > 0; }

// Without a daily record this gives 0, which sends the ten-draw button to the video.
int PanelFreeDrawsLeft() { return UserMgr::dailyRefresh ? UserMgr::dailyRefresh->TenNum : 0; }

// Gives null when the card, the named child or the component is missing, so callers check only the
// final result.
template <class T>
T* CardChild(engine::GameObject* card, std::string_view name) {
  engine::GameObject* child = card ? card->FindChild(name) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

UIChouKaPanel::UIChouKaPanel() : BasePanel(std::make_unique<game::UIType>(path)) {}

// The ad listener captures this panel, so it must be removed before the panel goes away.
UIChouKaPanel::~UIChouKaPanel() { ActionCallBack::ActionAdCallBack.Remove(this); }

// Template, pictures and Content have to be in place before GetRoleData at the end, since MakeCard
// uses them all. Without the template or Content no card is built.
void UIChouKaPanel::OnEnter() {
  UIChouKa = UITool()->activePanel.get();
  Role = engine::Resources::LoadTemplate(RolePath);
  ImgHasBangShouBg = UITool()->GetOrAddComponentInChildren<engine::ScrollRect>("ImgHasBangShouBg");
  MoneyNumber = UITool()->GetOrAddComponentInChildren<engine::Text>("MoneyNumber");
  ShowMoney();
  Ten_true = engine::Sprite::Load("UITexture/UiPanel/ChouKa/Ten_true");
  Ten_false = engine::Sprite::Load("UITexture/UiPanel/ChouKa/Ten_false");
  RoleTextNot = engine::Sprite::Load("UITexture/UiPanel/ChouKa/TextNotHave");
  RoleTextHave = engine::Sprite::Load("UITexture/UiPanel/ChouKa/TextHave");
  CustomColor = engine::Material::Load("UITexture/UiPanel/ChouKa/CustomColor");
  List = UITool()->FindChildObject("List");
  Content = UITool()->FindChildObject("Content");
  ImgHeroBgNo = UITool()->FindChildObject("ImgHeroBgNo");
  ImgHeroBgYesAndNo = UITool()->FindChildObject("ImgHeroBgYesAndNo");
  ImgHeroBgHaveHore = UITool()->FindChildObject("ImgHeroBgHaveHore");
  // All three detail views start hidden; selecting a role decides which one is shown.
  for (auto* view : {ImgHeroBgNo.get(), ImgHeroBgYesAndNo.get(), ImgHeroBgHaveHore.get()})
    if (view) view->SetActive(false);

  // The button handlers capture the manager instead of the panel, because Confirm pops this panel
  // before it pushes the lobby.
  game::PanelMgr* mgr = PanelMgr();
  if (auto* confirm = UITool()->GetOrAddComponentInChildren<engine::Button>("Confirm"))
    confirm->onClick.Add(this, [mgr] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      mgr->Pop();
      mgr->Push(std::make_unique<UILobbyPanel>());
    });
  if (auto* odds = UITool()->GetOrAddComponentInChildren<engine::Button>("OddsBtn"))
    odds->onClick.Add(this, [mgr] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      mgr->Push(std::make_unique<UIChoukaOdds>());
    });

  // During the tour the role list holds still, so the cards stay under the tour's hole; the
  // tour's drag step lets it scroll again.
  if (engine::GameObject* screen = UIChouKa.get())
    UITool::AddTriggersListener(screen, engine::EventTriggerType::PointerEnter,
                                [this](engine::PointerEventData&) {
                                  if (NoviceGuidance::Inst && ImgHasBangShouBg)
                                    ImgHasBangShouBg->SetEnabled(false);
                                });

  if (UserMgr::dailyRefresh) engine::Log::Info(engine::ToJsonText(*UserMgr::dailyRefresh));
  // The squad as saved: panels and the level read it from the store.
  UserMgr::CurrentRoleList =
      LocalMgr::GetInstance().GetStringClass<RoleList>(UserMgr::CurrentUserRoleIdList);
  // Loaded here so that the first record's ID can be passed on; GetRoleData then reloads the list
  // itself. With no records, 0 is passed.
  ResctLocalData();
  GetRoleData(RoleDataList.empty() ? 0 : RoleDataList.front().ID);
}

// Clearing the list invalidates every pointer and reference into it, so callers must look records
// up again afterwards. Roles without a saved key, or whose record cannot be read, are left out,
// and GetRoleData then treats them as never met.
void UIChouKaPanel::ResctLocalData() {
  RoleDataList.clear();
  for (const game::RoleData& role : StartMgr::csvCtr->RoleData) {
    std::string key = std::to_string(role.ID);
    if (!engine::Prefs::HasKey(key)) continue;
    if (auto record = LocalMgr::GetInstance().GetStringClass<UserRoleData>(key))
      RoleDataList.push_back(std::move(*record));
  }
  // Highest quality first; within a quality the role table's order.
  std::stable_sort(
      RoleDataList.begin(), RoleDataList.end(),
      [](const UserRoleData& a, const UserRoleData& b) { return a.Quality > b.Quality; });
  // Points the selection at the reloaded record by its ID, or at null when that role has no
  // record.
  CurrentSelectRoleData = RecordOf(selectedId_);
}

// The pointer is good only until the next ResctLocalData. Null means the role has no saved record.
UserRoleData* UIChouKaPanel::RecordOf(int roleId) {
  for (UserRoleData& r : RoleDataList)
    if (r.ID == roleId) return &r;
  return nullptr;
}

engine::GameObject* UIChouKaPanel::CardOf(int roleId) const {
  auto it = cards_.find(roleId);
  return it == cards_.end() ? nullptr : it->second.get();
}

// Counts squad copies too, unlike RoleNum: 6 in the record and 2 in the squad make 8, which is
// full.
bool UIChouKaPanel::IsFull(const UserRoleData& record) {
  return RoleCounting::Copies(record) >= RoleCounting::MaxCopies;
}

// Besides returning the card, this leaves TxtSuiPianNumber, TxtHeroNumber, RoleNumBg and RoleBtn
// pointing at its parts. GetRoleData fills them in right after the call, because the next MakeCard
// points them at another card. Any of them may be null.
engine::GameObject* UIChouKaPanel::MakeCard(int roleId, bool grey) {
  engine::GameObject* content = Content.get();
  if (!Role || !content) return nullptr;
  engine::GameObject* card = engine::Instantiate(*Role, content);
  card->SetName(std::to_string(roleId));
  cards_[roleId] = card;
  TempRole = card;
  const game::RoleData* row = StartMgr::csvCtr->GetRoleData(roleId);
  RoleQualityImg = card->GetComponent<engine::Image>();
  RoleHead = CardChild<engine::Image>(card, "Icon");
  if (StartMgr* mgr = StartMgr::Inst) {
    if (RoleHead) {
      RoleHead->SetSprite(StartMgr::FindPicture(mgr->RoleImageList, roleId));
      if (RoleHead->sprite()) RoleHead->SetNativeSize();
    }
    if (RoleQualityImg && row)
      RoleQualityImg->SetSprite(StartMgr::FindPicture(mgr->RoleQualityList, row->Quality));
  }
  for (engine::Image* img : {RoleQualityImg.get(), RoleHead.get()}) {
    if (!img) continue;
    // An empty Material takes the place of the grey one for owned roles, so both cases set the
    // look in full.
    img->SetMaterial(grey ? CustomColor : engine::Material{});
    img->SetColor(grey ? kCardGrey : kCardWhite);
  }
  TxtSuiPianNumber = CardChild<engine::Text>(card, "TxtSuiPianNumber");
  TxtHeroNumber = CardChild<engine::Text>(card, "TxtHeroNumber");
  RoleNumBg = CardChild<engine::Image>(card, "RoleNumBg");
  RoleBtn = card->GetComponent<engine::Toggle>();
  if (RoleBtn) {
    // Switched off silently, and before joining the group, so that building a card never counts as
    // a selection. The shared group then makes the cards act as alternatives.
    RoleBtn->SetIsOnWithoutNotify(false);
    RoleBtn->SetGroup(content->GetComponent<engine::ToggleGroup>());
    RoleBtn->onValueChanged.Clear();
  }
  return card;
}

// Builds new cards but does not remove old ones; RestList does that before calling it again.
// Currentid is selected only if it is an owned role. The toggle handlers capture role IDs, not
// records, because records move whenever the list is reloaded.
void UIChouKaPanel::GetRoleData(int Currentid) {
  ResctLocalData();
  cards_.clear();
  // Owned roles first, in list order.
  for (const UserRoleData& record : RoleDataList) {
    if (!IsOwnedRecord(record)) continue;
    const int id = record.ID;
    engine::GameObject* card = MakeCard(id, false);
    if (!card) continue;
    if (RoleNumBg) RoleNumBg->gameObject()->SetActive(true);
    if (TxtHeroNumber) {
      TxtHeroNumber->gameObject()->SetActive(true);
      TxtHeroNumber->SetText("X" + std::to_string(record.RoleNum));
    }
    if (TxtSuiPianNumber) {
      TxtSuiPianNumber->SetText(std::to_string(record.Debris) + "/50");
      TxtSuiPianNumber->gameObject()->SetActive(!IsFull(record));
    }
    if (RoleBtn)
      RoleBtn->onValueChanged.Add(this, [this, id](bool on) {
        if (on) OnOwnedSelected(id);
      });
    AddListCardDragHandlers(card, id);
    if (id != Currentid) continue;
    selectedId_ = id;
    CurrentSelectRoleData = RecordOf(id);
    // Set without notifying, because the lines below do the work of OnOwnedSelected themselves; a
    // notification would do it twice.
    if (RoleBtn) RoleBtn->SetIsOnWithoutNotify(true);
    // Judged by every copy held, squad included, as a touch judges it: a role that is full
    // offers no purchase that would make a ninth copy.
    if (!IsFull(record)) {
      NotMaxRoleFunc();
      RefreshCardCopies(id);
      if (CurrentSelectRoleData) SelectRole(*CurrentSelectRoleData);
      BindPurchase(&UIChouKaPanel::OwnedPurchase, id);
    } else {
      HaveRoleFunc(id);
    }
    BindTenButton();
  }
  // Then the roles with fragments only.
  for (const UserRoleData& record : RoleDataList) {
    if (IsOwnedRecord(record)) continue;
    const int id = record.ID;
    if (!MakeCard(id, true)) continue;
    if (RoleNumBg) RoleNumBg->gameObject()->SetActive(false);
    if (TxtHeroNumber) TxtHeroNumber->gameObject()->SetActive(false);
    if (TxtSuiPianNumber) {
      TxtSuiPianNumber->gameObject()->SetActive(true);
      TxtSuiPianNumber->SetColor(kCardWhite);
      TxtSuiPianNumber->SetText(std::to_string(record.Debris) + "/50");
    }
    if (RoleBtn)
      RoleBtn->onValueChanged.Add(this, [this, id](bool on) {
        if (on) OnDebrisSelected(id);
      });
  }
  // Then every role never met, in the role table's order.
  for (const game::RoleData& row : StartMgr::csvCtr->RoleData) {
    // Both earlier groups come from RoleDataList, so a role without a record there has not been
    // given a card yet.
    if (RecordOf(row.ID)) continue;
    const int id = row.ID;
    if (!MakeCard(id, true)) continue;
    if (RoleNumBg) RoleNumBg->gameObject()->SetActive(false);
    if (TxtHeroNumber) TxtHeroNumber->gameObject()->SetActive(false);
    if (TxtSuiPianNumber) {
      TxtSuiPianNumber->gameObject()->SetActive(true);
      TxtSuiPianNumber->SetColor(kCardWhite);
      TxtSuiPianNumber->SetText("0/50");
    }
    if (RoleBtn)
      RoleBtn->onValueChanged.Add(this, [this, id](bool on) {
        if (on) OnNotMetSelected(id);
      });
  }
  BuildSquadCards();
}

// Used when a purchase moves a role to another group. The old cards are hidden first so they
// cannot show beside the new ones. The index counts upwards, so Destroy must leave the children
// attached until the loop is over.
void UIChouKaPanel::RestList(int roleId) {
  if (engine::GameObject* content = Content.get())
    for (int i = 0; i < content->childCount(); ++i) {
      content->GetChild(i)->SetActive(false);
      engine::Destroy(content->GetChild(i));
    }
  // The squad cards are cleared too, since GetRoleData builds them again at its end.
  ClearSquadCards();
  GetRoleData(roleId);
}

void UIChouKaPanel::OnOwnedSelected(int roleId) {
  selectedId_ = roleId;
  CurrentSelectRoleData = RecordOf(roleId);
  if (!CurrentSelectRoleData) return;
  tempid = RoleCounting::SquadCopies(roleId);
  // The same test as IsFull, written with the squad count in tempid: 5 + 2 = 7 still offers a
  // purchase, 6 + 2 = 8 shows the full role instead.
  if (CurrentSelectRoleData->RoleNum + tempid > RoleCounting::MaxCopies - 1) {
    HaveRoleFunc(roleId);
  } else {
    NotMaxRoleFunc();
    RefreshCardCopies(roleId);
    SelectRole(*CurrentSelectRoleData);
    BindPurchase(&UIChouKaPanel::OwnedPurchase, roleId);
  }
  tempid = 0;
  BindTenButton();
}

// The view is shown first and the buttons are bound after it, as in the other selection handlers.
void UIChouKaPanel::OnDebrisSelected(int roleId) {
  selectedId_ = roleId;
  CurrentSelectRoleData = RecordOf(roleId);
  if (!CurrentSelectRoleData) return;
  HaveDebris(roleId);
  SelectRole(*CurrentSelectRoleData);
  RefreshCardDebris(roleId);
  BindPurchase(&UIChouKaPanel::DebrisPurchase, roleId);
  BindTenButton();
}

// There is no record to select yet. BuyPurchase creates one with the first fragment and sets
// CurrentSelectRoleData then.
void UIChouKaPanel::OnNotMetSelected(int roleId) {
  selectedId_ = roleId;
  NotRoleFunc(roleId);
  BindPurchase(&UIChouKaPanel::NotMetPurchase, roleId);
  BindTenButton();
}

// The old handler is cleared first because this runs on each selection; otherwise one click would
// start as many ten-draws as there had been selections.
void UIChouKaPanel::BindTenButton() {
  if (!Ten) return;
  Ten->onClick.Clear();
  Ten->onClick.Add(this, [this] { OnTenClicked(); });
}

// The member pointer lets one binding serve owned, fragments-only and never-met roles. Clearing
// first keeps a click from also buying for the role selected before.
void UIChouKaPanel::BindPurchase(void (UIChouKaPanel::*handler)(int), int roleId) {
  if (!Purchase) return;
  Purchase->onClick.Clear();
  Purchase->onClick.Add(this, [this, handler, roleId] {
    MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
    (this->*handler)(roleId);
  });
}

// Buys one fragment. True means it was saved and paid for; false means nothing was charged,
// because the role is not in the table, the money is short or no record could be made.
bool UIChouKaPanel::BuyPurchase(int roleid) {
  engine::Log::Info("购买碎片");
  CurrentSelectRoleData = RecordOf(roleid);
  const game::RoleData* row = StartMgr::csvCtr->GetRoleData(roleid);
  if (!row) return false;
  // Compares with the amount last read by ShowMoney. Having exactly the price is enough: 100 buys
  // a fragment costing 100 and leaves 0.
  if (MoneyNum < row->DebrisPrice) {
    engine::Log::Info("你的钞票不够了");
    PanelMgr()->Push(std::make_unique<UITipsPanel>("你的钞票不够了"));
    return false;
  }
  if (!CurrentSelectRoleData) {
    // The first fragment of a never-met role needs a record to go into. It is created with no
    // copies, loaded, and looked up again because the reload renewed the list.
    UserMgr::ChuShiHuaRole(roleid, 0);
    ResctLocalData();
    CurrentSelectRoleData = RecordOf(roleid);
    if (!CurrentSelectRoleData) return false;
  }
  RoleCounting::AddDebris(*CurrentSelectRoleData, 1);
  // The fragment is saved before the money is taken: a crash between the two never leaves
  // the player without both.
  LocalMgr::GetInstance().SetStringClass(std::to_string(roleid), *CurrentSelectRoleData);
  LocalMgr::GetInstance().SetGameMoney(-row->DebrisPrice);
  // Reads the balance again, so the check for the next purchase uses what is really left.
  ShowMoney();
  if (DebrisNum) DebrisNum->SetText(std::to_string(CurrentSelectRoleData->Debris) + "/50");
  return true;
}

void UIChouKaPanel::OwnedPurchase(int roleId) {
  if (!BuyPurchase(roleId) || !CurrentSelectRoleData) return;
  RefreshCardCopies(roleId);
  RefreshCardDebris(roleId);
  SelectRole(*CurrentSelectRoleData);
  // The fragment just bought may have completed the eighth copy. The view then changes to the full
  // role, and the ten-draw button is bound again for it.
  if (IsFull(*CurrentSelectRoleData)) {
    HaveRoleFunc(roleId);
    BindTenButton();
    // A full role takes no more fragments: its card's counter goes.
    if (engine::GameObject* card = CardOf(roleId))
      if (auto* counter = CardChild<engine::Text>(card, "TxtSuiPianNumber"))
        counter->gameObject()->SetActive(false);
  }
}

void UIChouKaPanel::DebrisPurchase(int roleId) {
  if (!BuyPurchase(roleId) || !CurrentSelectRoleData) return;
  RefreshCardDebris(roleId);
  HaveDebris(roleId);
  // A first whole copy makes the role owned, so the list is rebuilt to move its card from the grey
  // group to the owned ones and select it there.
  if (CurrentSelectRoleData->RoleNum > 0) {
    if (engine::GameObject* card = CardOf(roleId))
      if (auto* counter = CardChild<engine::Text>(card, "TxtSuiPianNumber"))
        counter->gameObject()->SetActive(false);
    RestList(roleId);
  }
  // Checked again because RestList reloads the records and with them the selection pointer.
  if (CurrentSelectRoleData) SelectRole(*CurrentSelectRoleData);
}

void UIChouKaPanel::NotMetPurchase(int roleId) {
  // A refused purchase changes nothing; one that succeeds shows at once, even when it spent
  // the last of the money.
  if (!BuyPurchase(roleId) || !CurrentSelectRoleData) return;
  if (TextRole) TextRole->SetSprite(RoleTextHave);
  RefreshCardDebris(roleId);
  // Until the fragments make a whole copy the role is still not owned, so the card stays where it
  // is and only its counter changes.
  if (CurrentSelectRoleData->RoleNum > 0) {
    if (engine::GameObject* card = CardOf(roleId))
      if (auto* counter = CardChild<engine::Text>(card, "TxtSuiPianNumber"))
        counter->gameObject()->SetActive(false);
    RestList(roleId);
  }
}

// Shows RoleNum alone, so copies placed in the squad are not part of the number on the card.
void UIChouKaPanel::RefreshCardCopies(int roleId) {
  const UserRoleData* record = RecordOf(roleId);
  engine::GameObject* card = CardOf(roleId);
  if (!record || !card) return;
  TxtHeroNumber = CardChild<engine::Text>(card, "TxtHeroNumber");
  if (TxtHeroNumber) TxtHeroNumber->SetText("X" + std::to_string(record->RoleNum));
}

void UIChouKaPanel::RefreshCardDebris(int roleId) {
  const UserRoleData* record = RecordOf(roleId);
  engine::GameObject* card = CardOf(roleId);
  if (!record || !card) return;
  TxtSuiPianNumber = CardChild<engine::Text>(card, "TxtSuiPianNumber");
  if (TxtSuiPianNumber) TxtSuiPianNumber->SetText(std::to_string(record->Debris) + "/50");
}

// Keeps MoneyNum and the label in step; BuyPurchase decides by MoneyNum, so call this after each
// change of the balance.
void UIChouKaPanel::ShowMoney() {
  MoneyNum = LocalMgr::GetInstance().GetGameMoney();
  if (MoneyNumber) MoneyNumber->SetText(std::to_string(MoneyNum));
}

void UIChouKaPanel::OnTenClicked() {
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  if (waitingForVideo_) return;  // one video at a time pays one ten-draw
  if (PanelFreeDrawsLeft() > 0) {
    TenFunc();
    return;
  }
  // Set before the video is requested, because OnAdCallBack ignores an answer that arrives while
  // the flag is off, and the branch without an ad manager answers at once.
  waitingForVideo_ = true;
  ActionCallBack::ActionAdCallBack.Add(
      this, [this](bool isReward, int errorCode) { OnAdCallBack(isReward, errorCode); });
  if (game::NetworkMgr* net = StartMgr::NetworkMgr()) net->OnAdStatistics(2);
  if (AdManager::Inst) {
    AdManager::Inst->ShowRewardVideo();
  } else {
    engine::Log::Error("UIChouKaPanel：广告管理器不存在");
    // Goes through the usual failure path, which clears the flag and shows a tip, so the button
    // can be used again.
    OnAdCallBack(false, TenUI::kNoVideoCode);
  }
}

void UIChouKaPanel::TenFunc() {
  if (std::string problem = TenUI::DrawDataProblem(); !problem.empty()) {
    // Checked before the free ten-draw is spent, so a broken table costs the player nothing.
    engine::Log::Error("十连抽无法进行：" + problem);
    PanelMgr()->Push(std::make_unique<UITipsPanel>("抽卡配置有误：" + problem));
    return;
  }
  // Uses up one of today's free ten-draws. A ten-draw paid by a video skips this step and leaves
  // the free count alone.
  UserMgr::SetTenNum();
  // The manager is fetched before Pop, and no member is used after it, because the panel may no
  // longer exist by then.
  game::PanelMgr* mgr = PanelMgr();
  mgr->Pop();
  mgr->Push(std::make_unique<TenUI>());
}

void UIChouKaPanel::OnAdCallBack(bool isReward, int errorCode) {
  engine::Log::Info(std::string("isReward:") + (isReward ? "true" : "false"));
  ActionCallBack::ActionAdCallBack.Remove(this);
  if (!waitingForVideo_) return;  // a stray second answer pays nothing
  if (isReward) {
    // The posted job can run after this panel is gone. The weak pointer lets it notice that and
    // stop before it compares panels or pops one.
    std::weak_ptr<char> alive = alive_;
    game::PanelMgr* mgr = PanelMgr();
    BasePanel* self = this;
    // In this branch waitingForVideo_ stays set, so a click made before the job runs cannot ask
    // for a second video.
    engine::MainThread::Post([alive, mgr, self] {
      if (alive.expired()) return;
      // Anything opened over the draw panel meanwhile goes with it.
      while (mgr->Top() && mgr->Top() != self) mgr->Pop();
      mgr->Pop();
      mgr->Push(std::make_unique<TenUI>());
    });
  } else {
    // Cleared on failure so that the player can ask for another video; the tip opens over this
    // panel, which stays in place.
    waitingForVideo_ = false;
    PanelMgr()->Push(std::make_unique<UITipsPanel>(UserMgr::ErrorCodeToString(errorCode)));
    engine::Log::Info("激励广告奖励失败，错误码：" + std::to_string(errorCode) + " UIChouKaPanel");
  }
}

}  // namespace game
