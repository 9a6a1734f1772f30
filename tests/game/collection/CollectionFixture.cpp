// SPDX-License-Identifier: MIT
#include "CollectionFixture.h"

#include "app/ScriptInput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderSystem.h"

namespace dusk::test {

// Brings the game to the log-in scene with its first panel popped, and plays pointer drags frame
// by frame. Settings, store, tour step, recording audio and offscreen rendering must all be in
// place before the scene loads.
void CollectionTest::SetUp() {
  // The log-in scene as LoginSceneFixture opens it, with this test's settings set first.
  EngineFixture::SetUp();
  for (const auto& [key, value] : settings) engine().settings().Set(key, value);
  std::string error;
  ASSERT_TRUE(engine::Prefs::Open(dataDir() / "store.db", error)) << error;
  if (tourStepAtStart >= 0) engine::Prefs::SetInt("SetpIndex", tourStepAtStart);
  engine().Service<engine::AudioSystem>().UseRecordingBackend();
  engine().Service<engine::RenderSystem>().OpenOffscreen();
  ASSERT_TRUE(engine().LoadSceneNow("LoginScene"));
  StepFrames(2);
  panels().Pop();  // the first panel
  StepFrames(1);
}

// Returns false, with no pointer event sent, when either object is null or has no screen centre.
bool CollectionTest::Drag(engine::GameObject* from, engine::GameObject* to, int steps) {
  auto a = from ? ScriptInput::ScreenCentre(from) : std::nullopt;
  auto b = to ? ScriptInput::ScreenCentre(to) : std::nullopt;
  if (!a || !b) return false;
  input().InjectPointerDown(*a);
  StepFrames(1);
  for (int i = 1; i <= steps; ++i) {
    // Counting from 1 makes the last move land on the target: with 8 steps, 1/8 of the way up to
    // 8/8.
    input().InjectPointerMove(engine::Vec2::Lerp(*a, *b, static_cast<float>(i) / steps));
    StepFrames(1);
  }
  input().InjectPointerUp(*b);
  StepFrames(2);
  return true;
}

}  // namespace dusk::test
