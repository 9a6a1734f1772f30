// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

namespace dusk {

/// What the script runner needs from input, UI and rendering: the same injection path the
/// window's mouse and keyboard events take.
class ScriptInput {
 public:
  /// The screen point at the centre of a UI object's rectangle; nothing for a non-UI object.
  static std::optional<engine::Vec2> ScreenCentre(engine::GameObject* uiObject);
  /// The object that would take a touch at a screen point (the topmost raycast target).
  static engine::GameObject* TopmostAt(engine::Vec2 screen);
  static std::optional<engine::Vec2> WorldToScreen(engine::Vec2 world);
  /// Whether a screen point lies inside the screen (points on its border count as outside).
  static bool OnScreen(engine::Vec2 screen);
  static void PointerDown(engine::Vec2 screen);
  static void PointerMove(engine::Vec2 screen);
  static void PointerUp(engine::Vec2 screen);
  /// False when the key name is unknown.
  static bool KeyDown(const std::string& key);
  static bool KeyUp(const std::string& key);
  static bool IsKnownKey(const std::string& key);
  static void TypeText(const std::string& utf8);
  /// The text a UI object shows (its Text component); nothing when it has none.
  static std::optional<std::string> TextOf(engine::GameObject* uiObject);
  static bool Screenshot(const std::string& file, std::string& error);
};

}  // namespace dusk
