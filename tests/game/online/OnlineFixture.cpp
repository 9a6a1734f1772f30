// SPDX-License-Identifier: MIT
#include "OnlineFixture.h"

#include "app/ScriptInput.h"
#include "app/ScriptRunner.h"
#include "frame/StartMgr.h"
#include "game/GameRegistry.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace dusk::test {

// Builds and drives a headless engine for the log-in tests. Restart swaps the engine but keeps the
// data directory, and StartGame then opens the store there, applies the settings and loads the
// scene. A test that plays a second launch therefore calls Restart and then StartGame. Click and
// TipsText work on the scene loaded last.
void OnlineFixture::Restart() {
  engine::Prefs::Close();
  auto keep = dataDir_;
  engine_.reset();
  engine::EngineOptions opt;
  opt.dataDir = keep;
  opt.headless = true;
  opt.seed = 12345;
  opt.seeded = true;
  engine_ = std::make_unique<engine::Engine>(opt);
  game::RegisterAllComponents(engine_->registry());
  engine_->settings().Set("net.offline", "1");
  engine::Clock::UseFake(engine::DateTime{2026, 1, 15, 10, 0, 0}, true);
}

void OnlineFixture::StartGame(const std::map<std::string, std::string>& settings,
                              const std::string& scene) {
  std::string error;
  // A failed ASSERT leaves only StartGame; the calling test goes on.
  ASSERT_TRUE(engine::Prefs::Open(dataDir() / "store.db", error)) << error;
  // The settings go in before the scene loads, so its start-up code already sees them;
  // "net.offline" = "0" here replaces the "1" from Restart.
  for (const auto& [k, v] : settings) engine().settings().Set(k, v);
  engine().Service<engine::AudioSystem>().UseRecordingBackend();
  engine().Service<engine::RenderSystem>().OpenOffscreen();
  ASSERT_TRUE(engine().LoadSceneNow(scene));
  StepFrames(2);
}

bool OnlineFixture::Click(engine::GameObject* go) {
  auto at = go ? ScriptInput::ScreenCentre(go) : std::nullopt;
  if (!at) return false;
  auto& input = engine().Service<engine::Input>();
  input.InjectPointerDown(*at);
  StepFrames(1);
  // Press and release fall in separate frames, so the UI sees each of them.
  input.InjectPointerUp(*at);
  StepFrames(1);
  return true;
}

bool OnlineFixture::Click(const std::string& nameOrPath) {
  return Click(ScriptRunner::FindActive(nameOrPath));
}

std::optional<std::string> OnlineFixture::TipsText() {
  // The message box on top is the last one on the main manager's canvas; the welcome box of
  // the start does not count.
  if (!game::StartMgr::Inst) return std::nullopt;
  engine::GameObject* canvas = game::StartMgr::Inst->gameObject()->FindChild("Canvas");
  if (!canvas) return std::nullopt;
  for (auto it = canvas->children().rbegin(); it != canvas->children().rend(); ++it) {
    engine::GameObject* panel = it->get();
    if (panel->name() != "UITipsPanel" || !panel->activeSelf()) continue;
    engine::GameObject* t = panel->FindPath("Box/Text");
    auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
    // The topmost active panel decides: if it is the welcome box, boxes beneath it are not
    // searched.
    if (!text || text->text().rfind("欢迎来到", 0) == 0) return std::nullopt;
    return text->text();
  }
  return std::nullopt;
}

}  // namespace dusk::test
