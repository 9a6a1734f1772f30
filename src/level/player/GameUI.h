// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/GameEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventTrigger.h"

namespace engine {
class GameObject;
class Image;
class Light2D;
class PointerEventData;
class Text;
class Transform;
}  // namespace engine

namespace game {

/// The heads-up display of a level and the keeper of its clock: day and night, the day count,
/// the global light and the street lamps, the band's four counters, the endless-mode zombie
/// labels and the pause, attack-type and gather buttons. One per level, on the root of the HUD
/// template; it creates the hero when the level starts. All times are seconds of scaled time.
class GameUI : public engine::Component {
 public:
  /// The HUD of the running level; set on creation, never cleared by the HUD itself.
  static GameUI* Instance;

  // Clock (template fields: DayTimeLerp, NightTimeLerp, ColorNumber, ForMatHp, stringDay).
  /// Length of a day phase, seconds (default 150).
  float DayTimeLerp = 150;
  /// Length of a night phase, seconds (default 40).
  float NightTimeLerp = 40;
  /// One full cycle, seconds; set at start to DayTimeLerp + NightTimeLerp.
  float OneDayTimeLerp = 0;
  /// Current phase; read by the zombies and the hero's healing skill.
  DayAndNightState DayState = DayAndNightState::Day;
  /// Countdown of the current phase, seconds.
  float TimeCtr = 0;
  /// Seconds on the dial pointer (ZhiZhen), 0 to OneDayTimeLerp.
  float TimeZhiZhen = 0;
  /// A light ramp is running (Clor, sic).
  bool ChangeClor = false;
  /// Grey level of the global light (1 = full day).
  float CurrentNumber = 1;
  /// Grey level at which the night ramp stops (default 0.156).
  float ColorNumber = 0.156f;
  /// Format of both zombie strength labels.
  std::string ForMatHp = "+{0}%";
  /// Format of the day label.
  std::string stringDay = "第{0}天";

  /// Attack type chosen on the HUD: true = melee (JinZhan), false = ranged.
  bool IsJinZan = true;

  /// The street lamps (LuDeng) of the current map (grandchildren of its "ZhangAiWu/dengguang":
  /// obstacles/lamp light).
  std::vector<engine::Ref<engine::GameObject>> LuDengList;
  /// The lamp root of the current map.
  engine::Ref<engine::GameObject> DengGuangLight;
  /// World positions of the melee icon (Dao "blade", front slot) and the ranged icon (Qiang
  /// "gun", back slot), taken at start.
  engine::Vec3 DaoPos{0, 0, 0};
  engine::Vec3 QiangPos{0, 0, 0};

  int GetCurrentDay() const { return CurrentDay; }
  int GetCurrentPeopleNumber() const { return CurrentPeopleNumber; }
  int GetCurrentDanYaoNumber() const { return CurrentDanYaoNumber; }
  int GetCurrentFoodNumber() const { return CurrentFoodNumber; }
  int GetCurrentMoneyNumber() const { return CurrentMoneyNumber; }

  /// Add a change (may be negative, never clamped) to a counter copy and show the new total.
  void SetCurrentPeopleNumbe(int NumberChange);
  void SetCurrentDanYaoNumber(int NumberChange);
  void SetCurrentFoodNumber(int NumberChange);
  void SetCurrentMoneyNumber(int NumberChange);

  /// Shows or hides both zombie strength (ShuXing "attributes") labels (endless mode).
  void ShowZomBieShuXing(bool value);
  /// Label texts: ForMatHp filled with the number (10 gives "+10%").
  void ShowZomBieHp(int Number);
  void ShowZomBieAttack(int Number);
  /// Shows or hides the exit pointer "UIArrow".
  void SetUIArrow(bool Value);
  /// Collects the lamps of a newly placed map (the grandchildren of "ZhangAiWu/dengguang", in
  /// child order) into LuDengList; the lamps' visibility is left as it is.
  void ReSetDengGuang(engine::Transform& Trans);
  void ReSetDengGuang(engine::GameObject* Trans);

  /// Gather button pressed / released: the band gathers while it is held, and the button shows
  /// its pressed tint.
  void OnJiHePointDown();
  void OnJiHePointUp();
  /// Stops game time and pushes the pause panel.
  void OnClickPause();
  /// Flips melee/ranged, swaps the two icons over 0.5 s and tells the hero controller.
  void OnChangeAttackType();
  /// Gives `obj` an event trigger if it has none and appends a handler for `eventType`.
  void AddTriggersListener(engine::GameObject* obj, engine::EventTriggerType eventType,
                           std::function<void(engine::PointerEventData&)> action);
  /// Creates the hero ("Role/Player/" + the current hero id) through the role manager.
  void GameStartShowHeroInfo();

  /// The scene's global light the clock drives, or nullptr.
  engine::Light2D* GlobalLight() const { return globalLight_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Losing the window's focus pauses the level as the pause button does (once).
  void PauseForLostFocus();
  /// The key P (or a pad's Start) pauses the level as the pause button does, and resumes it from
  /// the pause panel as its continue button does.
  void TogglePause();
  void Start() override;
  /// Desktop and pad controls: P and Start pause, a pad's A gathers while held, X switches the
  /// attack type; each acts only while its HUD button could be pressed (no panel over it).
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  void FindChildren();
  void CheckPhase(DayAndNightState next);
  void SwitchTo(DayAndNightState next);
  void ShowLamps(bool on);
  void RunLightRamp(float dt);
  void RunDial(float dt);
  void ApplyLight();
  void ShowDay();

  int CurrentDay = 1;
  int CurrentPeopleNumber = 1;
  int CurrentDanYaoNumber = 0;  // DanYao: ammunition
  int CurrentFoodNumber = 0;
  int CurrentMoneyNumber = 0;

  engine::Ref<engine::Light2D> globalLight_;
  engine::Ref<engine::GameObject> uiArrow_;
  engine::Ref<engine::GameObject> imgZomBieHp_;
  engine::Ref<engine::GameObject> imgZomBieAttack_;
  engine::Ref<engine::Text> txtZomBieHp_;
  engine::Ref<engine::Text> txtZomBieAttack_;
  engine::Ref<engine::Text> txtPeople_;
  engine::Ref<engine::Text> txtDanYao_;
  engine::Ref<engine::Text> txtFood_;
  engine::Ref<engine::Text> txtMoney_;
  engine::Ref<engine::Text> txtDay_;
  engine::Ref<engine::Image> dialTop_;
  engine::Ref<engine::GameObject> pointer_;
  engine::Ref<engine::GameObject> dao_;
  engine::Ref<engine::GameObject> qiang_;
  engine::Ref<engine::GameObject> jiHe_;
  engine::Ref<engine::GameObject> pause_;
  engine::Ref<engine::GameObject> attackType_;
  bool padGathers_ = false;  // the pad's A holds the gather button
  void ShowJiHePressed(bool pressed);
  bool Uncovered(const engine::Ref<engine::GameObject>& button) const;
};

}  // namespace game
