// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "platform/input/Gamepad.h"

namespace dusk {

/// A game controller's button or a full push of its left stick, by the name a play script uses
/// with `key` and `hold`: "pad-a", "pad-b", "pad-x", "pad-y", "pad-start", "pad-back" and the
/// stick's "pad-left", "pad-right", "pad-up", "pad-down". Goes through engine::Input's
/// injection queue like the window's pads.
class PadControl {
 public:
  /// Nothing when the name is no pad control.
  static std::optional<PadControl> ByName(const std::string& name);
  /// Presses (or pushes) it, or lets it go.
  void Set(bool down) const;

 private:
  bool stick_ = false;
  engine::GamepadButton button_ = engine::GamepadButton::A;
  engine::GamepadAxis axis_ = engine::GamepadAxis::LeftX;
  float push_ = 0;
};

}  // namespace dusk
