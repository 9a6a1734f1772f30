// SPDX-License-Identifier: MIT
// The level end: the two screens, the payout, the victory rewards and the rewarded videos.
#include "level/roles/UIGameEnd.h"

#include <string>

#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/GameEnums.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UISceneLoading.h"
#include "frame/UITipsPanel.h"
#include "frame/UITool.h"
#include "level/player/GameUI.h"
#include "level/player/PlayerCtr.h"
#include "online/AdManager.h"
#include "online/NetworkMgr.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// Runs the screen at the end of a level. OnEnter picks the victory or defeat half, freezes time,
// hooks up the buttons and puts the payout in GetMoney. From there the player can take the money
// and go to the lobby, triple it with a rewarded video or, after a defeat, revive with one. The
// flags closed_, adPending_ and tripled_ decide which clicks and video answers still count, and a
// granted reward is applied from the main loop, where the flags are tested again.
void PlayEffect(const char* clip) {
  if (MusicHelper* music = MusicHelper::GetInstance()) music->PlayEffect(clip);
}

StartGameMoShi Mode() {
  // Without a StartMgr the run counts as ChuangGuan, so a victory then goes through the stage
  // rewards.
  return static_cast<StartGameMoShi>(StartMgr::Inst ? StartMgr::Inst->GetCurrentMoShi()
                                                    : static_cast<int>(StartGameMoShi::ChuangGuan));
}

int HeroMoney() {
  const PlayerCtr* hero = PlayerCtr::GetInstance;
  return hero ? hero->CurrentMoneyNumber : 0;
}

/// The first descendant named `name`, hidden ones included.
engine::GameObject* FindIn(engine::GameObject* root, const std::string& name) {
  // Accepting null lets callers pass on the result of an earlier failed search. The search goes
  // depth first: a child, then its whole subtree, then the next sibling; the root itself is not
  // tested.
  if (!root) return nullptr;
  for (const auto& child : root->children()) {
    if (child->name() == name) return child.get();
    if (engine::GameObject* found = FindIn(child.get(), name)) return found;
  }
  return nullptr;
}

template <class T>
T* FindComponentIn(engine::GameObject* root, const std::string& name) {
  engine::GameObject* go = FindIn(root, name);
  if (!go) {
    engine::Log::Error("UIGameEnd: 结算面板缺少 \"" + name + "\"");
    return nullptr;
  }
  // A control without the component gets one added, so nullptr from here means the named object is
  // absent.
  return go->GetOrAddComponent<T>();
}

}  // namespace

UIGameEnd::UIGameEnd(bool GameState, void* obj)
    : BasePanel(std::make_unique<game::UIType>(path)), GameState(GameState), obj(obj) {}

// The video handlers capture this panel, so they have to leave the shared callback before it goes.
UIGameEnd::~UIGameEnd() { ActionCallBack::ActionAdCallBack.Remove(this); }

void UIGameEnd::OnEnter() {
  engine::GameObject* root = UITool() ? UITool()->activePanel.get() : nullptr;
  GameSuccessGo = FindIn(root, "GameSuccessGo");
  GameFailGo = FindIn(root, "GameFailGo");
  // Logged without stopping: the steps below test their pointers, so the payout is still worked
  // out when a screen is absent.
  if (!GameSuccessGo || !GameFailGo)
    engine::Log::Error("UIGameEnd: 结算面板缺少 GameSuccessGo 或 GameFailGo");
  if (GameState)
    EnterVictory();
  else
    EnterDefeat();
}

void UIGameEnd::EnterVictory() {
  PlayEffect(CommonText::GameVictoryBg);
  if (GameSuccessGo) GameSuccessGo->SetActive(true);
  if (GameFailGo) GameFailGo->SetActive(false);
  engine::Time::SetTimeScale(0);
  Bind(GameSuccessGo, false);
  PlayVictoryAnimation();
  VictoryRewards();
  GetMoney = static_cast<float>(HeroMoney());
  ShowMoney();
  OfferTriple();
}

// Three times nothing is nothing: without money the triple button is shown disabled, so no video
// is offered for it.
void UIGameEnd::OfferTriple() {
  if (AD_Btn) AD_Btn->SetInteractable(HasMoneyToTriple());
}

bool UIGameEnd::HasMoneyToTriple() { return HeroMoney() > 0; }

void UIGameEnd::EnterDefeat() {
  PlayEffect(CommonText::GameFailBg);
  GetMoney = static_cast<float>(HeroMoney() / 2);
  if (GameSuccessGo) GameSuccessGo->SetActive(false);
  if (GameFailGo) GameFailGo->SetActive(true);
  // The hero's death has frozen the game already; the screen freezes it too, whoever opened it.
  engine::Time::SetTimeScale(0);
  Bind(GameFailGo, true);
  if (Resurrection_Btn) Resurrection_Btn->SetInteractable(true);
  OfferTriple();
  PlayDefeatAnimation();
  ShowMoney();
}

void UIGameEnd::Bind(engine::GameObject* screen, bool defeat) {
  if (!screen) return;
  // The search starts at the given screen because both halves use the same control names; from the
  // panel root it could find the control of the hidden half.
  Submit_Btn = FindComponentIn<engine::Button>(screen, "Submit_Btn");
  AD_Btn = FindComponentIn<engine::Button>(screen, "AD_Btn");
  getMoneyNum = FindComponentIn<engine::Text>(screen, "GetMoneyNum");
  if (defeat)
    Resurrection_Btn = FindComponentIn<engine::Button>(screen, "Resurrection_Btn");
  else
    getCJNum = FindComponentIn<engine::Text>(screen, "GetCJNum");
  if (Submit_Btn) Submit_Btn->onClick.Add(this, [this] { SubmitBtnFunc(); });
  if (AD_Btn) AD_Btn->onClick.Add(this, [this] { AdBtnFunc(); });
  if (Resurrection_Btn) Resurrection_Btn->onClick.Add(this, [this] { ResurrectionBtnFunc(); });
}

void UIGameEnd::ShowMoney() {
  if (getMoneyNum) getMoneyNum->SetText(std::to_string(static_cast<long long>(GetMoney)));
}

// --- victory rewards ------------------------------------------------------------------------

void UIGameEnd::VictoryRewards() {
  // In other modes there is neither a draw nor a stage to unlock, so the draw text is hidden.
  if (Mode() != StartGameMoShi::ChuangGuan) {
    if (getCJNum) getCJNum->gameObject()->SetActive(false);
    return;
  }
  // Without a HUD the band counts as one person. The size of the band decides the ten-draw alone;
  // the next stage opens either way.
  const int band = GameUI::Instance ? GameUI::Instance->GetCurrentPeopleNumber() : 1;
  const bool earned = band >= kTenDrawBand;
  if (getCJNum) getCJNum->SetText(ChongJiangString + (earned ? "1次" : "0次"));
  if (earned) GrantTenDraw();
  UnlockNextStage();
}

void UIGameEnd::GrantTenDraw() {
  if (!UserMgr::dailyRefresh) UserMgr::dailyRefresh = UserMgr::GetNewDayData();
  UserMgr::dailyRefresh->TenNum += 1;
  LocalMgr& local = LocalMgr::GetInstance();
  local.SetStringClass(UserMgr::NewDayKey, *UserMgr::dailyRefresh);
  // The saved record is read back to replace the one in memory. If reading fails, the record
  // counted up above stays in use.
  if (auto back = local.GetStringClass<DailyRefresh>(UserMgr::NewDayKey))
    UserMgr::dailyRefresh = std::move(back);
  engine::Log::Info("UIGameEnd: 队伍满 " + std::to_string(kTenDrawBand) + " 人，获得一次十连抽");
}

// The list holds the tutorial at 0, the endless run at 1 and stage n at n + 1: winning stage n
// opens stage n + 1 and makes it the chosen one.
void UIGameEnd::UnlockNextStage() {
  if (!StartMgr::Inst) return;
  // A reference, so the increment below changes the chosen stage in StartMgr directly. Winning
  // stage 1 makes it 2, and the entry opened is at 2 + 1 = 3, which is stage 2.
  int& index = StartMgr::Inst->GameSceenIndex;
  if (index > kLastStageThatUnlocks) return;
  index += 1;
  // The list comes from memory, then from the store, then from freshly made starting data.
  if (!UserMgr::checkPointClass)
    UserMgr::checkPointClass =
        LocalMgr::GetInstance().GetStringClass<CheckPointClass>(UserMgr::CheckPointListKey);
  if (!UserMgr::checkPointClass) UserMgr::InitUserCheckPointData();
  if (!UserMgr::checkPointClass) return;
  auto& list = UserMgr::checkPointClass->checkPointList;
  const std::size_t at = static_cast<std::size_t>(index + 1);
  // The sign needs its own test: an index of -1 would give position 0, which passes the size check
  // and would open the tutorial entry.
  if (index < 0 || at >= list.size()) {
    engine::Log::Error("UIGameEnd: 关卡列表里没有第 " + std::to_string(index) + " 关");
    return;
  }
  list[at].isOpen = 1;
  LocalMgr::GetInstance().SetStringClass(UserMgr::CheckPointListKey, *UserMgr::checkPointClass);
  engine::Log::Info("UIGameEnd: 开启第 " + std::to_string(index) + " 关");
}

// --- buttons --------------------------------------------------------------------------------

void UIGameEnd::SubmitBtnFunc() {
  if (closed_) return;
  // Set before anything else, so a second click or a late video reward finds the screen closed and
  // cannot pay again.
  closed_ = true;
  paid_ = true;
  PlayEffect(CommonText::CommonClickBg);
  // The time scale outlives this panel; left at 0, the lobby would start frozen.
  engine::Time::SetTimeScale(1);
  // Paid before anything else happens: whatever follows, the money is in the store.
  LocalMgr::GetInstance().SetGameMoney(static_cast<int>(GetMoney));
  engine::Log::Info("UIGameEnd: 领取金币 " + std::to_string(static_cast<int>(GetMoney)));
  game::PanelMgr* panels = PanelMgr();
  if (panels) panels->Pop();
  // Reported before the scene change, while the HUD and hero that hold the counters still exist.
  // The tutorial is not reported.
  if (Mode() != StartGameMoShi::JiaoCheng) ReportRun();
  if (panels) panels->Push(std::make_unique<UISceneLoading>());
  engine::Engine::Instance().LoadScene(CommonText::GameLobby);
}

void UIGameEnd::AdBtnFunc() {
  if (closed_ || adPending_ || tripled_ || !HasMoneyToTriple()) return;
  PlayEffect(CommonText::CommonClickBg);
  adPending_ = true;
  ActionCallBack::ActionAdCallBack.Add(
      this, [this](bool isReward, int errorCode) { OnAdCallBackSanBie(isReward, errorCode); });
  ShowVideo(kAdTriple);
}

void UIGameEnd::ResurrectionBtnFunc() {
  // A tripled payout rules out revival too, so the player cannot take the money and play on.
  if (closed_ || adPending_ || tripled_) return;
  PlayEffect(CommonText::CommonClickBg);
  adPending_ = true;
  ActionCallBack::ActionAdCallBack.Add(this, [this](bool isReward, int errorCode) {
    OnAdCallBackResurrection(isReward, errorCode);
  });
  ShowVideo(kAdRevive);
}

void UIGameEnd::OnAdCallBackSanBie(bool isReward, int errorCode) {
  // Both video buttons share one callback, so the handler leaves as soon as it is answered;
  // otherwise it would also react to the next video. Clearing the flag on failure as well lets the
  // player try again.
  ActionCallBack::ActionAdCallBack.Remove(this);
  adPending_ = false;
  if (isReward)
    OnMainLoop(&UIGameEnd::ApplyTriple);
  else
    AdFailed(errorCode);
}

void UIGameEnd::OnAdCallBackResurrection(bool isReward, int errorCode) {
  ActionCallBack::ActionAdCallBack.Remove(this);
  adPending_ = false;
  if (isReward)
    OnMainLoop(&UIGameEnd::ApplyRevive);
  else
    AdFailed(errorCode);
}

void UIGameEnd::OnMainLoop(void (UIGameEnd::*apply)()) {
  // The panel may be destroyed before the posted call runs. The weak pointer reveals that without
  // touching the panel, which the captured this could not do.
  std::weak_ptr<char> alive = alive_;
  engine::MainThread::Post([this, alive, apply] {
    if (!alive.expired()) (this->*apply)();
  });
}

void UIGameEnd::ApplyTriple() {
  // Tested again because the player may have pressed the submit button between the video's answer
  // and this call.
  if (closed_ || tripled_) return;
  tripled_ = true;
  if (AD_Btn) AD_Btn->SetInteractable(false);
  if (Resurrection_Btn) Resurrection_Btn->SetInteractable(false);
  // Counts from the hero's full money, not from the amount on screen: after a defeat with 125
  // coins the screen shows 62, and the video raises it to 375.
  GetMoney = static_cast<float>(HeroMoney()) * 3;
  ShowMoney();
}

// A message box may sit above the panel by now (the ad statistics' refusal pushes one before
// the video): the revive takes this panel off the stack wherever it is and leaves the box to be
// read and closed.
void UIGameEnd::ApplyRevive() {
  game::PanelMgr* panels = PanelMgr();
  if (closed_ || tripled_ || !panels) return;
  closed_ = true;  // the screen is done: nothing on it pays any more
  engine::Time::SetTimeScale(1);
  panels->Remove(this);
  if (PlayerCtr* hero = PlayerCtr::GetInstance) hero->FuHuo();
  engine::Log::Info("UIGameEnd: 英雄复活");
}

void UIGameEnd::AdFailed(int errorCode) {
  engine::Log::Warning("激励广告奖励失败，错误码：" + std::to_string(errorCode) + " " +
                       UIType().Name());
  // The message opens on top of the end screen, which stays open beneath it with its payout
  // unchanged.
  if (game::PanelMgr* panels = PanelMgr())
    panels->Push(std::make_unique<UITipsPanel>(UserMgr::ErrorCodeToString(errorCode)));
}

}  // namespace game

namespace game {

// As every rewarded video is asked for: the handler is in place (the caller added it), the
// statistic goes out, then the video; without an ad manager the answer is "no video".
void UIGameEnd::ShowVideo(int adType) {
  if (NetworkMgr* net = StartMgr::NetworkMgr()) net->OnAdStatistics(adType);
  if (AdManager::Inst) {
    AdManager::Inst->ShowRewardVideo();
    return;
  }
  engine::Log::Error("UIGameEnd：广告管理器不存在");
  // The refusal goes straight to the handler of the button that asked, so the callback is removed
  // and the pending flag cleared just as after a real answer.
  const bool revive = adType == kAdRevive;
  if (revive)
    OnAdCallBackResurrection(false, kNoVideoCode);
  else
    OnAdCallBackSanBie(false, kNoVideoCode);
}

// The HUD's counters are what the level statistics report; the kills and maps come from the
// hero's controller.
void UIGameEnd::ReportRun() {
  NetworkMgr* net = StartMgr::NetworkMgr();
  if (!net) return;
  const GameUI* hud = GameUI::Instance;
  const PlayerCtr* hero = PlayerCtr::GetInstance;
  // The arguments are plain numbers told apart by position, so their order must match OnGameClear.
  // A source that is absent reports 0 for its values.
  net->OnGameClear(StartMgr::Inst ? StartMgr::Inst->GetCurrentMoShi() : 0,
                   hero ? hero->GetCurrentSceneIndex() : 0, hud ? hud->GetCurrentPeopleNumber() : 0,
                   hud ? hud->GetCurrentDanYaoNumber() : 0, hud ? hud->GetCurrentFoodNumber() : 0,
                   hud ? hud->GetCurrentMoneyNumber() : 0, hero ? hero->GetkillZombieNumber() : 0,
                   hud ? hud->GetCurrentDay() : 0, hero ? hero->GetQieHuanNumber() : 0);
}

}  // namespace game
