// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on. Without allowSwitchOff one is always on once the group
/// starts (the first registered, if none is).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  /// Turns the other toggles off (their listeners run unless `sendCallback` is false).
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  /// Enforces the rules now (done when the group starts and is enabled).
  void EnsureValidState();
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }
  void Fields(FieldVisitor& f) override { f("allowSwitchOff", allowSwitchOff_); }

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
