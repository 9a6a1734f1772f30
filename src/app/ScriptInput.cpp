// SPDX-License-Identifier: MIT
#include "app/ScriptInput.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "app/PadControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dusk {
namespace {

using engine::KeyCode;

// The pointer, key and text injections below all go through this lookup, made anew for each call,
// so no reference to the service is held between frames.
engine::Input& In() { return engine::Engine::Instance().Service<engine::Input>(); }

// Turns a script's key name into a key code, ignoring case. Nothing comes back for an unknown
// name, which is how IsKnownKey rejects it.
std::optional<KeyCode> KeyByName(const std::string& raw) {
  std::string name;
  for (char c : raw) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Counts on from the first letter's code, so "c" is KeyCode::A + 2. This needs the letter codes,
  // and likewise the digit and F-key codes below, to be consecutive in the enum.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = std::atoi(name.c_str() + 1);
    // Turning the number back into text rejects spellings that atoi lets through: "f05" gives 5
    // and "f1x" gives 1, but neither matches its own tail.
    if (n >= 1 && n <= 12 && std::to_string(n) == name.substr(1))
      return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
  }
  // Several names may share a key, as "esc" and "back" do. Names are in lower case because the
  // lookup text has been lowered.
  static const std::map<std::string, KeyCode> named = {
      {"escape", KeyCode::Escape},         {"esc", KeyCode::Escape},
      {"back", KeyCode::Escape},           {"return", KeyCode::Return},
      {"enter", KeyCode::Return},          {"space", KeyCode::Space},
      {"backspace", KeyCode::Backspace},   {"tab", KeyCode::Tab},
      {"delete", KeyCode::Delete},         {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow},      {"up", KeyCode::UpArrow},
      {"down", KeyCode::DownArrow},        {"leftarrow", KeyCode::LeftArrow},
      {"rightarrow", KeyCode::RightArrow}, {"uparrow", KeyCode::UpArrow},
      {"downarrow", KeyCode::DownArrow},   {"shift", KeyCode::LeftShift},
  };
  auto it = named.find(name);
  if (it == named.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<engine::Vec2> ScriptInput::ScreenCentre(engine::GameObject* uiObject) {
  // A null object and one without a rectangle give the same empty answer, so callers need no null
  // check of their own.
  auto* rect = uiObject ? uiObject->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  return rect->worldRect().Center();
}

engine::GameObject* ScriptInput::TopmostAt(engine::Vec2 screen) {
  auto* events = engine::EventSystem::current();
  if (!events) return nullptr;
  auto hits = events->RaycastAll(screen);
  // The first hit is taken as the topmost. Null means that nothing was hit or that there is no
  // event system at all.
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

std::optional<engine::Vec2> ScriptInput::WorldToScreen(engine::Vec2 world) {
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera there is no screen point, and the caller has to handle that.
  if (!cam) return std::nullopt;
  engine::Vec3 p = cam->WorldToScreenPoint(world);
  return engine::Vec2{p.x, p.y};
}

bool ScriptInput::OnScreen(engine::Vec2 screen) {
  return screen.x > 0 && screen.y > 0 && screen.x < static_cast<float>(engine::Screen::width()) &&
         screen.y < static_cast<float>(engine::Screen::height());
}

void ScriptInput::PointerDown(engine::Vec2 screen) { In().InjectPointerDown(screen); }
void ScriptInput::PointerMove(engine::Vec2 screen) { In().InjectPointerMove(screen); }
void ScriptInput::PointerUp(engine::Vec2 screen) { In().InjectPointerUp(screen); }

bool ScriptInput::KeyDown(const std::string& key) {
  // A name may be a pad control, a keyboard key or both. Each one that matches is pressed, and the
  // call succeeds if at least one did.
  if (auto pad = PadControl::ByName(key)) pad->Set(true);
  auto k = KeyByName(key);
  if (k) In().InjectKeyDown(*k);
  return k.has_value() || PadControl::ByName(key);
}

// Mirrors KeyDown, so whatever a name pressed is let go under the same name.
bool ScriptInput::KeyUp(const std::string& key) {
  if (auto pad = PadControl::ByName(key)) pad->Set(false);
  auto k = KeyByName(key);
  if (k) In().InjectKeyUp(*k);
  return k.has_value() || PadControl::ByName(key);
}

// Accepts exactly the names that KeyDown and KeyUp do, but presses nothing, so it can be asked
// while a script is being read.
bool ScriptInput::IsKnownKey(const std::string& key) {
  return KeyByName(key).has_value() || PadControl::ByName(key).has_value();
}

void ScriptInput::TypeText(const std::string& utf8) { In().InjectText(utf8); }

std::optional<std::string> ScriptInput::TextOf(engine::GameObject* uiObject) {
  // Searches the children too, so a script can name a button and read the label inside it.
  auto* text = uiObject ? uiObject->GetComponentInChildren<engine::Text>() : nullptr;
  if (!text) return std::nullopt;
  return text->text();
}

bool ScriptInput::Screenshot(const std::string& file, std::string& error) {
  if (engine::Engine::Instance().Service<engine::RenderSystem>().SaveScreenshot(file)) return true;
  error = "cannot write " + file + " (see the log)";
  return false;
}

}  // namespace dusk
