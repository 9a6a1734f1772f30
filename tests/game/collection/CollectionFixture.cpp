// SPDX-License-Identifier: MIT
#include "CollectionFixture.h"

#include "app/ScriptInput.h"

namespace dusk::test {

bool CollectionTest::Drag(engine::GameObject* from, engine::GameObject* to, int steps) {
  auto a = from ? ScriptInput::ScreenCentre(from) : std::nullopt;
  auto b = to ? ScriptInput::ScreenCentre(to) : std::nullopt;
  if (!a || !b) return false;
  input().InjectPointerDown(*a);
  StepFrames(1);
  for (int i = 1; i <= steps; ++i) {
    input().InjectPointerMove(engine::Vec2::Lerp(*a, *b, static_cast<float>(i) / steps));
    StepFrames(1);
  }
  input().InjectPointerUp(*b);
  StepFrames(2);
  return true;
}

}  // namespace dusk::test
