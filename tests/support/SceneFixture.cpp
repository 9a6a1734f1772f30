// SPDX-License-Identifier: MIT
#include "support/SceneFixture.h"

#include "app/ScriptInput.h"
#include "app/ScriptRunner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"

namespace dusk::test {

// Starts the game at its log-in scene and feeds it presses and keys. The store, the saved tour
// step and the recording and offscreen backends are set up before the scene loads, so its first
// frames already find them. Click and PressKey leave a frame between press and release.
void LoginSceneFixture::SetUp() {
  EngineFixture::SetUp();
  std::string error;
  ASSERT_TRUE(engine::Prefs::Open(dataDir() / "store.db", error)) << error;
  if (tourStepAtStart >= 0) engine::Prefs::SetInt("SetpIndex", tourStepAtStart);
  engine().Service<engine::AudioSystem>().UseRecordingBackend();
  engine().Service<engine::RenderSystem>().OpenOffscreen();
  ASSERT_TRUE(engine().LoadSceneNow("LoginScene"));
  StepFrames(2);
}

bool LoginSceneFixture::Click(const std::string& nameOrPath) {
  engine::GameObject* go = ScriptRunner::FindActive(nameOrPath);
  auto at = go ? ScriptInput::ScreenCentre(go) : std::nullopt;
  // An object not found and one without a screen centre both end here, before any input is
  // injected.
  if (!at) return false;
  input().InjectPointerDown(*at);
  StepFrames(1);
  input().InjectPointerUp(*at);
  StepFrames(1);
  return true;
}

void LoginSceneFixture::PressKey(engine::KeyCode key) {
  input().InjectKeyDown(key);
  StepFrames(1);
  input().InjectKeyUp(key);
  StepFrames(1);
}

}  // namespace dusk::test
