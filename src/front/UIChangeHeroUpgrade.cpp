// SPDX-License-Identifier: MIT
// The hero roster's strengthening with money and its attribute points.
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITipsPanel.h"
#include "front/UIChangeHeroPanel.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace game {
namespace {

// Spends money to strengthen the chosen hero and moves its earned points between attributes. The
// handlers take the record from SelectedRecord, edit a copy and pass it to SaveRecord before
// calling ReloadHeroDataList, so the list is reloaded after the new values are stored. Levelling
// in OnClickQiangHua adds to Skill, and the six point handlers trade Skill against the attribute
// counters through ChangePoints.
constexpr float kLevelBarFill = 0.25f;
constexpr float kLevelBarHold = 0.2f;
constexpr float kLevelBarDrop = 0.01f;
const std::string kNoMoneyText = "金钱不足";

}  // namespace

// The pointer leads into UserMgr's record or into HeroDataList, so callers copy what they need
// before the list is reloaded. It is null when the chosen ID is not in the list.
UserData* UIChangeHeroPanel::SelectedRecord() {
  if (CurrentSelectHeroID == -1)
    return UserMgr::CurrentUserData ? &*UserMgr::CurrentUserData : nullptr;
  for (UserData& r : HeroDataList)
    if (r.ID == CurrentSelectHeroID) return &r;
  return nullptr;
}

// One hero can be held in several places: stored under its ID, stored under the current-hero key,
// and in two in-memory copies. Writing them all here keeps them equal.
void UIChangeHeroPanel::SaveRecord(const UserData& record) {
  LocalMgr& local = LocalMgr::GetInstance();
  local.SetStringClass(std::to_string(record.ID), record);
  // The hero in play keeps its copy under the current-hero key up to date, so the level never
  // runs on an older record of it.
  if (UserMgr::CurrentUserData && UserMgr::CurrentUserData->ID == record.ID) {
    UserMgr::CurrentUserData = record;
    local.SetStringClass(UserMgr::CurrentUserName, record);
  }
  if (CurrentSelectHeroID == record.ID) CurrentSelectUserData = record;
}

void UIChangeHeroPanel::OnClickQiangHua() {
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  // The flag blocks a second click while one is being handled, so every exit below has to clear
  // it.
  if (btnClick) return;
  btnClick = true;
  UserData* selected = SelectedRecord();
  const HeroData* row =
      selected && StartMgr::CsvCtr() ? StartMgr::CsvCtr()->GetHeroData(selected->ID) : nullptr;
  if (!row) {
    btnClick = false;
    return;
  }
  // LvNum in the table row is both the price of one click and the factor of the level threshold,
  // while LvNum in the record is the progress made so far.
  if (HeroMoney < row->LvNum) {
    if (MoneyTween) MoneyTween->DORestart();
    PanelMgr()->Push(std::make_unique<UITipsPanel>(kNoMoneyText));
    btnClick = false;
    return;
  }
  CurrentHeroData = *row;
  UserData record = *selected;
  record.LvNum += static_cast<float>(row->Expend);
  // With row LvNum 100, Expend 150, Level 1 and progress 100, the progress becomes 250 against a
  // threshold of 200. The hero reaches level 2, keeps 50, and the next threshold is 300.
  LevelUpExpend = row->LvNum * (record.Level + 1);
  const bool levelled = record.LvNum >= static_cast<float>(LevelUpExpend);
  if (levelled) {
    // One level a click at most; what is left over stays as progress.
    record.Level += 1;
    record.Skill += 1;
    record.LvNum -= static_cast<float>(LevelUpExpend);
    CheckInfoBtn(record);
    LevelUpExpend = row->LvNum * (record.Level + 1);
  }
  const bool top = record.Level >= row->LvUpper;
  // A bar animation still running from the last click would fight the new one over the same fill
  // amount.
  if (barTween_) barTween_.Kill();
  if (LevelValue) {
    engine::Sequence bar = engine::Sequence::Create();
    if (levelled) {
      bar.Append(engine::DOFillAmount(LevelValue, 1, kLevelBarFill)).AppendInterval(kLevelBarHold);
      engine::TweenAnimation* levelTween = LevelTween;
      bar.AppendCallback([levelTween] {
        if (levelTween) levelTween->DORestart();
      });
      // At the top level the bar stays full; otherwise it empties so that the leftover progress
      // can grow from zero.
      if (!top) bar.Append(engine::DOFillAmount(LevelValue, 0, kLevelBarDrop));
    }
    // The check for a positive threshold also guards the division.
    if (!top && LevelUpExpend > 0)
      bar.Append(engine::DOFillAmount(LevelValue, record.LvNum / static_cast<float>(LevelUpExpend),
                                      kLevelBarFill));
    bar.SetTarget(LevelValue);
    barTween_ = bar;
  }
  if (top && BtnQiangHua) BtnQiangHua->SetInteractable(false);
  if (TxtLevelNumber) TxtLevelNumber->SetText(LevelName + std::to_string(record.Level));
  if (TxtSkillNumber) TxtSkillNumber->SetText(SkillName + std::to_string(record.Skill));
  LocalMgr::GetInstance().SetGameMoney(-row->LvNum);
  ShowMoney();
  SaveRecord(record);
  ReloadHeroDataList();
  btnClick = false;
}

// When `change` returns false nothing is saved, but the display and the list are still refreshed
// from the unchanged record.
void UIChangeHeroPanel::ChangePoints(const std::function<bool(UserData&)>& change) {
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  UserData* selected = SelectedRecord();
  if (!selected) return;
  UserData record = *selected;
  if (change(record)) SaveRecord(record);
  ShowCurrentHeroInfo(record);
  ReloadHeroDataList();
}

// Each add or reduce moves exactly one point, so Skill plus the three added values stays constant:
// Skill 3 and HpAddValue 2 become 2 and 3.
void UIChangeHeroPanel::AddHp() {
  ChangePoints([](UserData& r) {
    if (r.Skill <= 0) return false;
    --r.Skill;
    ++r.HpAddValue;
    return true;
  });
}

void UIChangeHeroPanel::ReduceHp() {
  ChangePoints([](UserData& r) {
    // Only points added earlier can be taken back, which keeps the counter from going below zero.
    if (r.HpAddValue <= 0) return false;
    --r.HpAddValue;
    ++r.Skill;
    return true;
  });
}

void UIChangeHeroPanel::AddATK() {
  ChangePoints([](UserData& r) {
    if (r.Skill <= 0) return false;
    --r.Skill;
    ++r.AttackAddValue;
    return true;
  });
}

void UIChangeHeroPanel::ReduceATK() {
  ChangePoints([](UserData& r) {
    if (r.AttackAddValue <= 0) return false;
    --r.AttackAddValue;
    ++r.Skill;
    return true;
  });
}

void UIChangeHeroPanel::AddAS() {
  ChangePoints([](UserData& r) {
    if (r.Skill <= 0) return false;
    --r.Skill;
    ++r.AttackSPAddValue;
    return true;
  });
}

void UIChangeHeroPanel::ReduceAS() {
  ChangePoints([](UserData& r) {
    if (r.AttackSPAddValue <= 0) return false;
    --r.AttackSPAddValue;
    ++r.Skill;
    return true;
  });
}

}  // namespace game
