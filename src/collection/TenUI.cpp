// SPDX-License-Identifier: MIT
#include "collection/TenUI.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "collection/ChoukaOdds.h"
#include "collection/UIChouKaPanel.h"
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/GameEnums.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITipsPanel.h"
#include "frame/UITool.h"
#include "front/NoviceGuidance.h"
#include "online/AdManager.h"
#include "online/NetworkMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// Runs the ten-draw panel from payment to reveal. Entry groups the roles by quality, loads the
// player's stored records, sums the weights into the range to draw from, and starts one ten-draw
// at once if the table allows it. A ten-draw is a routine hosted by StartMgr: it deals all the
// cards, shifts the pity weights, shows the cards one after another and then brings the buttons
// back. Further draws cost a free daily turn or a watched video. The rows returned here are the
// shared table itself, so weight changes outlast the panel.
std::vector<ChoukaData>& DrawRows() { return StartMgr::csvCtr->choukaData; }

// Counts as 0 while no daily record is loaded, which sends a click on GoOnBtn to the video path.
int TenFreeDrawsLeft() { return UserMgr::dailyRefresh ? UserMgr::dailyRefresh->TenNum : 0; }

}  // namespace

TenUI::TenUI() : BasePanel(std::make_unique<game::UIType>(path)) {}

// The routines run on the StartMgr host and use this panel's members, so they are stopped here, as
// is the ad callback that captured `this`. The host is looked up again because it may already be
// gone.
TenUI::~TenUI() {
  ActionCallBack::ActionAdCallBack.Remove(this);
  if (StartMgr* host = host_.get())
    for (const auto& handle : routines_) host->StopCoroutine(handle);
}

void TenUI::OnEnter() {
  host_ = StartMgr::Inst;
  InstRoleQualisyList();
  ResctLocalData();
  GerRandomMaxNumber();
  engine::Log::Info("总权重值为:" + std::to_string(RandomMaxNumber));

  RoleNum = engine::Resources::LoadTemplate(RoleNumPath);
  RoleDebris = engine::Resources::LoadTemplate(RoleDebPath);
  Money = engine::Resources::LoadTemplate(MoneyPath);
  List = UITool()->FindChildObject("List");
  ChoukaNum = UITool()->GetOrAddComponentInChildren<engine::Text>("ChoukaNum");
  OkBtn = UITool()->GetOrAddComponentInChildren<engine::Button>("OkBtn");
  GoOnBtn = UITool()->GetOrAddComponentInChildren<engine::Button>("GoOnBtn");
  ten_true = engine::Sprite::Load("UITexture/UiPanel/TenUI/tbn-Agint_true");
  ten_false = engine::Sprite::Load("UITexture/UiPanel/TenUI/tbn-Agint_false");
  RefreshPanel();
  if (GoOnBtn)
    GoOnBtn->onClick.Add(this, [this] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      if (waitingForVideo_) return;  // a paid ten-draw is on its way
      if (TenFreeDrawsLeft() > 0) {
        StartTenDraw();
        UserMgr::SetTenNum();
        RefreshPanel();
      } else {
        AskForVideo();
      }
    });

  if (std::string problem = DrawDataProblem(); !problem.empty()) {
    // Nothing is dealt from a table that cannot be drawn from; the way back stays open.
    engine::Log::Error("十连抽无法进行：" + problem);
    PanelMgr()->Push(std::make_unique<UITipsPanel>("抽卡配置有误：" + problem));
    ShowControls(false);
    if (OkBtn) OkBtn->gameObject()->SetActive(true);
  } else {
    StartTenDraw();
  }

  if (OkBtn) {
    game::PanelMgr* mgr = PanelMgr();
    // The push after Pop goes through the captured manager, not through this panel, which Pop
    // takes off the stack.
    OkBtn->onClick.Add(this, [mgr] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      mgr->Pop();
      mgr->Push(std::make_unique<UIChouKaPanel>());
    });
  }
}

// Copies the role table into one pool per quality; roles outside 1 to 4 land in no pool. The lists
// are cleared first, so a second call doesn't double them.
void TenUI::InstRoleQualisyList() {
  RoleQualityOne.clear();
  RoleQualityTwo.clear();
  RoleQualityThree.clear();
  RoleQualityFour.clear();
  for (const game::RoleData& role : StartMgr::csvCtr->RoleData) {
    switch (role.Quality) {
      case 1:
        RoleQualityOne.push_back(role);
        break;
      case 2:
        RoleQualityTwo.push_back(role);
        break;
      case 3:
        RoleQualityThree.push_back(role);
        break;
      case 4:
        RoleQualityFour.push_back(role);
        break;
      default:
        break;
    }
  }
}

const std::vector<game::RoleData>* TenUI::PoolOf(int quality) const {
  switch (quality) {
    case 1:
      return &RoleQualityOne;
    case 2:
      return &RoleQualityTwo;
    case 3:
      return &RoleQualityThree;
    case 4:
      return &RoleQualityFour;
    default:
      return nullptr;
  }
}

// Loads a working copy of each role record the store holds under the role's ID; roles without one
// get no entry.
void TenUI::ResctLocalData() {
  CurrentRoleDataList.clear();
  for (const game::RoleData& role : StartMgr::csvCtr->RoleData) {
    std::string key = std::to_string(role.ID);
    if (!engine::Prefs::HasKey(key)) continue;
    if (auto record = LocalMgr::GetInstance().GetStringClass<UserRoleData>(key))
      CurrentRoleDataList.push_back(std::move(*record));
  }
}

// The pointer leads into CurrentRoleDataList, so it holds only until that list grows or is
// reloaded; nullptr when the role has no working record.
UserRoleData* TenUI::FindWorking(int roleId) {
  for (UserRoleData& r : CurrentRoleDataList)
    if (r.ID == roleId) return &r;
  return nullptr;
}

// Adds to the value already held, so a second call would count the weights twice. PityUpdate
// changes weights later without touching this total; RowFor absorbs the difference. The sum is
// made in 64 bits and capped at INT_MAX.
void TenUI::GerRandomMaxNumber() {
  RandomMaxNumber = static_cast<int>(std::min<std::int64_t>(
      std::int64_t{RandomMaxNumber} + ChoukaOdds::Total(DrawRows()), INT_MAX));
}

// With weights 10, 20 and 70 the total is 100: r = 10 still picks row 0, since its running sum 10
// reaches r, and r = 11 picks row 1.
int TenUI::GetIndex() {
  int r = engine::Random::Range(0, RandomMaxNumber);
  return ChoukaOdds::RowFor(DrawRows(), r);
}

std::string TenUI::DrawDataProblem() {
  if (!StartMgr::csvCtr) return "配置表未加载";
  const auto& rows = StartMgr::csvCtr->choukaData;
  // Two rows are the minimum because the draw addresses rows 0 and 1 directly for the pity weights
  // and the log.
  if (rows.size() < 2)
    return "ChoukaData 至少要有两行（金色与紫色），现有 " + std::to_string(rows.size()) + " 行";
  if (ChoukaOdds::Total(rows) <= 0) return "ChoukaData 的权重之和不是正数";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int q = rows[i].Quality;
    if (q < 1 || q > 4) continue;  // such a row deals an empty card, as it always has
    bool any = std::any_of(StartMgr::csvCtr->RoleData.begin(), StartMgr::csvCtr->RoleData.end(),
                           [q](const game::RoleData& r) { return r.Quality == q; });
    if (!any)
      return "ChoukaData 第 " + std::to_string(i + 2) + " 行的品质 " + std::to_string(q) +
             " 在 RoleData 中没有角色";
  }
  return "";
}

void TenUI::StartTenDraw() { StartHosted(ResctList()); }

// Drops the handles of finished routines before adding the new one, so the list doesn't grow with
// each draw and the destructor still finds those running. Without a host the routine is never
// started.
void TenUI::StartHosted(engine::Routine routine) {
  StartMgr* host = host_.get();
  if (!host) return;
  std::erase_if(routines_, [](const engine::RoutineHandle& h) { return !h.running(); });
  routines_.push_back(host->StartCoroutine(std::move(routine)));
}

// Counts this ten-draw before it is dealt. With no stored counter it is set up with 0 instead of
// being raised, and that 0 is how ResctList recognises the first ten-draw. The count stops at
// MaxChoukaNum.
void TenUI::ChouKaNumAdd() {
  Choukanum = LocalMgr::GetInstance().GetStringClass<ChouKaNum>(UserMgr::CurrentUserChoukaNum);
  if (!Choukanum) {
    UserMgr::ChuShiHuaChoukaNum(0);
  } else {
    if (Choukanum->ChoukaNum < ChouKaNum::MaxChoukaNum) Choukanum->ChoukaNum += 1;
    LocalMgr::GetInstance().SetStringClass(UserMgr::CurrentUserChoukaNum, *Choukanum);
  }
}

void TenUI::ShowControls(bool on) {
  if (GoOnBtn) GoOnBtn->gameObject()->SetActive(on);
  if (ChoukaNum) ChoukaNum->gameObject()->SetActive(on);
  if (OkBtn) OkBtn->gameObject()->SetActive(on);
}

// nullptr when the list is gone or has fewer slots than `pos` asks for.
engine::GameObject* TenUI::Slot(int pos) const {
  engine::GameObject* list = List.get();
  return list && pos < list->childCount() ? list->GetChild(pos) : nullptr;
}

void TenUI::ClearSlots() {
  engine::GameObject* list = List.get();
  if (!list) return;
  for (int i = 0; i < list->childCount(); ++i) {
    engine::GameObject* slot = list->GetChild(i);
    for (int c = 0; c < slot->childCount(); ++c) {
      engine::GameObject* card = slot->GetChild(c);
      if (card->destroyQueued()) continue;  // the card of a conversion that has just ended
      // Hidden at once, without waiting for the queued destruction. The loop then stops, so at
      // most one card per slot is removed.
      card->SetActive(false);
      engine::Destroy(card);
      break;
    }
  }
}

engine::Routine TenUI::ResctList() {
  ChouKaNumAdd();
  ShowControls(false);
  ClearSlots();
  Choukanum = LocalMgr::GetInstance().GetStringClass<ChouKaNum>(UserMgr::CurrentUserChoukaNum);
  const bool firstTenDraw = !Choukanum || Choukanum->ChoukaNum < 1;
  // Holds the row indices drawn in this ten-draw, for PityUpdate to search. The first ten-draw
  // neither fills it nor changes the pity weights.
  if (!firstTenDraw) weightAdd.clear();

  // Every card is chosen, awarded and saved now, before the first one is shown: a player who
  // quits during the reveal keeps all ten.
  auto& rows = DrawRows();
  Dealt.assign(CardsPerDraw, DealtCard{});
  if (firstTenDraw) {
    for (int pos = 0; pos < CardsPerDraw - 1; ++pos) {
      int index = GetIndex();
      InstFunc(index, rows[static_cast<std::size_t>(index)], pos);
    }
    InstFunc(0, rows[0], CardsPerDraw - 1);  // the first ten-draw always ends on the gold row
  } else {
    for (int pos = 0; pos < CardsPerDraw; ++pos) {
      int index = GetIndex();
      InstFunc(index, rows[static_cast<std::size_t>(index)], pos);
      weightAdd.push_back(std::to_string(index));
    }
    // Runs after the last card is chosen, so all cards of one ten-draw use the same weights and a
    // change counts from the next one.
    PityUpdate(0, GoldResetWeight, "抽到金了", "没抽到金");
    PityUpdate(1, PurpleResetWeight, "抽到紫了", "没抽到紫");
  }
  engine::Log::Info("本次到的总钱数" + std::to_string(Testint));
  Testint = 0;
  engine::Log::Info(std::to_string(rows[0].Weight) + "金色权重值");
  engine::Log::Info(std::to_string(rows[1].Weight) + "紫色权重值");

  // One pause comes before each card, the first included, and none after the last; ButtonFunc adds
  // its own delay.
  co_await engine::WaitForSeconds{DealInterval};
  for (int pos = 0; pos < CardsPerDraw; ++pos) {
    ShowCard(Dealt[static_cast<std::size_t>(pos)], pos);
    if (pos < CardsPerDraw - 1) co_await engine::WaitForSeconds{DealInterval};
  }
  StartHosted(ButtonFunc());
}

// The slot is reset and given row, kind and quality before the award function runs. A kind that is
// neither Role nor RoleDebris awards nothing and keeps just these three values.
void TenUI::InstFunc(int rowIndex, const ChoukaData& data, int pos) {
  DealtCard& card = Dealt[static_cast<std::size_t>(pos)];
  card = DealtCard{};
  card.row = rowIndex;
  card.kind = data.ChoukaType;
  card.quality = data.Quality;
  if (data.ChoukaType == static_cast<int>(ChoukaType::Role))
    RoleFunc(data, pos);
  else if (data.ChoukaType == static_cast<int>(ChoukaType::RoleDebris))
    InstDebrisFunc(data, pos);
}

// Sets the row's weight for the next ten-draw, by whether any card came from it. The stored
// record, keyed by the row's quality, runs one step ahead: its AddWeight is the weight to use
// after the next miss.
void TenUI::PityUpdate(int row, int fixedWeight, const char* pickedLine, const char* missedLine) {
  ChoukaData& r = DrawRows()[static_cast<std::size_t>(row)];
  const std::string key = std::to_string(r.Quality);
  bool picked =
      std::find(weightAdd.begin(), weightAdd.end(), std::to_string(row)) != weightAdd.end();
  if (picked) {
    r.Weight = fixedWeight;
    UserMgr::ChuShiHuaChouka(r, fixedWeight + r.WeightAdd);
    engine::Log::Info(pickedLine);
    return;
  }
  // With AddWeight stored as 15 and WeightAdd 5, a miss makes the weight 15 and stores 20. Without
  // a record the weight in the table is raised directly.
  if ((CurrentChouData = LocalMgr::GetInstance().GetStringClass<UserChouData>(key))) {
    r.Weight = CurrentChouData->AddWeight;
    CurrentChouData->AddWeight = r.WeightAdd + r.Weight;
    LocalMgr::GetInstance().SetStringClass(key, *CurrentChouData);
  } else {
    r.Weight += r.WeightAdd;
    UserMgr::ChuShiHuaChouka(r, r.WeightAdd + r.Weight);
  }
  engine::Log::Info(missedLine);
}

engine::Routine TenUI::ButtonFunc() {
  co_await engine::WaitForSeconds{RevealDelay};
  ShowControls(true);
  // The controls were switched off during the draw, so their tweens are restarted to play again; a
  // missing control or one without a tween is skipped.
  for (engine::Component* control :
       {static_cast<engine::Component*>(GoOnBtn), static_cast<engine::Component*>(OkBtn),
        static_cast<engine::Component*>(ChoukaNum)})
    if (control)
      if (auto* anim = control->gameObject()->GetComponent<engine::TweenAnimation>())
        anim->DORestart();
  if (NoviceGuidance* guide = NoviceGuidance::Inst) guide->TenUIShow();
}

void TenUI::RefreshPanel() {
  int left = TenFreeDrawsLeft();
  if (ChoukaNum) ChoukaNum->SetText("今日免费次数：" + std::to_string(left));
  if (GoOnBtn)
    if (auto* img = GoOnBtn->gameObject()->GetComponent<engine::Image>())
      img->SetSprite(left <= 0 ? ten_true : ten_false);
}

void TenUI::AskForVideo() {
  if (waitingForVideo_) return;  // one video at a time pays one ten-draw
  // Set before anything can answer: without an AdManager the failure is delivered inside this
  // call, and AdActionCallBack ignores answers while the flag is off.
  waitingForVideo_ = true;
  ActionCallBack::ActionAdCallBack.Add(
      this, [this](bool isReward, int errorCode) { AdActionCallBack(isReward, errorCode); });
  if (game::NetworkMgr* net = StartMgr::NetworkMgr()) net->OnAdStatistics(2);
  if (AdManager::Inst) {
    AdManager::Inst->ShowRewardVideo();
  } else {
    engine::Log::Error("TenUI：广告管理器不存在");
    AdActionCallBack(false, kNoVideoCode);
  }
}

void TenUI::AdActionCallBack(bool isReward, int errorCode) {
  engine::Log::Info(std::string("isReward:") + (isReward ? "true" : "false"));
  ActionCallBack::ActionAdCallBack.Remove(this);
  if (!waitingForVideo_) return;  // a stray second answer pays nothing
  if (isReward) {
    // Still waiting until the ten-draw starts, so no click in between asks for another.
    std::weak_ptr<char> alive = alive_;
    // The panel may be destroyed before the posted task runs, so the task checks the weak pointer
    // before it touches `this`.
    engine::MainThread::Post([this, alive] {
      if (alive.expired()) return;
      waitingForVideo_ = false;
      StartTenDraw();
    });
  } else {
    // Cleared on failure too, otherwise GoOnBtn would ignore further clicks.
    waitingForVideo_ = false;
    PanelMgr()->Push(std::make_unique<UITipsPanel>(UserMgr::ErrorCodeToString(errorCode)));
    engine::Log::Info("激励广告奖励失败，错误码：" + std::to_string(errorCode) + " TenUI");
  }
}

}  // namespace game
