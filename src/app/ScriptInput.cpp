// SPDX-License-Identifier: MIT
#include "app/ScriptInput.h"

// Placeholder until the input and UI modules land: every injection is a no-op.
namespace dusk {

std::optional<engine::Vec2> ScriptInput::ScreenCentre(engine::GameObject*) { return std::nullopt; }
engine::GameObject* ScriptInput::TopmostAt(engine::Vec2) { return nullptr; }
std::optional<engine::Vec2> ScriptInput::WorldToScreen(engine::Vec2) { return std::nullopt; }
void ScriptInput::PointerDown(engine::Vec2) {}
void ScriptInput::PointerMove(engine::Vec2) {}
void ScriptInput::PointerUp(engine::Vec2) {}
bool ScriptInput::KeyDown(const std::string&) { return false; }
bool ScriptInput::KeyUp(const std::string&) { return false; }
bool ScriptInput::IsKnownKey(const std::string&) { return true; }
void ScriptInput::TypeText(const std::string&) {}
std::optional<std::string> ScriptInput::TextOf(engine::GameObject*) { return std::nullopt; }
bool ScriptInput::Screenshot(const std::string&, std::string& error) {
  error = "screenshots need the render module";
  return false;
}

}  // namespace dusk
