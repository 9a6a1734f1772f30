// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "frame/BasePanel.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

/// The panel that closes a level, pushed with the result: victory when the hero reaches the end
/// of a stage or of the tutorial, defeat when the hero's death animation has finished. It freezes
/// the game (its screens animate in unscaled time), shows the money to be paid (half of it after
/// a defeat), pays it out on "Submit_Btn" and goes back to "LobbyScene", reporting the run to the
/// game server outside the tutorial. "AD_Btn" triples the money by a rewarded video (once per
/// screen, and only when the hero has money to triple); on the defeat screen "Resurrection_Btn"
/// revives the hero by a rewarded video, as often as the player likes, until the triple is taken. A
/// stage victory opens the next stage at once and, with a band of five or more, gives a free
/// ten-draw.
///
/// Money is paid once: the store takes it before the lobby is loaded, and a second press (or
/// one while the scene is changing) pays nothing. An ad answer that arrives after the panel has
/// gone reaches nobody.
class UIGameEnd : public BasePanel {
 public:
  static inline const std::string path = "Ui/UIGameEnd/UIGameEnd";
  static inline const std::string ChongJiangString = "十连抽机会";  // ChongJiang: bonus draw
  /// A band of this many (the hero included) earns the free ten-draw.
  static constexpr int kTenDrawBand = 5;
  /// Stages up to this one open the next one when won.
  static constexpr int kLastStageThatUnlocks = 15;
  /// Ad statistics types of the two videos.
  static constexpr int kAdTriple = 4;
  static constexpr int kAdRevive = 3;
  /// The answer when no video can be shown at all.
  static constexpr int kNoVideoCode = 4001;

  /// `GameState`: true victory, false defeat. `obj` is not used (every caller passes none).
  explicit UIGameEnd(bool GameState, void* obj = nullptr);
  ~UIGameEnd() override;

  void OnEnter() override;

  /// Collect: pays GetMoney, reports the run (not in the tutorial) and loads the lobby.
  void SubmitBtnFunc();
  /// Triple: a rewarded video; its reward makes the money three times the hero's.
  void AdBtnFunc();
  /// Revive: a rewarded video; its reward brings the hero back and the level goes on.
  void ResurrectionBtnFunc();
  void OnAdCallBackSanBie(bool isReward, int errorCode);
  void OnAdCallBackResurrection(bool isReward, int errorCode);

  bool GameState = false;
  void* obj = nullptr;
  engine::GameObject* GameSuccessGo = nullptr;
  engine::GameObject* GameFailGo = nullptr;
  engine::Button* Submit_Btn = nullptr;
  engine::Button* AD_Btn = nullptr;
  engine::Button* Resurrection_Btn = nullptr;
  engine::Text* getMoneyNum = nullptr;
  engine::Text* getCJNum = nullptr;  // CJ: ChouJiang, the ten-draw won
  /// The money collecting pays.
  float GetMoney = 0;

  /// The money has been paid (the panel is on its way out).
  bool Paid() const { return paid_; }

 private:
  void EnterVictory();
  void EnterDefeat();
  void VictoryRewards();
  void UnlockNextStage();
  void GrantTenDraw();
  void ShowMoney();
  void OfferTriple();
  static bool HasMoneyToTriple();
  void PlayVictoryAnimation();
  void PlayDefeatAnimation();
  void Bind(engine::GameObject* screen, bool defeat);
  void ReportRun();
  void AdFailed(int errorCode);
  /// Runs `apply` on the frame loop, unless the panel has gone by then.
  void OnMainLoop(void (UIGameEnd::*apply)());
  void ApplyTriple();
  void ApplyRevive();

  void ShowVideo(int adType);

  /// Paid, or revived: the screen takes no more presses.
  bool closed_ = false;
  bool paid_ = false;
  bool adPending_ = false;
  bool tripled_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace game
