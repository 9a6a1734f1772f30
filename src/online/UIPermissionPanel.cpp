// SPDX-License-Identifier: MIT
#include "online/UIPermissionPanel.h"

#include "data/LocalMgr.h"
#include "frame/CommonText.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/device/Permission.h"
#include "platform/sdk/GamePlatformSdk.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

// Takes the player from the two consent dialogs to the log-in scene. Awake wires the buttons, then
// Start reads the stored consent: if both parts are accepted the dialogs are hidden and
// GetAuthorize runs at once, otherwise the buttons drive the flow. Accepting the privacy policy
// also leads to GetAuthorize, which requests permissions and starts the play-time check, whose
// result code decides between quitting and loading the next scene.
constexpr const char* kAgreementKey = "Agreement";

// Looks for the button under "Box/" first and falls back to FindChild on the dialog. A missing
// dialog, object or Button component gives null, which Awake tests for.
engine::Button* DialogButton(engine::GameObject* dialog, const char* name) {
  engine::GameObject* go = dialog ? dialog->FindPath(std::string("Box/") + name) : nullptr;
  if (!go && dialog) go = dialog->FindChild(name);
  return go ? go->GetComponent<engine::Button>() : nullptr;
}

void RefuseAndQuit() {
  engine::Log::Info("不同意，退出");
  engine::Application::Quit();
}

}  // namespace

void UIPermissionPanel::Awake() {
  YongHuGo = gameObject()->FindPath("YongHu");
  // The scene object is spelled "YinSi", unlike the member; changing this string to match the
  // member would lose the dialog.
  YingSiGo = gameObject()->FindPath("YinSi");
  YongHuBtnNo = DialogButton(YongHuGo.get(), "No");
  YongHuBtnYes = DialogButton(YongHuGo.get(), "Yes");
  YingSiBtnNo = DialogButton(YingSiGo.get(), "No");
  YingSiBtnYes = DialogButton(YingSiGo.get(), "Yes");
  // A missing button is only logged, and the buttons that were found are still wired below.
  if (!YongHuBtnNo || !YongHuBtnYes || !YingSiBtnNo || !YingSiBtnYes)
    engine::Log::Error(
        "UIPermissionPanel: the dialogs \"YongHu\" and \"YinSi\" need a \"No\" and "
        "a \"Yes\" button each");
  for (auto* b : {YongHuBtnNo, YingSiBtnNo})
    if (b) b->onClick.Add(this, RefuseAndQuit);
  if (YongHuBtnYes) YongHuBtnYes->onClick.Add(this, [this] { OnYongHuYes(); });
  if (YingSiBtnYes) YingSiBtnYes->onClick.Add(this, [this] { OnYingSiYes(); });
}

void UIPermissionPanel::Start() { CheckHasAgreement(); }

void UIPermissionPanel::CheckHasAgreement() {
  auto saved = LocalMgr::GetInstance().GetStringClass<Agreement>(kAgreementKey);
  if (!saved) {
    engine::Log::Info("首次打开");
    agreement = Agreement{};
    return;
  }
  // The saved flags are kept even when only one is set, so a later "Yes" adds to them instead of
  // erasing the earlier answer.
  agreement = *saved;
  if (agreement.yongHu == 1 && agreement.yingSi == 1) {
    if (YongHuGo) YongHuGo->SetActive(false);
    if (YingSiGo) YingSiGo->SetActive(false);
    GetAuthorize();
    return;
  }
  engine::Log::Info("有协议未同意");
}

void UIPermissionPanel::SaveAgreement() {
  LocalMgr::GetInstance().SetStringClass(kAgreementKey, agreement);
}

// Saved at once, so this answer survives if the player quits at the other dialog. The permission
// requests do not start from here but from OnYingSiYes.
void UIPermissionPanel::OnYongHuYes() {
  engine::Log::Info("用户协议");
  if (YongHuGo) YongHuGo->SetActive(false);
  agreement.yongHu = 1;
  SaveAgreement();
}

void UIPermissionPanel::OnYingSiYes() {
  engine::Log::Info("隐私政策");
  if (YingSiGo) YingSiGo->SetActive(false);
  agreement.yingSi = 1;
  SaveAgreement();
  GetAuthorize();
}

// The permission answers are only logged: a denial does not hold back the play-time check, which
// is begun without waiting for them.
void UIPermissionPanel::GetAuthorize() {
  engine::PermissionCallbacks answers;
  answers.granted = [](const std::string& name) { engine::Log::Info(name + " 允许"); };
  answers.denied = [](const std::string& name) { engine::Log::Info(name + " 拒绝"); };
  answers.deniedForGood = [](const std::string& name) { engine::Log::Info(name + " 不再询问"); };
  engine::Permission::RequestUserPermissions(list, answers);
  // The callbacks are handed to the SDK here, before StartPlayTimeCheck can produce a result for
  // them.
  InitPlayTimeCheck();
  auto& sdk = engine::Engine::Instance().Service<engine::GamePlatformSdk>();
  sdk.StartPlayTimeCheck(false, engine::Device::UniqueIdentifier(), "");
}

void UIPermissionPanel::InitPlayTimeCheck() {
  engine::Log::Info("实名制初始化");
  auto& sdk = engine::Engine::Instance().Service<engine::GamePlatformSdk>();
  std::string clientId = engine::Engine::Instance().settings().Get("platform.clientId", "");
  sdk.InitPlayTimeCheck(
      clientId, true, false, false,
      [](int code) {
        if (code == kClosedRealName) {
          engine::Application::Quit();
        } else if (code == kMayPlay) {
          engine::Engine::Instance().Service<engine::GamePlatformSdk>().EnterGame();
          engine::Engine::Instance().LoadScene(CommonText::GameLogin);
          engine::Log::Info("玩家登录后判断当前玩家可以进行游戏");
        }
      },
      [](const std::string& text) { engine::Log::Info("error: " + text); });
}

}  // namespace game
