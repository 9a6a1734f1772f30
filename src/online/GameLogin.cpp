// SPDX-License-Identifier: MIT
#include "online/GameLogin.h"

#include <nlohmann/json.hpp>

#include "frame/BasePanel.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITool.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/GamePlatformSdk.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

// Connects the log-in scene's buttons to the platform SDK and moves a strip of controls onto
// panels that have a slot for it. Awake initialises the SDK before the other calls on it, binds
// the buttons and listens for pushed panels. Start catches up on panels already on the stack, then
// asks for the current user and opens the log-in if there is none. Both routes move the strip
// through JoinPanel. SDK answers arrive in callbacks that write to the log; the component keeps no
// account data.
engine::GamePlatformSdk& PlatformSdk() {
  return engine::Engine::Instance().Service<engine::GamePlatformSdk>();
}

// Enough of an account id to tell two apart in the log, not enough to name anyone.
std::string MaskedId(const std::string& id) {
  // An id of four characters or fewer is hidden whole, since the prefix would show all of it;
  // "abcdef" becomes "abcd***".
  return id.size() <= 4 ? std::string("***") : id.substr(0, 4) + "***";
}

// Each placeholder is replaced once, at its first place, and a missing one is skipped, so a
// pattern with only {0} can leave out b.
std::string FillPattern(std::string pattern, const std::string& a, const std::string& b = "") {
  if (auto p = pattern.find("{0}"); p != std::string::npos) pattern.replace(p, 3, a);
  if (auto p = pattern.find("{1}"); p != std::string::npos) pattern.replace(p, 3, b);
  return pattern;
}

}  // namespace

void GameLogin::Fields(engine::FieldVisitor& f) {
  f("BtnLogin", BtnLogin);
  f("BtnOut", BtnOut);
  f("BtnGetInfo", BtnGetInfo);
  f("BtnChecklogin", BtnChecklogin);
  f("BtnOpenDongTai", BtnOpenDongTai);
  f("BtnCloseDongTai", BtnCloseDongTai);
  f("StripToggle", StripToggle);
  f("StripButtons", StripButtons);
}

void GameLogin::Awake() {
  engine::Log::Info("进入游戏");
  const auto& s = engine::Engine::Instance().settings();
  PlatformSdk().Init(s.Get("platform.clientId", ""), s.Get("platform.clientToken", ""),
                     s.Get("platform.server", ""));
  engine::Log::Info("初始化完成");
  // An unset reference, or an object without a Button, is passed over, so a scene may leave out
  // any of these buttons.
  auto bind = [this](engine::Ref<engine::GameObject>& go, void (GameLogin::*op)()) {
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    if (b) b->onClick.Add(this, [this, op] { (this->*op)(); });
  };
  bind(BtnLogin, &GameLogin::ClickLoginAsync);
  bind(BtnOut, &GameLogin::OutLogin);
  bind(BtnGetInfo, &GameLogin::GetUserinfoAsync);
  bind(BtnChecklogin, &GameLogin::GetLoginInfo);
  bind(BtnOpenDongTai, &GameLogin::OpenDongTaiView);
  bind(BtnCloseDongTai, &GameLogin::CloseDongTaiView);
  if (auto* toggle = StripToggle ? StripToggle->GetComponent<engine::Button>() : nullptr)
    toggle->onClick.Add(this, [this] {
      if (StripButtons) StripButtons->SetActive(!StripButtons->activeSelf());
    });
  // The strip is whatever object holds the toggle, so the toggle travels with it when JoinPanel
  // changes the parent.
  if (StripToggle) strip_ = engine::Ref<engine::GameObject>(StripToggle->parent());
  // Registered under this as the key, which OnDestroy uses to remove it; a listener left behind
  // would call into a destroyed component.
  PanelMgr::PanelPushed.Add(this, [this](BasePanel* panel) { JoinPanel(panel); });
}

void GameLogin::OnDestroy() {
  PanelMgr::PanelPushed.Remove(this);
  // The strip belongs to the log-in scene even while it sits on a panel that outlives it.
  if (engine::GameObject* strip = strip_.get(); strip && strip->parent() != gameObject())
    engine::Destroy(strip);
}

// Null at any step, from the panel to its screen to the named child, means that this panel does
// not take the strip.
engine::GameObject* GameLogin::StripSlotOf(BasePanel* panel) {
  engine::GameObject* screen =
      panel && panel->UITool() ? panel->UITool()->activePanel.get() : nullptr;
  return screen ? screen->FindPath(StripSlotName) : nullptr;
}

void GameLogin::JoinPanel(BasePanel* panel) {
  engine::GameObject* slot = StripSlotOf(panel);
  engine::GameObject* strip = strip_.get();
  // A panel without a slot leaves the strip where it is, so the first pushed panel that has one
  // gets it.
  if (!slot || !strip || strip->parent() == slot) return;
  // Once on a panel the strip stays there: it goes when that panel's screen goes.
  if (strip->parent() != gameObject()) return;
  strip->SetParent(slot, false);
}

void GameLogin::Start() {
  // A launch panel pushed before this object woke still gets the strip.
  if (StartMgr::Inst && StartMgr::Inst->panelMgr)
    for (const auto& panel : StartMgr::Inst->panelMgr->stackPanel) JoinPanel(panel.get());
  // The answer may come after this component has gone, so the callback holds a Ref and tests it
  // instead of capturing this.
  engine::Ref<GameLogin> self(this);
  PlatformSdk().GetCurrentUser([self](std::optional<engine::PlatformUser> user) {
    if (!self) return;
    if (user)
      engine::Log::Info("已登录");
    else
      self->ClickLoginAsync();
  });
}

void GameLogin::ClickLoginAsync() {
  // The callback captures nothing, so it can run whether or not this component still exists.
  PlatformSdk().Login(
      [](std::optional<engine::PlatformUser> user, std::optional<engine::PlatformError> error) {
        // Any error ends here and is also logged as a cancelled log-in, whatever its code.
        if (error) {
          engine::Log::Info(FillPattern("encounter exception:{0} message:{1}",
                                        std::to_string(error->code), error->message));
          engine::Log::Info("登录取消");
          return;
        }
        // An answer with neither error nor user is dropped without a log line.
        if (!user) return;
        engine::Log::Info(FillPattern("login sucess:{0}", MaskedId(user->objectId)));
        // The id, nickname and avatar are read here; nothing else in the game uses them.
        [[maybe_unused]] const std::string& objectId = user->objectId;
        [[maybe_unused]] const std::string& nickname = user->nickname;
        [[maybe_unused]] const std::string& avatar = user->avatar;
      });
}

// Only reports the state; unlike Start, it does not open the log-in when nobody is logged in.
void GameLogin::GetLoginInfo() {
  PlatformSdk().GetCurrentUser([](std::optional<engine::PlatformUser> user) {
    engine::Log::Info(user ? "已登录" : "当前未登录");
  });
}

void GameLogin::GetUserinfoAsync() {
  PlatformSdk().FetchProfile([](const std::string& json) {
    // Only the names of the profile's fields reach the log.
    auto j = nlohmann::ordered_json::parse(json, nullptr, false);
    // Each top-level value is overwritten whole, nested ones included: {"a":7,"b":{"c":1}} is
    // logged as {"a":"***","b":"***"}.
    if (j.is_object())
      for (auto& [key, value] : j.items()) value = "***";
    // With exceptions turned off in parse, malformed text gives a discarded value, logged as {}.
    // The ordered type keeps the fields in the order received.
    engine::Log::Info("profile: " + (j.is_discarded() ? std::string("{}") : j.dump()));
  });
}

// Nothing follows the log-out here: the log-in is not reopened until its button is pressed or
// Start runs on a new instance.
void GameLogin::OutLogin() {
  PlatformSdk().Logout([] {});
}

void GameLogin::OpenDongTaiView() { PlatformSdk().OpenFeedView(true); }

void GameLogin::CloseDongTaiView() { PlatformSdk().CloseFeedView("提示", "匹配成功，进入游戏"); }

}  // namespace game
