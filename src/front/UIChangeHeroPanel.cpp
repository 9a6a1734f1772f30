// SPDX-License-Identifier: MIT
#include "front/UIChangeHeroPanel.h"

#include <algorithm>
#include <cstdio>

#include "data/CsvCtr.h"
#include "data/HeroStats.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITipsPanel.h"
#include "frame/UITool.h"
#include "front/UILobbyPanel.h"
#include "online/AdManager.h"
#include "online/NetworkMgr.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace game {
namespace {

// Fills the hero list and the detail side of the panel from two sources: the hero table and the
// records in local storage. A hero with a stored record gets a card that can be selected, the
// others get an unlock button. Selecting copies the table row and the record into the Current...
// fields and redraws the details, and OnBack stores that copy as the player's hero. An unlock runs
// from OnUnlock through the video's answer to a task on the main thread, which saves the hero and
// builds all cards again.
constexpr std::size_t kRosterSelectedFont = 1;
// Both numbers are indexes into NameFonts, which is in file name order, so adding, renaming or
// losing a font file can change which look a card gets.
constexpr std::size_t kRosterOtherFont = 2;
// The rabbit-eared girl's figure stands a little off the others'.
constexpr int kOffsetFigureHero = 10002;
constexpr engine::Vec2 kOffsetFigurePosition{12.1f, -130};

// Can be null, so each user tests it before reading rows.
const CsvCtr* RosterTables() { return StartMgr::CsvCtr(); }

std::string AttackSpeedText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

void SetButtonUsable(engine::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}

}  // namespace

UIChangeHeroPanel::UIChangeHeroPanel() : BasePanel(std::make_unique<game::UIType>(path)) {}

UIChangeHeroPanel::~UIChangeHeroPanel() {
  // A video still pending answers nobody once the roster is gone.
  ActionCallBack::ActionAdCallBack.Remove(this);
}

// The controls come first: ShowMoney writes to a label and MakeCard needs Item and Content. With
// no current user the id is -1, which is meant to match no record, so no card starts selected.
void UIChangeHeroPanel::OnEnter() {
  FindControls();
  ShowMoney();
  GetHeroDataInfo(UserMgr::CurrentUserData ? UserMgr::CurrentUserData->ID : -1);
}

// A control that is not found leaves its pointer null and the panel works on without it, which is
// why later code tests the pointers before use.
void UIChangeHeroPanel::FindControls() {
  game::UITool* tool = UITool();
  if (engine::GameObject* down = tool->FindChildObject("DownBg")) {
    Item = down->FindChild("Item");
    if (engine::GameObject* sv = down->FindChild("Scroll View"))
      ScrollView = sv->GetComponent<engine::ScrollRect>();
    if (auto* left = down->FindChild("Button_left"))
      BindButton(left->GetComponent<engine::Button>(), [this] { ScrollBy(-ScrollStep); });
    if (auto* right = down->FindChild("Button_right"))
      BindButton(right->GetComponent<engine::Button>(), [this] { ScrollBy(ScrollStep); });
  }
  // MakeCard switches each copy on by itself.
  if (Item) Item->SetActive(false);
  if (engine::GameObject* c = tool->FindChildObject("Content"))
    Content = c->GetComponent<engine::ToggleGroup>();
  auto button = [tool](const char* name) {
    return tool->GetOrAddComponentInChildren<engine::Button>(name);
  };
  auto label = [tool](const char* name) {
    return tool->GetOrAddComponentInChildren<engine::Text>(name);
  };
  BtnHpAdd = button("BtnHpAdd");
  BtnHpReduce = button("BtnHpReduce");
  BtnAttAdd = button("BtnAttAdd");
  BtnAttReduce = button("BtnAttReduce");
  BtnAttSpAdd = button("BtnAttSpAdd");
  BtnAttSpReduce = button("BtnAttSpReduce");
  BtnQiangHua = button("BtnQiangHua");
  HeroName = label("HeroName");
  TxtNeiRong = label("TxtNeiRong");
  TxtLevelNumber = label("TxtLevelNumber");
  TxtAttackValue = label("TxtAttackValue");
  TxtAttackSpeedValue = label("TxtAttackSpeedValue");
  TxtSkillNumber = label("TxtSkillNumber");
  TxtHpValue = label("TxtHpValue");
  MoneyNumber = label("MoneyNumber");
  if (TxtLevelNumber)
    LevelTween = TxtLevelNumber->gameObject()->GetComponent<engine::TweenAnimation>();
  if (MoneyNumber) MoneyTween = MoneyNumber->gameObject()->GetComponent<engine::TweenAnimation>();
  if (engine::GameObject* go = tool->FindChildObject("LevelValue"))
    LevelValue = go->GetComponent<engine::Image>();
  HeroPoint = tool->FindChildObject("HeroPoint");
  if (engine::GameObject* box = tool->FindChildObject("HuaFeiBox"))
    if (engine::GameObject* t = box->FindChild("Text"))
      HuaFeiText = t->GetComponent<engine::Text>();
  NameFonts = UIFont::LoadAll(FontPath);
  // Too few fonts is logged but does not stop the panel. With two fonts, index 2 is out of range
  // and ApplyNameFont leaves the text alone, so a deselected name keeps its selected look.
  if (NameFonts.size() < 3)
    engine::Log::Error("英雄界面：字体目录 " + FontPath + " 需要三种字体，只有 " +
                       std::to_string(NameFonts.size()));

  BindButton(BtnHpAdd, [this] { AddHp(); });
  BindButton(BtnHpReduce, [this] { ReduceHp(); });
  BindButton(BtnAttAdd, [this] { AddATK(); });
  BindButton(BtnAttReduce, [this] { ReduceATK(); });
  BindButton(BtnAttSpAdd, [this] { AddAS(); });
  BindButton(BtnAttSpReduce, [this] { ReduceAS(); });
  BindButton(BtnQiangHua, [this] { OnClickQiangHua(); });
  BindButton(tool->GetOrAddComponentInChildren<engine::Button>("BackBtn"), [this] { OnBack(); });
}

void UIChangeHeroPanel::BindButton(engine::Button* button, std::function<void()> fn) {
  if (button) button->onClick.Add(this, std::move(fn));
}

// HeroMoney is a copy of the stored amount, so it has to be read again after the stored money
// changes.
void UIChangeHeroPanel::ShowMoney() {
  HeroMoney = LocalMgr::GetInstance().GetGameMoney();
  if (MoneyNumber) MoneyNumber->SetText(std::to_string(HeroMoney));
}

// A hero counts as owned when local storage holds a record under its ID as text. The list follows
// table order, and clearing it invalidates references to its old elements.
void UIChangeHeroPanel::ReloadHeroDataList() {
  HeroDataList.clear();
  if (!RosterTables()) return;
  for (const HeroData& row : RosterTables()->HeroData)
    if (auto record = LocalMgr::GetInstance().GetStringClass<UserData>(std::to_string(row.ID)))
      HeroDataList.push_back(*record);
}

// Makes the owned cards first, then the locked ones. It only adds cards, so a second call needs
// DestroyCards before it.
void UIChangeHeroPanel::GetHeroDataInfo(int id) {
  ReloadHeroDataList();
  if (!RosterTables()) return;
  for (const UserData& record : HeroDataList)
    MakeCard(record.ID, record.Name, true, record.ID == id, -1);
  const auto& rows = RosterTables()->HeroData;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool owned = std::any_of(HeroDataList.begin(), HeroDataList.end(),
                                   [&](const UserData& r) { return r.ID == rows[i].ID; });
    // The index is the hero's table row, not the card's place in the list. With three rows of
    // which only the last is owned, the cards show rows 2, 0, 1, and the second card carries index
    // 0.
    if (!owned) MakeCard(rows[i].ID, rows[i].Name, false, false, static_cast<int>(i));
  }
}

// An owned card selects its hero when switched on. A locked card only changes its name font, so
// the last owned hero stays selected behind it. heroIndex matters for locked cards only; owned
// ones pass -1.
void UIChangeHeroPanel::MakeCard(int heroId, const std::string& name, bool owned, bool selected,
                                 int heroIndex) {
  if (!Item || !Content) return;
  engine::GameObject* card = engine::Instantiate(Item.get(), Content->gameObject());
  card->SetName(std::to_string(heroId));
  card->SetActive(true);
  if (engine::GameObject* head = card->FindPath("Bg/ImageHero"))
    if (auto* image = head->GetComponent<engine::Image>(); image && StartMgr::Inst) {
      image->SetSprite(StartMgr::FindPicture(StartMgr::Inst->HeroImageList, heroId));
      image->SetNativeSize();
    }
  if (engine::GameObject* label = card->FindChild("HeroName"))
    if (auto* text = label->GetComponent<engine::Text>()) text->SetText(name);
  auto* toggle = card->GetComponent<engine::Toggle>();
  if (!toggle) return;
  toggle->SetGroup(Content);
  ApplyNameFont(card, kRosterOtherFont);
  // The listeners run long after this call, so they keep a Ref and ask it for the card each time;
  // ApplyNameFont accepts null.
  engine::Ref<engine::GameObject> cardRef(card);
  if (owned) {
    if (selected) {
      // The listener is added further down and does not hear this switch, so the font and
      // SelectHero are applied here directly.
      toggle->SetIsOn(true);
      ApplyNameFont(card, kRosterSelectedFont);
      for (const UserData& r : HeroDataList)
        if (r.ID == heroId) {
          SelectHero(r);
          break;
        }
    }
    toggle->onValueChanged.Add(this, [this, cardRef, heroId](bool on) {
      ApplyNameFont(cardRef.get(), on ? kRosterSelectedFont : kRosterOtherFont);
      if (!on) return;
      // The record is looked up at the time of the click, so the details show what HeroDataList
      // holds then and not a copy from when the card was made.
      for (const UserData& r : HeroDataList)
        if (r.ID == heroId) {
          SelectHero(r);
          break;
        }
    });
    return;
  }
  toggle->onValueChanged.Add(this, [this, cardRef](bool on) {
    ApplyNameFont(cardRef.get(), on ? kRosterSelectedFont : kRosterOtherFont);
  });
  // Owned cards have returned by now, so their unlock button stays as the template has it.
  engine::GameObject* ad = card->FindPath("Bg/AdBtn");
  if (!ad) return;
  ad->SetActive(true);
  // This hero shows a lock picture without icon and caption. The button is still bound below,
  // because OnUnlock answers it with a tip in place of a video.
  if (heroId == EventHeroId) {
    if (auto* image = ad->GetComponent<engine::Image>()) {
      image->SetSprite(engine::Sprite::Load(LockPath));
      image->SetColor(engine::Color::White());
      image->SetNativeSize();
    }
    if (engine::GameObject* icon = ad->FindPath("image")) icon->SetActive(false);
    if (engine::GameObject* caption = ad->FindPath("Text")) caption->SetActive(false);
  }
  if (auto* button = ad->GetComponent<engine::Button>())
    button->onClick.Add(this, [this, heroIndex] { OnUnlock(heroIndex); });
}

// Removes every child of Content, so the Item template must not sit there: the next MakeCard
// copies it. Each card is hidden first, to be out of sight whenever Destroy takes effect.
void UIChangeHeroPanel::DestroyCards() {
  if (!Content) return;
  for (const auto& child : Content->gameObject()->children()) {
    child->SetActive(false);
    engine::Destroy(child.get());
  }
}

// A null card, a card without the label or an index past the loaded fonts leaves the text as it
// was.
void UIChangeHeroPanel::ApplyNameFont(engine::GameObject* card, std::size_t font) {
  engine::GameObject* label = card ? card->FindChild("HeroName") : nullptr;
  auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (text && font < NameFonts.size()) NameFonts[font].ApplyTo(text);
}

// The table row is checked before any field changes, so an unknown hero keeps the previous
// selection whole. Row, ID and record are then replaced together, as OnBack saves the record kept
// here.
void UIChangeHeroPanel::SelectHero(const UserData& record) {
  const HeroData* row = RosterTables() ? RosterTables()->GetHeroData(record.ID) : nullptr;
  if (!row) {
    engine::Log::Error("英雄界面：英雄表中没有英雄 " + std::to_string(record.ID));
    return;
  }
  CurrentHeroData = *row;
  CurrentSelectHeroID = record.ID;
  CurrentSelectUserData = record;
  ShowCurrentHeroInfo(record);
}

// Draws the given record without changing the selection, but it does update LevelUpExpend. The
// figure comes last, because a missing one ends the method and the texts must be set by then.
void UIChangeHeroPanel::ShowCurrentHeroInfo(const UserData& record) {
  const HeroData* row = RosterTables() ? RosterTables()->GetHeroData(record.ID) : nullptr;
  if (!row) return;
  if (HeroPoint)
    for (const auto& child : HeroPoint->children()) {
      child->SetActive(false);
      engine::Destroy(child.get());
    }
  CheckInfoBtn(record);
  if (TxtLevelNumber) TxtLevelNumber->SetText(LevelName + std::to_string(record.Level));
  if (TxtSkillNumber) TxtSkillNumber->SetText(SkillName + std::to_string(record.Skill));
  // The two LvNum fields differ: the row's is the base amount, the record's is the progress made.
  // With a row value of 100 at level 2 the next level needs 100 * 3 = 300, and a record value of
  // 75 fills a quarter of the bar.
  LevelUpExpend = row->LvNum * (record.Level + 1);
  if (LevelValue) {
    // The bar shows the progress at every level below the top (level 0 included), full at it.
    float fill = record.Level >= row->LvUpper ? 1.f
                 : LevelUpExpend > 0          ? record.LvNum / static_cast<float>(LevelUpExpend)
                                              : 0.f;
    LevelValue->SetFillAmount(fill);
  }
  if (TxtHpValue) TxtHpValue->SetText(std::to_string(HeroStats::MaxHp(*row, record.HpAddValue)));
  if (TxtAttackValue)
    TxtAttackValue->SetText(std::to_string(HeroStats::Attack(*row, record.AttackAddValue)));
  if (TxtAttackSpeedValue)
    TxtAttackSpeedValue->SetText(
        AttackSpeedText(HeroStats::AttackSpeed(*row, record.AttackSPAddValue)));
  if (TxtNeiRong) TxtNeiRong->SetText(row->Describe);
  // The cost label shows the row's base amount, which is the same at every level, and not the
  // growing LevelUpExpend.
  if (HuaFeiText) HuaFeiText->SetText(std::to_string(row->LvNum));
  if (HeroName) HeroName->SetText(row->Name);
  if (!HeroPoint || !StartMgr::Inst) return;
  auto figure = StartMgr::FindTemplate(StartMgr::Inst->HeroAnimList, std::to_string(record.ID));
  if (!figure) return;
  engine::GameObject* go = engine::Instantiate(*figure, HeroPoint);
  go->SetName(std::to_string(record.ID));
  if (record.ID == kOffsetFigureHero)
    if (auto* rect = go->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(kOffsetFigurePosition);
}

// Strengthening depends on the level alone, while points can still be moved at the top level. A
// hero at level 3 with Skill 1, two health points and none elsewhere gets all three add buttons,
// but only the health reduce button.
void UIChangeHeroPanel::CheckInfoBtn(const UserData& record) {
  const HeroData* row = RosterTables() ? RosterTables()->GetHeroData(record.ID) : nullptr;
  SetButtonUsable(BtnQiangHua, row && record.Level < row->LvUpper);
  // At level 0 all six point buttons are off, whatever the record's values say; BtnQiangHua was
  // set above and can still be on.
  if (record.Level == 0) {
    for (engine::Button* b :
         {BtnHpAdd, BtnHpReduce, BtnAttAdd, BtnAttReduce, BtnAttSpAdd, BtnAttSpReduce})
      SetButtonUsable(b, false);
    return;
  }
  SetButtonUsable(BtnHpReduce, record.HpAddValue > 0);
  SetButtonUsable(BtnAttReduce, record.AttackAddValue > 0);
  SetButtonUsable(BtnAttSpReduce, record.AttackSPAddValue > 0);
  for (engine::Button* b : {BtnHpAdd, BtnAttAdd, BtnAttSpAdd}) SetButtonUsable(b, record.Skill > 0);
}

// The callback list is shared, so a listener from anywhere blocks a new video. The event hero is
// handled before the ad manager is looked for, so its tip appears even without one.
void UIChangeHeroPanel::OnUnlock(int heroIndex) {
  if (ActionCallBack::ActionAdCallBack.HasListeners()) return;  // a video is already pending
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  // The video's answer carries no hero, so the row is remembered here for OnAdCallBack.
  LockedHeroIndex = heroIndex;
  const CsvCtr* t = RosterTables();
  if (!t || heroIndex < 0 || static_cast<std::size_t>(heroIndex) >= t->HeroData.size()) return;
  if (t->HeroData[static_cast<std::size_t>(heroIndex)].ID == EventHeroId) {
    PanelMgr()->Push(std::make_unique<UITipsPanel>(EventHeroText));
    return;
  }
  if (!AdManager::Inst) {
    engine::Log::Error("英雄界面：没有广告管理器，无法播放激励视频");
    return;
  }
  // Added before the video is shown, so an early answer is not lost. This listener is also what
  // marks a video as pending, so it is added only once the ad manager is known to exist.
  ActionCallBack::ActionAdCallBack.Add(
      this, [this](bool isReward, int errorCode) { OnAdCallBack(isReward, errorCode); });
  if (game::NetworkMgr* net = StartMgr::NetworkMgr()) net->OnAdStatistics(1);
  AdManager::Inst->ShowRewardVideo();
}

// The listener is removed whatever the answer is; otherwise the test in OnUnlock would refuse
// every later unlock.
void UIChangeHeroPanel::OnAdCallBack(bool isReward, int errorCode) {
  ActionCallBack::ActionAdCallBack.Remove(this);
  if (isReward) {
    std::weak_ptr<char> alive = alive_;
    const int index = LockedHeroIndex;
    // The panel may be gone when this task runs. The weak pointer expires together with alive_, so
    // it is tested before any member is touched, and the index is copied so that a later press
    // cannot change it.
    engine::MainThread::Post([this, alive, index] {
      if (alive.expired() || !RosterTables()) return;
      const auto& rows = RosterTables()->HeroData;
      if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
      const HeroData row = rows[static_cast<std::size_t>(index)];
      // The order matters: the rebuild finds owned heroes by their stored records, so the save
      // comes first, and the old cards go before new ones are added.
      UserMgr::SaveHero(row);
      DestroyCards();
      GetHeroDataInfo(row.ID);
    });
    return;
  }
  engine::Log::Info("激励广告奖励失败，错误码：" + std::to_string(errorCode) +
                    " UIChangeHeroPanel");
  // An answer without reward and with code 0 is only logged; the player sees no tip.
  if (errorCode != 0)
    PanelMgr()->Push(std::make_unique<UITipsPanel>(UserMgr::ErrorCodeToString(errorCode)));
}

void UIChangeHeroPanel::ScrollBy(float step) {
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  engine::ScrollRect* view = ScrollView;
  if (!view) return;
  const float from = view->horizontalNormalizedPosition();
  if ((step < 0 && from <= 0) || (step > 0 && from >= 1)) return;
  const float to = std::clamp(from + step, 0.f, 1.f);
  engine::Tween::To([view] { return view->horizontalNormalizedPosition(); },
                    [view](float v) { view->SetHorizontalNormalizedPosition(v); }, to,
                    ScrollSeconds)
      .SetTarget(view);
}

// With nothing selected, the stored hero stays as it is. The save comes before the lobby is
// pushed, because the lobby reads its hero back from storage under the same name.
void UIChangeHeroPanel::OnBack() {
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  if (CurrentSelectUserData) {
    UserMgr::CurrentUserData = *CurrentSelectUserData;
    LocalMgr::GetInstance().SetStringClass(UserMgr::CurrentUserName, *CurrentSelectUserData);
  }
  // Fetched before Pop, since the panel may not outlive it; nothing of the panel is used
  // afterwards.
  game::PanelMgr* mgr = PanelMgr();
  mgr->Pop();
  mgr->Push(std::make_unique<UILobbyPanel>());
}

}  // namespace game
