// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/UserChouData.h"
#include "data/records/UserRoleData.h"
#include "data/rows/ChoukaData.h"
#include "data/rows/RoleData.h"
#include "frame/BasePanel.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class StartMgr;

/// The ten-draw panel. Entering it performs a ten-draw: ten draw-table rows chosen by weight
/// (the player's very first ten-draw ends on the gold row), each awarded at once as a role copy,
/// fragments, or money for a role already held eight times. Every award of the ten cards is
/// saved before the first card is shown; the cards are then revealed 0.3 s apart, and one second
/// after the tenth "GoOnBtn" (another ten-draw) and "OkBtn" (back to the draw panel) appear.
/// The award step and the result cards live in TenUIAward.cpp.
class TenUI : public BasePanel {
 public:
  static inline const std::string path = "Ui/UiChouka/TenUi/TenUI";
  /// Seconds between two dealt cards, and from the tenth card to the controls.
  static constexpr float DealInterval = 0.3f;
  static constexpr float RevealDelay = 1.0f;
  /// The conversion of a full role's card into money: fade, then the money card.
  static constexpr float MoneyFade = 0.7f;
  static constexpr float MoneyWait = 0.8f;
  /// The weights rows 0 and 1 fall back to when they come up.
  static constexpr int GoldResetWeight = 3;
  static constexpr int PurpleResetWeight = 20;
  static constexpr int CardsPerDraw = 10;
  /// The ad error code answered when there is no ad manager to ask: "no video for now".
  static constexpr int kNoVideoCode = 4001;

  TenUI();
  ~TenUI() override;
  void OnEnter() override;

  /// What one slot of the ten-draw was given: decided and saved before the reveal.
  struct DealtCard {
    int row = -1;          ///< draw-table row index
    int kind = -1;         ///< ChoukaType of the row; -1 or another value: nothing dealt
    int quality = 0;       ///< the row's quality
    int roleId = 0;        ///< 0 when nothing was awarded (a quality without a pool)
    int debris = 0;        ///< fragments of a fragments card
    bool toMoney = false;  ///< the role was full: the card turns into money
    int money = 0;         ///< the amount paid for it
  };

  // Fields in the order of the original panel.
  engine::Button* OkBtn = nullptr;
  engine::Button* GoOnBtn = nullptr;
  std::shared_ptr<const engine::Template> RoleNum;
  std::string RoleNumPath = "Ui/UiChouka/TenUi/RoleNum";
  std::shared_ptr<const engine::Template> RoleDebris;
  std::string RoleDebPath = "Ui/UiChouka/TenUi/RoleDebris";
  std::shared_ptr<const engine::Template> Money;
  std::string MoneyPath = "Ui/UiChouka/TenUi/Money";
  engine::Ref<engine::GameObject> Parent;
  engine::Ref<engine::GameObject> List;
  std::optional<UserRoleData> CurrentRoleData;
  std::vector<UserRoleData> CurrentRoleDataList;
  std::optional<UserChouData> CurrentChouData;
  std::vector<std::string> weightAdd;
  std::optional<ChouKaNum> Choukanum;
  engine::Text* ChoukaNum = nullptr;  // the free ten-draws (Chouka "draw") left today
  std::vector<game::RoleData> RoleQualityOne, RoleQualityTwo, RoleQualityThree, RoleQualityFour;
  int RandomMaxNumber = 0;
  engine::Sprite ten_true, ten_false;
  int TempID = 0;
  int Testint = 0;

  /// The ten cards of the ten-draw in progress (or last done), in slot order.
  std::vector<DealtCard> Dealt;

  void InstRoleQualisyList();  // Qualisy (sic): quality
  void ResctLocalData();       // Resct (sic): reset
  void GerRandomMaxNumber();   // Ger (sic): get
  /// The chosen draw-table row for a number drawn from 0 to RandomMaxNumber - 1.
  int GetIndex();
  /// Starts a ten-draw: its cards are awarded and saved at once, then revealed.
  void StartTenDraw();
  void ChouKaNumAdd();  // counts a ten-draw (ChouKa "draw")
  /// Awards one card of row `data` (index `rowIndex`) for slot `pos`.
  void InstFunc(int rowIndex, const ChoukaData& data, int pos);
  void RefreshPanel();
  void AdActionCallBack(bool isReward, int errorCode);
  /// Another ten-draw without a free one left: asks for a rewarded video.
  void AskForVideo();

  // The award step (TenUIAward.cpp).
  void RoleFunc(const ChoukaData& data, int Pos);
  void InstDebrisFunc(const ChoukaData& data, int pos);
  void DebrisFunc(const ChoukaData& choukadata, const std::vector<game::RoleData>& roledata,
                  int pos);
  void JudgeRoleNum(int id, const std::vector<game::RoleData>& data);

  /// Why the draw table cannot be drawn from (fewer than two rows, no positive total, a quality
  /// a row names with no role), or "" when it can. Checked before a ten-draw is spent.
  static std::string DrawDataProblem();

  /// After the tenth card of a normal ten-draw: row `row` falls back to `fixedWeight` when it
  /// was picked (weightAdd), else takes its saved next weight (or grows by its WeightAdd); the
  /// saved record then holds the weight after that.
  void PityUpdate(int row, int fixedWeight, const char* pickedLine, const char* missedLine);

 private:
  engine::Routine ResctList();
  engine::Routine ButtonFunc();
  const std::vector<game::RoleData>* PoolOf(int quality) const;
  UserRoleData* FindWorking(int roleId);
  void ShowControls(bool on);
  void ClearSlots();
  engine::GameObject* Slot(int pos) const;

  // The reveal (TenUIAward.cpp).
  void ShowCard(const DealtCard& card, int pos);
  engine::Routine InstMoneyFunc(engine::Ref<engine::GameObject> card, int pos, int amount);
  void StartHosted(engine::Routine routine);

  engine::Ref<StartMgr> host_;
  std::vector<engine::RoutineHandle> routines_;
  bool waitingForVideo_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace game
