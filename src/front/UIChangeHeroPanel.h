// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/UserData.h"
#include "data/rows/HeroData.h"
#include "frame/BasePanel.h"
#include "front/UIFont.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Toggle;
class ToggleGroup;
class TweenAnimation;
}  // namespace engine

namespace game {

/// The hero roster: look through the heroes, unlock a locked one with a rewarded video,
/// strengthen the selected hero with money (each level gives one attribute point), move its
/// points between health, attack and attack speed, and choose it by going back to the lobby.
/// The strengthening and the points live in UIChangeHeroUpgrade.cpp.
class UIChangeHeroPanel : public BasePanel {
 public:
  static inline const std::string path = "Ui/UiChangeHero/UIChangeHero";
  static inline const std::string HeroImgPath = "UITexture/UiPanel/HeroImg";
  static inline const std::string HeroFullImgPath = "UITexture/UiPanel/HeroFullImg";
  static inline const std::string LockPath = "UITexture/UiPanel/UIChangeHero/suoImage";
  static inline const std::string FontPath = "UITexture/UiPanel/HeroNameFont/Font";
  static inline const std::string LevelName = "Lv";
  static inline const std::string SkillName = "Skill:";
  /// The hero no video unlocks.
  static constexpr int EventHeroId = 10001;
  static inline const std::string EventHeroText = "参与特殊活动解锁";
  /// Scroll step of the arrow buttons (positions run 0 to 1) and its tween.
  static constexpr float ScrollStep = 0.22f;
  static constexpr float ScrollSeconds = 0.5f;

  UIChangeHeroPanel();
  ~UIChangeHeroPanel() override;
  void OnEnter() override;

  /// Rebuilds HeroDataList and makes the cards, selecting hero `id`.
  void GetHeroDataInfo(int id);
  void SelectHero(const UserData& record);
  void ShowCurrentHeroInfo(const UserData& record);
  void CheckInfoBtn(const UserData& record);

  void OnClickQiangHua();
  void AddHp();
  void ReduceHp();
  void AddATK();
  void ReduceATK();
  void AddAS();
  void ReduceAS();
  /// A locked card's unlock button (hero table index).
  void OnUnlock(int heroIndex);
  /// The rewarded video's answer for an unlock.
  void OnAdCallBack(bool isReward, int errorCode);
  void ScrollBy(float step);
  void OnBack();

  int CurrentSelectHeroID = -1;
  std::optional<HeroData> CurrentHeroData;
  std::optional<UserData> CurrentSelectUserData;
  std::vector<UserData> HeroDataList;
  int HeroMoney = 0;
  int LevelUpExpend = 0;
  int LockedHeroIndex = -1;
  bool btnClick = false;

  // Controls.
  engine::Ref<engine::GameObject> Item;  ///< the card template, hidden
  engine::ToggleGroup* Content = nullptr;
  engine::ScrollRect* ScrollView = nullptr;
  engine::Button *BtnHpAdd = nullptr, *BtnHpReduce = nullptr, *BtnAttAdd = nullptr,
                 *BtnAttReduce = nullptr, *BtnAttSpAdd = nullptr, *BtnAttSpReduce = nullptr,
                 *BtnQiangHua = nullptr;  // QiangHua: strengthen
  // NeiRong: content (the description).
  engine::Text *HeroName = nullptr, *TxtNeiRong = nullptr, *TxtLevelNumber = nullptr,
               *TxtAttackValue = nullptr, *TxtAttackSpeedValue = nullptr, *TxtSkillNumber = nullptr,
               *TxtHpValue = nullptr, *MoneyNumber = nullptr,
               *HuaFeiText = nullptr;  // HuaFei: cost
  engine::TweenAnimation *LevelTween = nullptr, *MoneyTween = nullptr;
  engine::Image* LevelValue = nullptr;
  engine::GameObject* HeroPoint = nullptr;
  std::vector<UIFont> NameFonts;

 private:
  void FindControls();
  void BindButton(engine::Button* button, std::function<void()> fn);
  void MakeCard(int heroId, const std::string& name, bool owned, bool selected, int heroIndex);
  void DestroyCards();
  void ShowMoney();
  void ApplyNameFont(engine::GameObject* card, std::size_t font);
  /// Changes the selected hero's record (or the current hero's when none is selected) and
  /// saves it, when `change` says it applied.
  void ChangePoints(const std::function<bool(UserData&)>& change);
  void SaveRecord(const UserData& record);
  void ReloadHeroDataList();
  UserData* SelectedRecord();

  engine::Tween barTween_;  // the level bar's running animation
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace game
