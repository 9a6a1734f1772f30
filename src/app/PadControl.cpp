// SPDX-License-Identifier: MIT
#include "app/PadControl.h"

#include <cctype>
#include <map>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace dusk {

// Turns a script's pad name into a small value that can press and let go that control. The lookup
// ignores case and tries the buttons first, then the stick directions. The result holds either a
// button or an axis with the push to give it, and stick_ tells Set which of the two to inject.
std::optional<PadControl> PadControl::ByName(const std::string& raw) {
  using engine::GamepadAxis;
  using engine::GamepadButton;
  std::string name;
  // The cast is needed because tolower is undefined for negative char values.
  for (char c : raw) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const std::map<std::string, GamepadButton> buttons = {
      {"pad-a", GamepadButton::A},         {"pad-b", GamepadButton::B},
      {"pad-x", GamepadButton::X},         {"pad-y", GamepadButton::Y},
      {"pad-start", GamepadButton::Start}, {"pad-back", GamepadButton::Back},
  };
  static const std::map<std::string, std::pair<GamepadAxis, float>> sticks = {
      {"pad-left", {GamepadAxis::LeftX, -1.f}},
      {"pad-right", {GamepadAxis::LeftX, 1.f}},
      {"pad-up", {GamepadAxis::LeftY, 1.f}},
      {"pad-down", {GamepadAxis::LeftY, -1.f}},
  };
  PadControl control;
  if (auto b = buttons.find(name); b != buttons.end()) {
    control.button_ = b->second;
    return control;
  }
  if (auto s = sticks.find(name); s != sticks.end()) {
    control.stick_ = true;
    control.axis_ = s->second.first;
    control.push_ = s->second.second;
    return control;
  }
  return std::nullopt;
}

void PadControl::Set(bool down) const {
  auto& input = engine::Engine::Instance().Service<engine::Input>();
  // Letting go centres the axis with 0, whichever direction pushed it.
  if (stick_)
    input.InjectAxis(axis_, down ? push_ : 0.f);
  else
    input.InjectButton(button_, down);
}

}  // namespace dusk
