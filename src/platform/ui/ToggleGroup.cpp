// SPDX-License-Identifier: MIT
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace engine {

// Keeps the list of registered toggles and enforces the group's rule by calling back into their
// setters. Those setters can call NotifyToggleOn in turn, and their listeners can change the list.
// Registration ignores duplicates and drops empty references.
void ToggleGroup::RegisterToggle(Toggle* t) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
  // Loops over a copy, because a listener may register or unregister toggles and so invalidate
  // iterators into toggles_.
  auto list = toggles_;
  for (auto& r : list) {
    Toggle* other = r.get();
    if (!other || other == t) continue;
    if (sendCallback)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (r && r->isOn()) out.push_back(r.get());
  return out;
}

// First means first in registration order; null when none is on.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff_;
  // While this is false, the last toggle to go off would switch itself back on in Toggle::Set.
  allowSwitchOff_ = true;
  auto list = toggles_;
  for (auto& r : list) {
    if (!r) continue;
    if (sendCallback)
      r->SetIsOn(false);
    else
      r->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
    Toggle* first = toggles_.front().get();
    first->SetIsOn(true);
    // Toggle::Set notifies only when group and toggle are active, so the others are turned off
    // here in any case.
    NotifyToggleOn(first);
  }
  auto on = ActiveToggles();
  if (on.size() > 1) {
    // The earliest registered toggle wins when several are on.
    Toggle* keep = on.front();
    for (Toggle* t : on)
      if (t != keep) t->SetIsOn(false);
  }
}

}  // namespace engine
