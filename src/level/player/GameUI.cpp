// SPDX-License-Identifier: MIT
#include "level/player/GameUI.h"

#include <memory>

#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UIGameSuspend.h"
#include "frame/UITool.h"
#include "level/player/PlayerCtr.h"
#include "level/roles/RoleManage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Light2D.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// Set in Awake and cleared in OnDestroy, so it is null whenever no HUD stands; users have to check
// it.
GameUI* GameUI::Instance = nullptr;
static engine::StaticReset resetGameUI{[] { GameUI::Instance = nullptr; }};

namespace {

constexpr const char* kGlobalLight = "Global Light 2D";
constexpr const char* kLampRoot = "ZhangAiWu/dengguang";
constexpr float kIconSeconds = 0.5f;
constexpr float kBackIconScale = 0.7f;

/// `format` with its "{0}" replaced by `value` ("第{0}天", 3 -> "第3天").
std::string FormatNumber(const std::string& format, int value) {
  std::string out = format;
  auto at = out.find("{0}");
  // A format without the placeholder is shown as it is, with no number; only the first "{0}" is
  // replaced.
  if (at == std::string::npos) return out;
  return out.replace(at, 3, std::to_string(value));
}

// Logs what is missing and returns null instead of failing. The callers store that null, and the
// setters skip a label that is null, so a HUD lacking one text still runs.
engine::Text* TextAt(engine::GameObject* root, std::string_view path) {
  engine::GameObject* go = root->FindPath(path);
  if (!go) {
    engine::Log::Error("GameUI: HUD里找不到 " + std::string(path));
    return nullptr;
  }
  auto* t = go->GetComponent<engine::Text>();
  if (!t) engine::Log::Error("GameUI: " + std::string(path) + " 没有文字组件");
  return t;
}

void ShowNumber(const engine::Ref<engine::Text>& text, int value) {
  if (text) text->SetText(std::to_string(value));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start

void GameUI::Awake() {
  // The arrow and the zombie labels are looked up here, ahead of Start, where the counters, dial
  // and buttons follow. The setters for both groups do nothing visible until their lookup has run.
  Instance = this;
  if (engine::GameObject* light = engine::GameObject::Find(kGlobalLight))
    globalLight_ = light->GetComponent<engine::Light2D>();
  if (!globalLight_) engine::Log::Error("GameUI: 场景里找不到全局光 \"Global Light 2D\"");
  engine::GameObject* root = gameObject();
  uiArrow_ = root->FindPath("UIArrow");
  imgZomBieHp_ = root->FindPath("DayTime/ImgZomBieHp");
  imgZomBieAttack_ = root->FindPath("DayTime/ImgZomBieAttack");
  if (imgZomBieHp_) txtZomBieHp_ = imgZomBieHp_->GetComponentInChildren<engine::Text>(true);
  if (imgZomBieAttack_)
    txtZomBieAttack_ = imgZomBieAttack_->GetComponentInChildren<engine::Text>(true);
  if (!uiArrow_) engine::Log::Error("GameUI: HUD里找不到 UIArrow");
  if (!txtZomBieHp_ || !txtZomBieAttack_)
    engine::Log::Error(
        "GameUI: HUD里找不到丧尸属性标签 DayTime/ImgZomBieHp、DayTime/ImgZomBieAttack");
}

void GameUI::OnEnable() {
  // A phone that loses the game's window (a call, the home key) pauses the level.
  engine::Engine::Instance().Service<engine::Input>().onFocusChanged.Add(this,
                                                                         [this](bool focused) {
                                                                           if (!focused)
                                                                             PauseForLostFocus();
                                                                         });
}

void GameUI::OnDisable() {
  // Uses the lookup that may return null, unlike OnEnable, so disabling the HUD also works when
  // the input service is not there.
  if (auto* input = engine::Engine::Instance().FindService<engine::Input>())
    input->onFocusChanged.Remove(this);
}

void GameUI::PauseForLostFocus() {
  if (engine::Time::timeScale() == 0) return;  // already paused (pause panel or level end)
  OnClickPause();
}

// The level opens at the start of a full day. The labels are found before the hero is made, so a
// counter changed while the hero is being set up already has its text to write to.
void GameUI::Start() {
  DayState = DayAndNightState::Day;
  TimeCtr = DayTimeLerp;
  FindChildren();
  GameStartShowHeroInfo();
  OneDayTimeLerp = DayTimeLerp + NightTimeLerp;
  // The top picture covers the day's share of the dial: with a day of 60 s and a night of 40 s it
  // is filled to 0.6. The check keeps a cycle of zero length out of the division.
  if (dialTop_ && OneDayTimeLerp > 0) dialTop_->SetFillAmount(DayTimeLerp / OneDayTimeLerp);
  ShowDay();
}

void GameUI::FindChildren() {
  engine::GameObject* root = gameObject();
  txtPeople_ = TextAt(root, "HeadIcon/PeoPleNumber");
  txtDanYao_ = TextAt(root, "DanYao/DanYaoNumber");
  txtFood_ = TextAt(root, "Food/FoodNumber");
  txtMoney_ = TextAt(root, "Money/MoneyNumber");
  txtDay_ = TextAt(root, "DayTime/DayText");
  if (engine::GameObject* top = root->FindPath("DayTime/Bottom/Top"))
    dialTop_ = top->GetComponent<engine::Image>();
  if (!dialTop_) engine::Log::Error("GameUI: HUD里找不到表盘 DayTime/Bottom/Top");
  pointer_ = root->FindPath("DayTime/Bottom/Pointer");
  if (!pointer_) engine::Log::Error("GameUI: HUD里找不到指针 DayTime/Bottom/Pointer");

  // These three are kept for Update and TogglePause, which must know whether the button on screen
  // could be pressed before a key or pad button acts for it.
  jiHe_ = root->FindPath("BtnJiHe");
  pause_ = root->FindPath("DayTime/Pause");
  attackType_ = root->FindPath("AttackType");
  if (engine::GameObject* jiHe = jiHe_.get()) {
    // Gathering lasts as long as the button is held, so it needs the press and the release
    // separately, not a click.
    AddTriggersListener(jiHe, engine::EventTriggerType::PointerDown,
                        [this](engine::PointerEventData&) { OnJiHePointDown(); });
    AddTriggersListener(jiHe, engine::EventTriggerType::PointerUp,
                        [this](engine::PointerEventData&) { OnJiHePointUp(); });
  } else {
    engine::Log::Error("GameUI: HUD里找不到集合按钮 BtnJiHe");
  }
  engine::GameObject* pause = root->FindPath("DayTime/Pause");
  if (auto* btn = pause ? pause->GetOrAddComponent<engine::Button>() : nullptr)
    btn->onClick.Add(this, [this] { OnClickPause(); });
  else
    engine::Log::Error("GameUI: HUD里找不到暂停按钮 DayTime/Pause");
  if (engine::GameObject* attack = root->FindPath("AttackType"))
    AddTriggersListener(attack, engine::EventTriggerType::PointerClick,
                        [this](engine::PointerEventData&) { OnChangeAttackType(); });
  else
    engine::Log::Error("GameUI: HUD里找不到攻击方式 AttackType");

  dao_ = root->FindPath("AttackType/Dao");
  qiang_ = root->FindPath("AttackType/Qiang");
  // The places where the two icons stand at the start become the two fixed slots: DaoPos is the
  // front one and QiangPos the back one, whichever icon is in them later. They are world
  // positions, as the moves in OnChangeAttackType expect.
  if (dao_) DaoPos = dao_->transform().position();
  if (qiang_) QiangPos = qiang_->transform().position();
  if (!dao_ || !qiang_)
    engine::Log::Error("GameUI: HUD里找不到 AttackType/Dao 或 AttackType/Qiang");

  // The head shows the hero in play.
  auto* head = root->FindPath("HeadIcon");
  auto* headImage = head ? head->GetComponent<engine::Image>() : nullptr;
  // Without a manager, a user record or a matching picture, the head keeps the sprite it already
  // has.
  if (headImage && StartMgr::Inst && UserMgr::CurrentUserData) {
    engine::Sprite face =
        StartMgr::FindPicture(StartMgr::Inst->HeroImageList, UserMgr::CurrentUserData->ID);
    if (face) headImage->SetSprite(face);
  }
}

void GameUI::GameStartShowHeroInfo() {
  if (!RoleManage::Inst) {
    engine::Log::Error("GameUI: 场景里没有角色管理器 RoleManage，无法创建英雄");
    return;
  }
  // Must come before the ID is read below, since it may change which hero is current.
  UserMgr::EnsurePlayableHero();  // a hero without a template would never leave the loading screen
  int heroId = 10001;
  if (UserMgr::CurrentUserData)
    heroId = UserMgr::CurrentUserData->ID;
  else
    engine::Log::Error("GameUI: 没有当前英雄的存档，使用英雄 10001");
  std::string path = std::string(CommonText::PlayerPath) + std::to_string(heroId);
  if (!RoleManage::Inst->GetObj<PlayerCtr>(path))
    engine::Log::Error("GameUI: 英雄模板 " + path + " 没有 PlayerCtr");
}

void GameUI::OnDestroy() {
  // A HUD that is gone must not be reached through the static any more.
  if (Instance == this) Instance = nullptr;
}

void GameUI::Fields(engine::FieldVisitor& f) {
  f("DayTimeLerp", DayTimeLerp);
  f("NightTimeLerp", NightTimeLerp);
  f("ColorNumber", ColorNumber);
  f("ForMatHp", ForMatHp);
  f("stringDay", stringDay);
}

// ---------------------------------------------------------------------------------------------
// Counters and labels

void GameUI::SetCurrentPeopleNumbe(int NumberChange) {
  // The argument is a change, not a new total: -1 takes one away. The total is kept even when the
  // label is missing, and nothing here limits it to zero or above. The three counters below work
  // the same way.
  CurrentPeopleNumber += NumberChange;
  ShowNumber(txtPeople_, CurrentPeopleNumber);
}

void GameUI::SetCurrentDanYaoNumber(int NumberChange) {
  CurrentDanYaoNumber += NumberChange;
  ShowNumber(txtDanYao_, CurrentDanYaoNumber);
}

void GameUI::SetCurrentFoodNumber(int NumberChange) {
  CurrentFoodNumber += NumberChange;
  ShowNumber(txtFood_, CurrentFoodNumber);
}

void GameUI::SetCurrentMoneyNumber(int NumberChange) {
  CurrentMoneyNumber += NumberChange;
  ShowNumber(txtMoney_, CurrentMoneyNumber);
}

void GameUI::ShowZomBieShuXing(bool value) {
  if (imgZomBieHp_) imgZomBieHp_->SetActive(value);
  if (imgZomBieAttack_) imgZomBieAttack_->SetActive(value);
}

void GameUI::ShowZomBieHp(int Number) {
  if (txtZomBieHp_) txtZomBieHp_->SetText(FormatNumber(ForMatHp, Number));
}

void GameUI::ShowZomBieAttack(int Number) {
  // The attack label shares ForMatHp with the health label, so changing that format changes both.
  if (txtZomBieAttack_) txtZomBieAttack_->SetText(FormatNumber(ForMatHp, Number));
}

void GameUI::SetUIArrow(bool Value) {
  if (uiArrow_) uiArrow_->SetActive(Value);
}

void GameUI::ShowDay() {
  if (txtDay_) txtDay_->SetText(FormatNumber(stringDay, CurrentDay));
}

// ---------------------------------------------------------------------------------------------
// Lamps

void GameUI::ReSetDengGuang(engine::Transform& Trans) { ReSetDengGuang(Trans.gameObject()); }

void GameUI::ReSetDengGuang(engine::GameObject* Trans) {
  // Emptied before the lookup, so a map without lamps does not leave the previous map's lamps in
  // the list for ShowLamps to switch.
  LuDengList.clear();
  DengGuangLight = Trans ? Trans->FindPath(kLampRoot) : nullptr;
  if (!DengGuangLight) {
    engine::Log::Error("GameUI: 地图 " + (Trans ? Trans->name() : std::string("(无)")) +
                       " 里找不到路灯 " + kLampRoot);
    return;
  }
  // Each child of the root is a lamp group, each child of a group one lamp.
  for (auto& group : DengGuangLight->children())
    for (auto& lamp : group->children()) LuDengList.emplace_back(lamp.get());
}

void GameUI::ShowLamps(bool on) {
  // The list holds references that can turn null when a lamp is destroyed with its map, so each
  // one is checked.
  for (auto& lamp : LuDengList)
    if (lamp) lamp->SetActive(on);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void GameUI::AddTriggersListener(engine::GameObject* obj, engine::EventTriggerType eventType,
                                 std::function<void(engine::PointerEventData&)> action) {
  UITool::AddTriggersListener(obj, eventType, std::move(action));
}

// Press and release come as a pair, from the pointer or from the pad's A button in Update. The
// hero is told true here and false in OnJiHePointUp, so a missing release would leave the
// gathering on.
void GameUI::OnJiHePointDown() {
  ShowJiHePressed(true);
  if (PlayerCtr::GetInstance) PlayerCtr::GetInstance->ChangeRoleJiHe(true);
}

void GameUI::OnJiHePointUp() {
  ShowJiHePressed(false);
  if (PlayerCtr::GetInstance) PlayerCtr::GetInstance->ChangeRoleJiHe(false);
}

void GameUI::ShowJiHePressed(bool pressed) {
  // The same tint as any other button held down.
  auto* image = jiHe_ ? jiHe_->GetComponent<engine::Image>() : nullptr;
  if (image) image->SetTint(pressed ? engine::ColorBlock{}.pressedColor : engine::Color::White());
}

// True only if a pointer could reach the button: it is active along with its parents and nothing
// covers it. With no event system the answer is no, so keys and pad do nothing.
bool GameUI::Uncovered(const engine::Ref<engine::GameObject>& button) const {
  if (!button || !button->activeInHierarchy()) return false;
  auto* events = engine::EventSystem::current();
  return events && !events->IsCovered(button.get());
}

void GameUI::TogglePause() {
  // A time scale of 0 is the sign for "paused", so the same key opens the pause panel while the
  // game runs and closes it while it stands still.
  if (engine::Time::timeScale() != 0) {
    if (Uncovered(pause_)) OnClickPause();
    return;
  }
  // Paused: only the pause panel's own resume is ours to press (not a level end, say).
  auto* stack = StartMgr::Inst ? StartMgr::Inst->panelMgr.get() : nullptr;
  // The cast gives null when another panel is on top, and the key then does nothing.
  auto* suspend = stack ? dynamic_cast<UIGameSuspend*>(stack->Top()) : nullptr;
  if (suspend && suspend->Continue_Btn) suspend->Continue_Btn->Press();
}

void GameUI::Update() {
  using engine::GamepadButton;
  using engine::Input;
  auto* events = engine::EventSystem::current();
  // While a text field takes input, P is a letter and must not pause. The pad's Start button is
  // not held back by this.
  const bool typing = events && events->wantsTextInput();
  if ((!typing && Input::GetKeyDown(engine::KeyCode::P)) ||
      Input::GetButtonDown(GamepadButton::Start))
    TogglePause();
  if (Input::GetButtonDown(GamepadButton::X) && Uncovered(attackType_)) OnChangeAttackType();
  // padGathers_ records that the pad began the gathering. The release is then sent even if the
  // button has been covered or hidden in the meantime, and letting go of an A press that began
  // nothing sends none.
  if (Input::GetButtonDown(GamepadButton::A) && !padGathers_ && Uncovered(jiHe_)) {
    padGathers_ = true;
    OnJiHePointDown();
  } else if (padGathers_ && !Input::GetButton(GamepadButton::A)) {
    padGathers_ = false;
    OnJiHePointUp();
  }
}

void GameUI::OnClickPause() {
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  // Without the panel stack nothing could resume the game, so it is not paused.
  if (!StartMgr::Inst || !StartMgr::Inst->panelMgr) {
    engine::Log::Error("GameUI: 没有主管理器的面板栈，不能暂停");
    return;
  }
  // A scale of 0 stops the scaled frame time that drives the day clock, and it is also what
  // PauseForLostFocus and TogglePause test, so a second pause panel is not pushed on top of the
  // first.
  engine::Time::SetTimeScale(0);
  StartMgr::Inst->panelMgr->Push(std::make_unique<UIGameSuspend>());
}

void GameUI::OnChangeAttackType() {
  // The old value picks the sound: leaving IsJinZan plays the gun sound, returning to it the melee
  // one. Everything after this uses the new value.
  bool wasJinZan = IsJinZan;
  IsJinZan = !IsJinZan;
  MusicHelper::GetInstance()->PlayEffect(wasJinZan ? CommonText::GunGetBg
                                                   : CommonText::CCWeaponGetBg);
  // The icon of the mode now in use moves to the front slot at full size, while the other shrinks
  // to 0.7 in the back slot.
  engine::GameObject* front = IsJinZan ? dao_.get() : qiang_.get();
  engine::GameObject* back = IsJinZan ? qiang_.get() : dao_.get();
  // A second click within the half second takes over from the first swap.
  for (engine::GameObject* icon : {front, back})
    if (icon) engine::DOKill(*icon);
  if (front) {
    engine::DOMove(front->transform(), DaoPos, kIconSeconds);
    engine::DOScale(front->transform(), 1.f, kIconSeconds);
  }
  if (back) {
    engine::DOMove(back->transform(), QiangPos, kIconSeconds);
    engine::DOScale(back->transform(), kBackIconScale, kIconSeconds);
  }
  // The hero is told last and gets the new value, so the icons and the hero's attack agree.
  if (PlayerCtr::GetInstance) PlayerCtr::GetInstance->CheckAttackType(IsJinZan);
}

// ---------------------------------------------------------------------------------------------
// The clock, in the late step

void GameUI::LateUpdate() {
  float dt = engine::Time::deltaTime();
  // Passes the phase that would follow the present one; CheckPhase switches to it only when the
  // countdown has run out. The light comes after it, so a ramp begun by a switch takes its first
  // step in the same frame.
  CheckPhase(DayState == DayAndNightState::Day ? DayAndNightState::Night : DayAndNightState::Day);
  if (ChangeClor) RunLightRamp(dt);
  RunDial(dt);
}

void GameUI::CheckPhase(DayAndNightState next) {
  // TimeCtr holds the seconds left in the phase. Reaching exactly 0 already switches, and SwitchTo
  // refills it with the length of the new phase.
  TimeCtr -= engine::Time::deltaTime();
  if (TimeCtr > 0) return;
  SwitchTo(next);
}

void GameUI::SwitchTo(DayAndNightState next) {
  // The state is set before the listeners are called, so one that reads DayState sees the phase it
  // is told about.
  DayState = next;
  ChangeClor = true;
  if (ActionCallBack::DayAndNightAction.HasListeners()) ActionCallBack::DayAndNightAction(next);
  PlayerCtr* hero = PlayerCtr::GetInstance;
  if (next == DayAndNightState::Night) {
    MusicHelper::GetInstance()->PlayEffect(CommonText::DayBlackBg);
    TimeCtr = NightTimeLerp;  // the overshoot of the day is dropped
    ShowLamps(true);
    if (hero) hero->ShowWeaponEffect(true);
    return;
  }
  MusicHelper::GetInstance()->PlayEffect(CommonText::DayWhiteBg);
  // The day number goes up at dawn, before the week count and the label below use it, so both show
  // the new day.
  ++CurrentDay;
  if (StartMgr::Inst &&
      StartMgr::Inst->GetCurrentMoShi() == static_cast<int>(StartGameMoShi::WuJing)) {
    // Whole weeks only, by integer division: on day 13 weeks is 1, giving a factor of 1.1 and a
    // label of 10; on day 14 it is 2, giving 1.2 and 20. Before day 7 the factor stays 1. Other
    // modes skip this block.
    int weeks = CurrentDay / 7;
    if (hero) hero->SetZombieAHPUp(1 + 0.1f * static_cast<float>(weeks));
    ShowZomBieHp(weeks * 10);
  }
  ShowDay();
  TimeCtr = DayTimeLerp;
  ShowLamps(false);
  if (hero) hero->ShowWeaponEffect(false);
}

void GameUI::RunLightRamp(float dt) {
  // Brightness changes by 0.4 per second, so falling from 1 to a ColorNumber of 0.4 takes 1.5 s.
  // Night lowers it to ColorNumber and day raises it to 1. The ramp ends on the first frame that
  // reaches or passes its goal, and a switch in mid-ramp turns it round from the present value.
  float step = dt * 0.4f;
  if (DayState == DayAndNightState::Night) {
    CurrentNumber -= step;
    if (CurrentNumber <= ColorNumber) ChangeClor = false;
  } else {
    CurrentNumber += step;
    if (CurrentNumber >= 1) ChangeClor = false;
  }
  // Runs on the last frame of the ramp too, so the light ends on the value that stopped it.
  ApplyLight();
}

void GameUI::ApplyLight() {
  // Equal red, green and blue change only the brightness, not the hue.
  if (globalLight_) globalLight_->SetColor({CurrentNumber, CurrentNumber, CurrentNumber, 1});
}

void GameUI::RunDial(float dt) {
  // The pointer keeps its own time over the whole cycle, apart from TimeCtr, which restarts with
  // each phase.
  TimeZhiZhen += dt;
  float angle = 0;
  // A full cycle returns the pointer to 0. Otherwise the angle is the share of the cycle gone by,
  // negative so that it turns clockwise: 25 s into a cycle of 100 s gives -90 degrees. With a
  // cycle length of 0 the first branch is taken each frame, and the pointer stays upright.
  if (TimeZhiZhen >= OneDayTimeLerp)
    TimeZhiZhen = 0;
  else if (OneDayTimeLerp > 0)
    angle = -360.f * TimeZhiZhen / OneDayTimeLerp;
  if (pointer_) pointer_->transform().SetLocalEulerAngles({0, 0, angle});
}

}  // namespace game
